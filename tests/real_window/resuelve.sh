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

jugadas=0
resuelto=no
peor_distancia=0
peor_margen=1e9
for ronda in {1..20}; do
  kill -0 "$JUEGO_PID" 2>/dev/null || break
  captura resuelve-lectura
  lee_tablero "$CAPTURAS/resuelve-lectura.png" >"$TRABAJO/lectura.txt"
  { echo "ronda $ronda (casilla celda distancia segunda):"; cat "$TRABAJO/lectura.txt"; } >>"$CAPTURAS/resuelve-lecturas.log"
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
  pulsa "$(centro_x "$desde")" "$(centro_y "$desde")"
  sleep 0.3
  ((jugadas == 0)) && captura resuelve-01-pieza-cogida
  pulsa "$(centro_x "$celda")" "$(centro_y "$celda")"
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
  captura resuelve-02-sin-mensaje
else
  ok "apareció el mensaje \"SE ACABO\" ($(geometria "$caja" | awk '{print $3 "×" $4}'))"
  sleep 0.3
  captura resuelve-02-se-acabo
  activa "$caja"
  timeout 5 xdotool key Return
  for _ in {1..60}; do es_visible "$caja" || break; sleep 0.05; done
  if es_visible "$caja"; then falla "el mensaje no se cerró con Intro"; else ok "el mensaje se cerró con Intro"; fi
fi
# The finished board is the whole picture: compare it, reduced, with the
# working picture.
if [[ $resuelto == si ]]; then
  activa "$principal"
  captura resuelve-03-resuelto
  timeout 20 convert "$CAPTURAS/resuelve-03-resuelto.png" -crop "$((paso_x * 4))x$((paso_y * 3))+${bx}+${by}" +repage \
    -scale '256x192!' "$TRABAJO/tablero.png"
  timeout 20 convert "$IMAGEN" -scale '256x192!' "$TRABAJO/imagen.png"
  diferencia=$(timeout 20 compare -metric RMSE "$TRABAJO/tablero.png" "$TRABAJO/imagen.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\))$/\1/p')
  echo "  tablero resuelto frente a la imagen de trabajo: RMSE $diferencia (0 = igual, 1 = opuesto)"
  if awk -v d="$diferencia" 'BEGIN { exit !(d ~ /^[0-9.e-]+$/ && d + 0 < 0.04) }'; then ok "el tablero resuelto es la imagen entera"
  else falla "el tablero resuelto no se parece a la imagen (RMSE $diferencia)"; fi
fi

kill -0 "$JUEGO_PID" 2>/dev/null && ok "el juego sigue en marcha tras la partida" || falla "el juego terminó por su cuenta"
rm -f "$CAPTURAS/resuelve-lectura.png"
echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "resuelve: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/resuelve.log"
  exit 1
fi
echo "resuelve: todo correcto."
