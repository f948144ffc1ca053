# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the real-window checks that play the game: start it on the
# virtual screen of pantalla.sh, find its windows, open its menus with real
# clicks and read what the screen shows. Sourced after pantalla.sh; the caller
# sets PROGRAMA, CAPTURAS and TRABAJO (a private folder with runtime/ and tmp/).
#
# Every wait here has a time limit, so a check built on them cannot hang.

JUEGO_PID=""

ok()    { echo "  correcto: $*"; }
falla() { echo "  FALLO: $*"; fallos=$((fallos + 1)); }
ahora() { date +%s%N; }
ms_desde() { echo $((($(ahora) - $1) / 1000000)); }
captura() { timeout 20 import -window root "$CAPTURAS/$1.png" 2>/dev/null || echo "  (sin captura $1)"; }
# pulsa X Y [BOTON]: a real press and release there. No --sync: xdotool's
# wait for the pointer to move never ends when it is already at that spot.
pulsa() { timeout 5 xdotool mousemove "$1" "$2" sleep 0.05 click "${3:-1}"; }

visibles_de() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
nombre()      { xdotool getwindowname "$1" 2>/dev/null; }
es_visible()  { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# geometria W: "x y ancho alto" of the inner area, in screen pixels.
geometria() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
    END {print x, y, w, h}'
}

# menus_de PID: the open drop-down menus of a process, as "id x y ancho alto":
# its shown windows that bypass the window manager. (The toolkit marks a
# drop-down's window type only the first time it opens, so the type cannot
# tell.)
menus_de() {
  local w
  for w in $(visibles_de "$1"); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$w $(geometria "$w")"
    fi
  done
}

# juego_lanza NOMBRE [VARIABLE=VALOR...]: starts the game with the toolkit's
# X11 platform and the private folders; its output goes to CAPTURAS/NOMBRE.log.
juego_lanza() {
  local registro=$1; shift
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" "$@" \
    "$PROGRAMA" </dev/null >"$CAPTURAS/$registro.log" 2>&1 &
  JUEGO_PID=$!
}

# juego_para: ends the game started by juego_lanza, if it still runs.
juego_para() {
  [[ -n $JUEGO_PID ]] || return 0
  if kill -0 "$JUEGO_PID" 2>/dev/null; then
    kill "$JUEGO_PID" 2>/dev/null
    for _ in {1..20}; do kill -0 "$JUEGO_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$JUEGO_PID" 2>/dev/null
  fi
  wait "$JUEGO_PID" 2>/dev/null
  JUEGO_PID=""
}

# juego_espera_principal: waits for the splash, ends it with a click, then
# waits for the main window "Teselario" and prints its id. Empty on failure.
juego_espera_principal() {
  local presentacion="" principal="" x y ancho alto
  for _ in {1..200}; do
    kill -0 "$JUEGO_PID" 2>/dev/null || return 1
    presentacion=$(visibles_de "$JUEGO_PID" | head -n 1)
    [[ -n $presentacion ]] && break
    sleep 0.05
  done
  if [[ -n $presentacion ]]; then
    sleep 0.3
    read -r x y ancho alto < <(geometria "$presentacion")
    pulsa $((x + ancho / 2)) $((y + alto / 2)) 2>/dev/null
  fi
  for _ in {1..300}; do
    kill -0 "$JUEGO_PID" 2>/dev/null || return 1
    principal=$(xdotool search --all --onlyvisible --pid "$JUEGO_PID" --name '^Teselario$' 2>/dev/null \
                | grep -vx "${presentacion:-ninguna}" | head -n 1)
    [[ -n $principal ]] && break
    sleep 0.05
  done
  [[ -n $principal ]] || return 1
  # Let the board and the sample window paint before anyone reads them.
  sleep 0.6
  echo "$principal"
}

# ventana_muestra: the id of the sample window "Muestra", if shown.
ventana_muestra() {
  xdotool search --all --onlyvisible --pid "$JUEGO_PID" --name '^Muestra$' 2>/dev/null | head -n 1
}

# bandas_de_texto IMAGEN X Y ANCHO ALTO: the rows of text inside a rectangle
# of a screenshot, one "centro altura" line per band, top to bottom. Menus
# draw dark text on a light ground: a row belongs to a band when any of its
# pixels is dark. Separators are light lines and vanish; bands under 5 px are
# left out all the same.
bandas_de_texto() {
  local imagen=$1 x=$2 y=$3 ancho=$4 alto=$5
  # Only the middle of the rectangle: the left margin holds check marks and
  # the right one the submenu arrows.
  timeout 20 convert "$imagen" -crop "$((ancho * 7 / 10))x${alto}+$((x + ancho / 8))+${y}" +repage \
      -colorspace gray -threshold 50% -negate -scale "1x${alto}!" -depth 8 txt:- 2>/dev/null |
    awk -F'[ ,:()]+' 'NR > 1 { v[$2] = $4 + 0; n = $2 + 1 }
      END {
        inicio = -1
        for (i = 0; i <= n; i++) {
          oscura = (i < n && v[i] > 0)
          if (oscura && inicio < 0) inicio = i
          if (!oscura && inicio >= 0) {
            if (i - inicio >= 5) print int((inicio + i - 1) / 2), i - inicio
            inicio = -1
          }
        }
      }'
}

# espera_menu_nuevo PID CONOCIDOS: waits for a drop-down that is not among
# the known ids and prints "id x y ancho alto".
espera_menu_nuevo() {
  local pid=$1 conocidos=$2 linea
  for _ in {1..60}; do
    while read -r linea; do
      [[ -z $linea ]] && continue
      [[ " $conocidos " == *" ${linea%% *} "* ]] && continue
      echo "$linea"
      return 0
    done < <(menus_de "$pid")
    sleep 0.05
  done
  return 1
}

# pulsa_elemento DESPLEGABLE N NOMBRE_CAPTURA: clicks the N-th (1-based) text
# band of an open drop-down ("id x y ancho alto"), found on a screenshot.
pulsa_elemento() {
  local menu=$1 n=$2 foto=$3 id x y ancho alto centro
  read -r id x y ancho alto <<<"$menu"
  sleep 0.15
  captura "$foto"
  centro=$(bandas_de_texto "$CAPTURAS/$foto.png" "$x" "$y" "$ancho" "$alto" | sed -n "${n}p" | cut -d' ' -f1)
  [[ -n $centro ]] || return 1
  pulsa $((x + ancho / 2)) $((y + centro))
}

# elige_menu PRINCIPAL PREFIJO N1 [N2]: opens the first menu of the menu bar
# with a click, clicks its N1-th item and, when N2 is given, the N2-th item
# of the submenu that item opens. Screenshots of each drop-down are kept as
# PREFIJO-1.png and PREFIJO-2.png.
elige_menu() {
  local principal=$1 prefijo=$2 n1=$3 n2=${4:-} x y ancho alto menu1 submenu
  read -r x y ancho alto < <(geometria "$principal")
  activa "$principal"
  pulsa $((x + 20)) $((y + 8))
  menu1=$(espera_menu_nuevo "$JUEGO_PID" "") || { captura "$prefijo-sin-menu"; return 1; }
  # Keep the pointer off the items while the drop-down is photographed, so
  # that no item is highlighted.
  timeout 5 xdotool mousemove $((x + 20)) $((y + 8))
  pulsa_elemento "$menu1" "$n1" "$prefijo-1" || return 1
  [[ -n $n2 ]] || return 0
  submenu=$(espera_menu_nuevo "$JUEGO_PID" "${menu1%% *}") || return 1
  pulsa_elemento "$submenu" "$n2" "$prefijo-2" || return 1
}

# The board's ground colour: the gaps between pieces show it.
FONDO_TABLERO='rgb(40,40,40)'

# tablero_en IMAGEN X Y ANCHO ALTO: "x y ancho alto" of the board inside a
# rectangle of a screenshot (the main window's inner area), in screen pixels:
# the first and last rows and columns with at least 20 pixels of its ground
# colour, which shows in the gaps along the board's top and left edges and in
# the strips right of and below the pieces. Stray pixels of that colour in
# the menu bar's lettering stay under the count.
tablero_en() {
  local imagen=$1 x=$2 y=$3 ancho=$4 alto=$5 eje primero ultimo caja=()
  for eje in "${ancho}x1!" "1x${alto}!"; do
    read -r primero ultimo < <(timeout 20 convert "$imagen" -crop "${ancho}x${alto}+${x}+${y}" +repage -alpha off \
        -fill white -opaque "$FONDO_TABLERO" -fill black +opaque white -colorspace gray \
        -scale "$eje" -depth 16 txt:- 2>/dev/null |
      awk -F'[ ,:()]+' -v largo=$([[ $eje == 1x* ]] && echo "$ancho" || echo "$alto") '
        NR > 1 { i = $1 + $2; if ($3 / 65535 * largo >= 20) { if (p == "") p = i; u = i } }
        END { print p, u }')
    [[ -n $primero && -n $ultimo ]] || return 1
    caja+=("$primero" "$ultimo")
  done
  echo "$((x + caja[0])) $((y + caja[2])) $((caja[1] - caja[0] + 1)) $((caja[3] - caja[2] + 1))"
}

# rejilla_en IMAGEN X Y ANCHO ALTO: "columnas filas" of the board in that
# rectangle, counted from the gaps: a pixel column belongs to a gap when a
# sixth of it shows the ground colour. The strip right of the last column
# counts as its gap. A piece at home fills its slot and covers the gap in its
# own row or column, so a deal with a whole row (or column) at home hides a
# gap. Each gap ends where a slot begins, one pitch after the last: when the
# board's edge and the gaps' ends stand a whole number of pitches apart, the
# count is the side over the pitch.
rejilla_en() {
  local imagen=$1 x=$2 y=$3 ancho=$4 alto=$5 eje
  for eje in "${ancho}x1!" "1x${alto}!"; do
    timeout 20 convert "$imagen" -crop "${ancho}x${alto}+${x}+${y}" +repage -alpha off \
        -fill white -opaque "$FONDO_TABLERO" -fill black +opaque white -colorspace gray \
        -scale "$eje" -depth 8 txt:- 2>/dev/null |
      awk -F'[ ,:()]+' '
        BEGIN { borde[0] = 0 }
        NR > 1 {
          i = $1 + $2; hueco = ($4 + 0 > 42)
          if (hueco && !antes) n++
          if (!hueco && antes) borde[n] = i
          antes = hueco; largo = i + 1
        }
        END {
          if (antes) borde[n] = largo
          if (n < 1) { print 0; exit }
          paso = largo
          for (k = 1; k <= n; k++) if (borde[k] - borde[k - 1] < paso) paso = borde[k] - borde[k - 1]
          for (k = 1; k <= n; k++) {
            veces = (borde[k] - borde[k - 1]) / paso
            if (paso < 2 || veces - int(veces + 0.5) > 0.1 || int(veces + 0.5) - veces > 0.1) { print n; exit }
          }
          cuenta = int(largo / paso + 0.5)
          print (cuenta > n ? cuenta : n)
        }'
  done | paste -sd' '
}

# LADO_PARCHE: side, in pixels, to which every compared patch is reduced.
LADO_PARCHE=8

# parches IMAGEN GEOMETRIA...: each rectangle (ImageMagick's WxH+X+Y) of the
# picture reduced to LADO_PARCHE² averaged pixels, one line per rectangle
# with its 3 × LADO_PARCHE² channel values (0–255).
parches() {
  local imagen=$1 g argumentos=()
  shift
  for g in "$@"; do
    argumentos+=( '(' -clone 0 -crop "$g" +repage -scale "${LADO_PARCHE}x${LADO_PARCHE}!" ')' )
  done
  timeout 30 convert "$imagen" -alpha off "${argumentos[@]}" -delete 0 +append -depth 8 txt:- 2>/dev/null |
    awk -F'[ ,:()]+' -v lado="$LADO_PARCHE" '
      NR > 1 { p = int($1 / lado); v[p] = v[p] " " $3 " " $4 " " $5; if (p + 1 > n) n = p + 1 }
      END { for (i = 0; i < n; i++) print substr(v[i], 2) }'
}

# distancias FICHERO_A FICHERO_B: for every line of A, its root-mean-square
# distance to every line of B (same length), as "a b distancia".
distancias() {
  awk 'NR == FNR { a[FNR - 1] = $0; na = FNR; next } { b[FNR - 1] = $0; nb = FNR }
    END {
      for (i = 0; i < na; i++) {
        split(a[i], x, " ")
        for (j = 0; j < nb; j++) {
          n = split(b[j], y, " "); s = 0
          for (k = 1; k <= n; k++) { d = x[k] - y[k]; s += d * d }
          printf "%d %d %.2f\n", i, j, sqrt(s / n)
        }
      }
    }' "$1" "$2"
}

# juego_entorno PROGRAMA [ANCHOxALTO]: sets PROGRAMA, IMAGEN (the working
# picture beside it), CAPTURAS (capturas/ beside it), the screen's
# PANTALLA_ANCHO and PANTALLA_ALTO and a private TRABAJO
# folder, starts the virtual screen and arranges for the game, the screen and
# the folder to go at exit. Fails when the program or a tool is missing.
juego_entorno() {
  local programa=$1 tamano=${2:-1920x1080} orden carpeta
  for orden in Xvfb openbox xdotool xwininfo xprop xdpyinfo convert import; do
    if ! command -v "$orden" >/dev/null 2>&1; then
      echo "falta la orden $orden (scripts/paquetes la instala)." >&2
      return 1
    fi
  done
  carpeta=$(cd "$(dirname "$programa")" && pwd) || return 1
  PROGRAMA=$carpeta/$(basename "$programa")
  [[ -x $PROGRAMA ]] || { echo "$PROGRAMA no existe." >&2; return 1; }
  IMAGEN=$carpeta/Imagen_temporal.bmp
  CAPTURAS=$carpeta/capturas
  mkdir -p "$CAPTURAS"
  # A private runtime and temp folder: the single-instance lock of this copy
  # must not meet a copy of the game someone else is running on this machine.
  TRABAJO=$(mktemp -d "${TMPDIR:-/tmp}/teselario-ventana.XXXXXX")
  mkdir -m 700 "$TRABAJO/runtime" "$TRABAJO/tmp"
  trap 'juego_para; pantalla_para; rm -rf "$TRABAJO"' EXIT
  trap 'exit 130' INT TERM
  if ! pantalla_arranca "$TRABAJO" "$tamano"; then
    cat "$TRABAJO"/xvfb.log "$TRABAJO"/openbox.log 2>/dev/null
    return 1
  fi
  read -r PANTALLA_ANCHO PANTALLA_ALTO < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
  # A working picture left by an earlier run that was cut short.
  rm -f "$IMAGEN"
}

# activa W: gives W the focus and raises it above the game's other windows.
activa() {
  timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
  timeout 5 xdotool windowraise "$1" 2>/dev/null
  sleep 0.1
}
