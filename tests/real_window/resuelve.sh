#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a whole 12-piece game in a real window the way a player does: looks
# at the screen, works out which piece is which by comparing each one with
# the cells of the working picture Imagen_temporal.bmp, and exchanges pieces
# with real mouse clicks until all are home; then waits for the "SE ACABO"
# message box and closes it. Nothing but the screen and the working picture
# is read. Screenshots go to capturas/ beside the program.
#
#   tests/real_window/resuelve.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"
source "$AQUI/partida12.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" || exit 1
rm -f "$CAPTURAS"/resuelve-*.png "$CAPTURAS"/resuelve-lecturas.log
echo "resuelve: una partida de 12 piezas jugada mirando la pantalla ($DISPLAY)"
inicio=$(ahora)

partida_de_12 resuelve

coge() { pulsa "$(centro_x "$1")" "$(centro_y "$1")"; }
deja() { pulsa "$(centro_x "$1")" "$(centro_y "$1")"; }
juega_y_termina_12 resuelve 1
echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "resuelve: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/resuelve.log"
  exit 1
fi
echo "resuelve: todo correcto."
