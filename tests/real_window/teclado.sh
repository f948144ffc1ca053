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

coge() { ve_a "$1"; tecla space; }
deja() { ve_a "$1"; tecla Return; }
juega_y_termina_12 teclado 2
echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "teclado: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/teclado.log"
  exit 1
fi
echo "teclado: todo correcto."
