#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game on a 3840×2160 virtual screen with the toolkit scaling by 2: the
# layout must be the one of a 1920×1080 screen in logical pixels, and the
# pieces must be drawn at the full device resolution. A piece on the screen
# is compared with its cell of the working picture scaled straight to the
# piece's size in device pixels, and with the same cell scaled to the logical
# size and then doubled (what a blurred, upscaled drawing would show): a
# sharp piece is much closer to the first. The screenshot goes to capturas/.
#
#   tests/real_window/hidpi.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" 3840x2160 || exit 1
rm -f "$CAPTURAS"/hidpi-*.png
echo "hidpi: pantalla de ${PANTALLA_ANCHO}×${PANTALLA_ALTO} con escala 2 ($DISPLAY)"
inicio=$(ahora)

juego_lanza hidpi QT_SCALE_FACTOR=2 QT_ENABLE_HIGHDPI_SCALING=1
if ! principal=$(juego_espera_principal); then
  falla "no apareció la ventana \"Teselario\""
  tail -n 20 "$CAPTURAS/hidpi.log"
  exit 1
fi
activa "$principal"
timeout 5 xdotool mousemove 5 $((PANTALLA_ALTO - 5)) 2>/dev/null
sleep 0.5
captura hidpi-tablero
FOTO=$CAPTURAS/hidpi-tablero.png
read -r vx vy vancho valto < <(geometria "$principal")
echo "  ventana principal: interior ${vancho}×${valto} en ($vx, $vy)"
# The layout in logical pixels is the one of a 1920×1080 screen: the outer
# window 1/1.2 of the screen wide and 1/1.05 high, the board 1584×858 (one
# pixel of rounding either way), all doubled in device pixels.
read -r mi md ma mb < <(xprop -id "$principal" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
fuera_ancho=$((vancho + ${mi:-0} + ${md:-0})); fuera_alto=$((valto + ${ma:-0} + ${mb:-0}))
cerca() { local d=$(($1 - $2)); ((d < 0)) && d=$((-d)); ((d <= $3)); }
if cerca "$fuera_ancho" $((PANTALLA_ANCHO * 10 / 12)) 4 && cerca "$fuera_alto" $((PANTALLA_ALTO * 100 / 105)) 4; then
  ok "ventana de ${fuera_ancho}×${fuera_alto} con el marco: la de 1920×1080, doblada"
else
  falla "la ventana mide ${fuera_ancho}×${fuera_alto} con el marco, no $((PANTALLA_ANCHO * 10 / 12))×$((PANTALLA_ALTO * 100 / 105))"
fi
if ! read -r bx by bancho balto < <(tablero_en "$FOTO" "$vx" "$vy" "$vancho" "$valto"); then
  falla "no se encontró el tablero en la pantalla"
  exit 1
fi
read -r columnas filas < <(rejilla_en "$FOTO" "$bx" "$by" "$bancho" "$balto")
echo "  tablero de ${bancho}×${balto} en ($bx, $by), ${columnas}×${filas} casillas"
[[ $columnas == 4 && $filas == 3 ]] || { falla "el tablero no tiene 4 × 3 casillas"; exit 1; }
if cerca "$bancho" 3168 2 && cerca "$balto" 1716 2; then ok "tablero de 1584×858 píxeles lógicos, doblado"
else falla "el tablero de ${bancho}×${balto} no es el de 1920×1080 doblado (3168×1716)"; fi

# A misplaced piece: a run of piece pixels between gaps that is 1/4.2 of the
# board wide (pieces at home are wider and join their neighbours). Looked
# for along a line through each row of slots; its top and height come from
# a line down through it. A piece sits at the top left corner of its slot,
# its gap below it: a piece at home above joins the run from above, so the
# run is cut at the top of the row.
tramos() {
  timeout 20 convert "$FOTO" -crop "$1" +repage -alpha off -depth 8 txt:- 2>/dev/null |
    awk -F'[ ,:()]+' 'NR > 1 { i = $1 + $2; fondo = ($3 == 40 && $4 == 40 && $5 == 40)
        if (!fondo && inicio < 0) inicio = i
        if (fondo && inicio >= 0) { print inicio, i - inicio; inicio = -1 } }
      BEGIN { inicio = -1 }'
}
esperado=$((bancho * 10 / 42))
px=""; py=""; ancho=""; alto=""
for fila in 0 1 2; do
  y=$((by + fila * balto / 3 + 40))
  while read -r desde largo; do
    if cerca "$largo" "$esperado" 4; then
      px=$((bx + desde)); ancho=$largo
      # From the gap above the row (the board's edge for the first row).
      y0=$((fila == 0 ? by : by + fila * balto / 3 - 30))
      read -r arriba alto < <(tramos "1x$((balto / 3 + 60))+$((px + 40))+${y0}" | awk -v d=$((y - y0)) '$1 <= d && $1 + $2 > d')
      if [[ -n $arriba ]]; then
        py=$((y0 + arriba))
        techo=$((by + fila * balto / 3))
        if ((py < techo - 2)); then alto=$((alto - (techo - py))); py=$techo; fi
      fi
      break
    fi
  done < <(tramos "${bancho}x1+${bx}+${y}")
  [[ -n $py ]] && break
done
if [[ -z $py || -z $alto ]]; then
  falla "no se encontró ninguna pieza mal colocada en la pantalla"
  exit 1
fi
echo "  una pieza mal colocada: ${ancho}×${alto} píxeles del dispositivo en ($px, $py)"

# Which cell it shows: the closest of the twelve, reduced.
celdas=()
for c in {0..11}; do celdas+=("256x256+$(((c % 4) * 256))+$(((c / 4) * 256))"); done
parches "$IMAGEN" "${celdas[@]}" >"$TRABAJO/celdas.txt"
parches "$FOTO" "${ancho}x${alto}+${px}+${py}" >"$TRABAJO/pieza.txt"
read -r _ celda distancia < <(distancias "$TRABAJO/pieza.txt" "$TRABAJO/celdas.txt" | sort -k3,3n | head -n 1)
echo "  la pieza muestra la celda $celda (distancia $distancia de 255)"

# Inner part of the piece (its border left out) against the two references.
margen=6
interior="$((ancho - 2 * margen))x$((alto - 2 * margen))+${margen}+${margen}"
celda_geo=${celdas[$celda]}
timeout 20 convert "$FOTO" -crop "${ancho}x${alto}+${px}+${py}" +repage -crop "$interior" +repage "$TRABAJO/pantalla.png"
timeout 20 convert "$IMAGEN" -crop "$celda_geo" +repage -resize "${ancho}x${alto}!" -crop "$interior" +repage "$TRABAJO/nitida.png"
timeout 20 convert "$IMAGEN" -crop "$celda_geo" +repage -resize "$((ancho / 2))x$((alto / 2))!" \
  -resize "${ancho}x${alto}!" -crop "$interior" +repage "$TRABAJO/borrosa.png"
rmse() { timeout 20 compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\))$/\1/p'; }
nitida=$(rmse "$TRABAJO/pantalla.png" "$TRABAJO/nitida.png")
borrosa=$(rmse "$TRABAJO/pantalla.png" "$TRABAJO/borrosa.png")
echo "  RMSE frente a la celda escalada a píxeles del dispositivo: $nitida; frente a la escalada a píxeles lógicos y doblada: $borrosa"
if awk -v n="$nitida" -v b="$borrosa" 'BEGIN { exit !(n ~ /^[0-9.e-]+$/ && b ~ /^[0-9.e-]+$/ && n + 0 < 0.75 * b) }'; then
  ok "las piezas se dibujan a la resolución del dispositivo"
else
  falla "las piezas no se ven más nítidas que una imagen de la mitad de resolución ampliada"
fi
# A close-up for people to look at: the top-left quarter of that piece.
timeout 20 convert "$FOTO" -crop "$((ancho / 2))x$((alto / 2))+${px}+${py}" +repage "$CAPTURAS/hidpi-detalle.png"

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "hidpi: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/hidpi.log"
  exit 1
fi
echo "hidpi: todo correcto."
