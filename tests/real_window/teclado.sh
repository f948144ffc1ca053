#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a whole 12-piece game in a real window with the keyboard alone: looks
# at the screen to tell which piece is which (as resuelve.sh does), moves the
# focus frame with the arrow keys and presses pieces with Space and Enter
# until all are home; checks that the frame shows dark and light lines on
# the focused slot; then waits for the "SE ACABO" message box and closes it.
# The mouse is used only to choose the level in the menu. Screenshots go to
# capturas/ beside the program.
#
#   tests/real_window/teclado.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"
source "$AQUI/partida12.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" || exit 1
rm -f "$CAPTURAS"/teclado-*.png "$CAPTURAS"/teclado-lecturas.log
echo "teclado: una partida de 12 piezas jugada con el teclado ($DISPLAY)"
inicio=$(ahora)

partida_de_12 teclado

# The focus frame starts hidden on slot 0 at a new game; the first arrow
# only shows it there.
foco=0
tecla() { timeout 5 xdotool key --delay 30 "$@"; }
tecla Right
sleep 0.3
captura teclado-01-marco
# The frame's dark line is at the slot's top-left corner, the light line
# just inside it (two pixels each).
oscuro=$(timeout 20 convert "$CAPTURAS/teclado-01-marco.png" -format '%[fx:int(255*p{'"$((bx + 0))"','"$((by + pieza_y / 2))"'}.r)]' info: 2>/dev/null)
claro=$(timeout 20 convert "$CAPTURAS/teclado-01-marco.png" -format '%[fx:int(255*p{'"$((bx + 2))"','"$((by + pieza_y / 2))"'}.r)]' info: 2>/dev/null)
if [[ $oscuro == 0 && $claro == 255 ]]; then ok "el marco del teclado se ve en la primera casilla (oscuro y claro)"
else falla "no se ve el marco del teclado en la primera casilla (rojo $oscuro, $claro)"; fi
# ve_a K: arrows from the focused slot to slot K.
ve_a() {
  local destino=$1 teclas=()
  local dc=$((destino % 4 - foco % 4)) df=$((destino / 4 - foco / 4))
  while ((dc > 0)); do teclas+=(Right); dc=$((dc - 1)); done
  while ((dc < 0)); do teclas+=(Left); dc=$((dc + 1)); done
  while ((df > 0)); do teclas+=(Down); df=$((df - 1)); done
  while ((df < 0)); do teclas+=(Up); df=$((df + 1)); done
  ((${#teclas[@]} > 0)) && tecla "${teclas[@]}"
  foco=$destino
}

jugadas=0
resuelto=no
peor_distancia=0
peor_margen=1e9
for ronda in {1..20}; do
  kill -0 "$JUEGO_PID" 2>/dev/null || break
  captura teclado-lectura
  lee_tablero "$CAPTURAS/teclado-lectura.png" >"$TRABAJO/lectura.txt"
  { echo "ronda $ronda (casilla celda distancia segunda):"; cat "$TRABAJO/lectura.txt"; } >>"$CAPTURAS/teclado-lecturas.log"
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
  ve_a "$desde"
  tecla space
  sleep 0.3
  ((jugadas == 0)) && captura teclado-02-pieza-cogida
  ve_a "$celda"
  tecla Return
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
  captura teclado-03-sin-mensaje
else
  ok "apareció el mensaje \"SE ACABO\" ($(geometria "$caja" | awk '{print $3 "×" $4}'))"
  sleep 0.3
  captura teclado-03-se-acabo
  activa "$caja"
  timeout 5 xdotool key Return
  for _ in {1..60}; do es_visible "$caja" || break; sleep 0.05; done
  if es_visible "$caja"; then falla "el mensaje no se cerró con Intro"; else ok "el mensaje se cerró con Intro"; fi
fi
# The finished board is the whole picture: compare it, reduced, with the
# working picture.
if [[ $resuelto == si ]]; then
  activa "$principal"
  captura teclado-04-resuelto
  timeout 20 convert "$CAPTURAS/teclado-04-resuelto.png" -crop "$((paso_x * 4))x$((paso_y * 3))+${bx}+${by}" +repage \
    -scale '256x192!' "$TRABAJO/tablero.png"
  timeout 20 convert "$IMAGEN" -scale '256x192!' "$TRABAJO/imagen.png"
  diferencia=$(timeout 20 compare -metric RMSE "$TRABAJO/tablero.png" "$TRABAJO/imagen.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\))$/\1/p')
  echo "  tablero resuelto frente a la imagen de trabajo: RMSE $diferencia (0 = igual, 1 = opuesto)"
  if awk -v d="$diferencia" 'BEGIN { exit !(d ~ /^[0-9.e-]+$/ && d + 0 < 0.04) }'; then ok "el tablero resuelto es la imagen entera"
  else falla "el tablero resuelto no se parece a la imagen (RMSE $diferencia)"; fi
fi

kill -0 "$JUEGO_PID" 2>/dev/null && ok "el juego sigue en marcha tras la partida" || falla "el juego terminó por su cuenta"
rm -f "$CAPTURAS/teclado-lectura.png"
echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "teclado: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/teclado.log"
  exit 1
fi
echo "teclado: todo correcto."
