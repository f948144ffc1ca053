# SPDX-License-Identifier: GPL-3.0-or-later
# A 12-piece game in the real window, read off the screen: the shared start
# of the checks that solve a game (resuelve.sh with the mouse, teclado.sh
# with the keys) and their shared end (juega_y_termina_12). Needs pantalla.sh
# and juego.sh, and juego_entorno run.

# partida_de_12 NOMBRE: starts the game (its output in capturas/NOMBRE.log),
# chooses 12 pieces in the menu, finds the board and its 4 × 3 grid on the
# screen, and sets what lee_tablero needs: principal, the board's place
# (bx, by, bancho, balto), the slot pitch (paso_x, paso_y), the piece size
# (pieza_x, pieza_y) and the patches read on the screen and in the working
# picture. Ends the script when the game cannot be set up.
partida_de_12() {
  local nombre=$1 k c
  juego_lanza "$nombre"
  if ! principal=$(juego_espera_principal); then
    falla "no apareció la ventana \"Teselario\""
    tail -n 20 "$CAPTURAS/$nombre.log"
    exit 1
  fi
  # A new game of 12 pieces, chosen in the menu as a player would.
  elige_menu "$principal" "$nombre-menu" 2 1 || falla "no se pudo elegir \"12 piezas\" en el menú"
  sleep 0.6
  activa "$principal"
  read -r vx vy vancho valto < <(geometria "$principal")
  captura "$nombre-00-inicio"
  if ! read -r bx by bancho balto < <(tablero_en "$CAPTURAS/$nombre-00-inicio.png" "$vx" "$vy" "$vancho" "$valto"); then
    falla "no se encontró el tablero en la pantalla"
    exit 1
  fi
  read -r columnas filas < <(rejilla_en "$CAPTURAS/$nombre-00-inicio.png" "$bx" "$by" "$bancho" "$balto")
  echo "  tablero de ${bancho}×${balto} en ($bx, $by), ${columnas}×${filas} casillas"
  if [[ $columnas != 4 || $filas != 3 ]]; then
    falla "el tablero no tiene 4 × 3 casillas"
    exit 1
  fi
  if [[ $(timeout 20 identify -format '%w %h' "$IMAGEN" 2>/dev/null) != "1024 768" ]]; then
    falla "Imagen_temporal.bmp no es una imagen de 1024 × 768"
    exit 1
  fi

  # Slot pitch and piece size follow from the board: a misplaced piece is drawn
  # 1/4.2 of the board wide and 1/3.2 high at its slot's top-left corner, a
  # piece at home fills the whole pitch. The middle 60 % of each slot is read
  # for both sizes (the frame of a held piece and the border stay outside), and
  # the closer of the two counts.
  paso_x=$((bancho / 4)); paso_y=$((balto / 3))
  pieza_x=$((bancho * 10 / 42)); pieza_y=$((balto * 10 / 32))
  geometrias_pantalla=()
  for k in {0..11}; do
    geometrias_pantalla+=("$((pieza_x * 6 / 10))x$((pieza_y * 6 / 10))+$(($(centro_x "$k") - pieza_x * 3 / 10))+$(($(centro_y "$k") - pieza_y * 3 / 10))")
  done
  for k in {0..11}; do
    geometrias_pantalla+=("$((paso_x * 6 / 10))x$((paso_y * 6 / 10))+$((bx + (k % 4) * paso_x + paso_x / 5))+$((by + (k / 4) * paso_y + paso_y / 5))")
  done
  geometrias_celda=()
  for c in {0..11}; do
    geometrias_celda+=("154x154+$(((c % 4) * 256 + 51))+$(((c / 4) * 256 + 51))")
  done
  parches "$IMAGEN" "${geometrias_celda[@]}" >"$TRABAJO/celdas.txt"
}

# Centre of slot k's piece when it is not at home, in screen pixels.
centro_x() { echo $((bx + ($1 % 4) * paso_x + pieza_x / 2)); }
centro_y() { echo $((by + ($1 / 4) * paso_y + pieza_y / 2)); }

# lee_tablero FOTO: reads which cell each slot shows. Prints one line per
# slot, "casilla celda distancia segunda": the cells are given out greedily,
# closest pairs first, and the second-closest cell of the slot tells how sure
# the match is.
lee_tablero() {
  parches "$1" "${geometrias_pantalla[@]}" >"$TRABAJO/pantalla.txt"
  distancias "$TRABAJO/pantalla.txt" "$TRABAJO/celdas.txt" |
    awk '{ k = $1 % 12; if (!((k, $2) in m) || $3 < m[k, $2]) m[k, $2] = $3 }
      END { for (i in m) { split(i, p, SUBSEP); print p[1], p[2], m[i] } }' | sort -k3,3n |
    awk '{ d[$1, $2] = $3 }
      !(($1) in casilla) && !(($2) in celda) { casilla[$1] = $2; celda[$2] = $1; dist[$1] = $3 }
      END {
        for (k = 0; k < 12; k++) {
          segunda = 1e9
          for (c = 0; c < 12; c++) if (c != casilla[k] && d[k, c] < segunda) segunda = d[k, c]
          printf "%d %d %.2f %.2f\n", k, casilla[k], dist[k], segunda
        }
      }'
}

# juega_y_termina_12 NOMBRE N: plays the game to its end by reading the
# screen: while a slot shows another cell, its piece goes to that cell's own
# slot, with the caller's `coge K` (pick up the piece in slot K) and `deja K`
# (drop it on slot K). Then checks the end: the message "SE ACABO", closed
# with Enter, and a finished board that is the whole working picture, and
# that the game still runs. Screenshots NOMBRE-0N-pieza-cogida, then
# N+1 (the message) and N+2 (the finished board).
juega_y_termina_12() {
  local nombre=$1 n=$2 ronda desde celda caja diferencia
  jugadas=0
  resuelto=no
  peor_distancia=0
  peor_margen=1e9
  for ronda in {1..20}; do
    kill -0 "$JUEGO_PID" 2>/dev/null || break
    captura "$nombre-lectura"
    lee_tablero "$CAPTURAS/$nombre-lectura.png" >"$TRABAJO/lectura.txt"
    { echo "ronda $ronda (casilla celda distancia segunda):"; cat "$TRABAJO/lectura.txt"; } >>"$CAPTURAS/$nombre-lecturas.log"
    if (($(wc -l <"$TRABAJO/lectura.txt") != 12)); then
      falla "no se pudo leer el tablero"
      break
    fi
    ((ronda == 1)) && echo "  lectura inicial (casilla:celda): $(awk '{printf "%s:%s ", $1, $2}' "$TRABAJO/lectura.txt")"
    # The first slot that shows another cell: its piece goes to that cell's own
    # slot, which comes home and locks.
    read -r desde celda < <(awk '$1 != $2 { print $1, $2; exit }' "$TRABAJO/lectura.txt")
    if [[ -z ${desde:-} ]]; then resuelto=si; break; fi
    # Match quality over the readings that led to a move (the last one may
    # already have the message box over the board).
    read -r peor_distancia peor_margen < <(awk -v pd="$peor_distancia" -v pm="$peor_margen" '
      { if ($3 > pd) pd = $3; if ($4 / ($3 + 0.5) < pm) pm = $4 / ($3 + 0.5) } END { printf "%.2f %.2f\n", pd, pm }' "$TRABAJO/lectura.txt")
    coge "$desde"
    sleep 0.3
    ((jugadas == 0)) && captura "$nombre-0$n-pieza-cogida"
    deja "$celda"
    jugadas=$((jugadas + 1))
    desde=""
    # Let the flash over a piece that came home end before the next look.
    sleep 0.8
  done
  echo "  $jugadas intercambios; peor distancia de una pieza a su celda $peor_distancia (de 255), la siguiente celda al menos $peor_margen veces más lejos"
  if [[ $resuelto == si ]]; then ok "la pantalla muestra todas las piezas en su sitio"; else falla "el tablero no quedó resuelto"; fi
  ((jugadas <= 11)) || falla "hicieron falta $jugadas intercambios para 12 piezas"

  caja=""
  for _ in {1..100}; do
    caja=$(xdotool search --onlyvisible --name '^SE ACABO$' 2>/dev/null | head -n 1)
    [[ -n $caja ]] && break
    sleep 0.05
  done
  if [[ -z $caja ]]; then
    falla "no apareció el mensaje \"SE ACABO\" en 5 s"
    captura "$nombre-0$((n + 1))-sin-mensaje"
  else
    ok "apareció el mensaje \"SE ACABO\" ($(geometria "$caja" | awk '{print $3 "×" $4}'))"
    sleep 0.3
    captura "$nombre-0$((n + 1))-se-acabo"
    activa "$caja"
    timeout 5 xdotool key Return
    for _ in {1..60}; do es_visible "$caja" || break; sleep 0.05; done
    if es_visible "$caja"; then falla "el mensaje no se cerró con Intro"; else ok "el mensaje se cerró con Intro"; fi
  fi
  # The finished board is the whole picture: compare it, reduced, with the
  # working picture.
  if [[ $resuelto == si ]]; then
    activa "$principal"
    captura "$nombre-0$((n + 2))-resuelto"
    timeout 20 convert "$CAPTURAS/$nombre-0$((n + 2))-resuelto.png" -crop "$((paso_x * 4))x$((paso_y * 3))+${bx}+${by}" +repage \
      -scale '256x192!' "$TRABAJO/tablero.png"
    timeout 20 convert "$IMAGEN" -scale '256x192!' "$TRABAJO/imagen.png"
    diferencia=$(timeout 20 compare -metric RMSE "$TRABAJO/tablero.png" "$TRABAJO/imagen.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\))$/\1/p')
    echo "  tablero resuelto frente a la imagen de trabajo: RMSE $diferencia (0 = igual, 1 = opuesto)"
    if awk -v d="$diferencia" 'BEGIN { exit !(d ~ /^[0-9.e-]+$/ && d + 0 < 0.04) }'; then ok "el tablero resuelto es la imagen entera"
    else falla "el tablero resuelto no se parece a la imagen (RMSE $diferencia)"; fi
  fi

  kill -0 "$JUEGO_PID" 2>/dev/null && ok "el juego sigue en marcha tras la partida" || falla "el juego terminó por su cuenta"
  rm -f "$CAPTURAS/$nombre-lectura.png"
}
