#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Loads a portrait JPEG through the picture browser with real clicks on a
# 1920×1080 virtual screen: the level "48 piezas" from "Opciones >
# Dificultad", then "Opciones > Cargar Gráfico", a click on the file, a click
# on "CARGAR". Checks that the browser goes away and that the board shows the
# 6 × 8 portrait grid, that looking at the photo wrote nothing and that
# "CARGAR" made the working file the whole photo (it is larger than the game
# keeps in play), and keeps the screenshots in capturas/ beside the program
# (carga-retrato-*.png).
#
#   tests/real_window/carga-retrato.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" || exit 1
rm -f "$CAPTURAS"/carga-retrato-*.png
echo "carga-retrato: una foto vertical cargada con el navegador ($DISPLAY)"
inicio=$(ahora)

# The player's folder with a portrait photo of our own making: sky, sun,
# a green field. The game starts there, so the browser lists it.
FOTOS=$TRABAJO/fotos
mkdir -p "$FOTOS"
if ! timeout 60 convert -size 1800x2400 gradient:'rgb(40,90,170)-rgb(235,205,130)' \
     -fill 'rgb(220,70,40)' -draw 'circle 900,720 900,960' \
     -fill 'rgb(40,130,60)' -draw 'rectangle 0,1680 1800,2400' \
     -fill 'rgb(250,250,250)' -draw 'ellipse 450,360 210,66 0,360' \
     -quality 90 "$FOTOS/retrato.jpg"; then
  echo "carga-retrato: no se pudo crear la foto de prueba." >&2
  exit 1
fi

# The working file beside the program, and what the game's folders hold.
TRABAJO_BMP=$(dirname "$PROGRAMA")/Imagen_temporal.bmp
CACHE_JUEGO=$TRABAJO/cache
archivos_del_juego() {
  { ls -la --time-style=+%s.%N "$(dirname "$PROGRAMA")" | grep -i 'Imagen_temporal'
    ls -laR "$CACHE_JUEGO" 2>/dev/null; } | md5sum
}

cd "$FOTOS" || exit 1
juego_lanza carga-retrato XDG_CACHE_HOME="$CACHE_JUEGO"
if ! principal=$(juego_espera_principal); then
  falla "no apareció la ventana \"Teselario\""
  tail -n 20 "$CAPTURAS/carga-retrato.log"
  exit 1
fi

# "Opciones > Dificultad > 48 piezas".
if ! elige_menu "$principal" carga-retrato-menu-nivel 2 2; then
  falla "no se pudo elegir \"48 piezas\""
  timeout 5 xdotool key Escape Escape 2>/dev/null
fi
sleep 0.8

# "Opciones > Cargar Gráfico".
if ! elige_menu "$principal" carga-retrato-menu-cargar 1; then
  falla "no se pudo abrir \"Cargar Gráfico\""
  exit 1
fi
navegador=""
for _ in {1..100}; do
  navegador=$(xdotool search --all --onlyvisible --pid "$JUEGO_PID" --name '^CARGAR GRAFICO$' 2>/dev/null | head -n 1)
  [[ -n $navegador ]] && break
  sleep 0.05
done
if [[ -z $navegador ]]; then
  falla "no apareció la ventana \"CARGAR GRAFICO\""
  captura carga-retrato-sin-navegador
  exit 1
fi
ok "se abrió \"CARGAR GRAFICO\""
activa "$navegador"
read -r nx ny nancho nalto < <(geometria "$navegador")
echo "  navegador: ${nancho}×${nalto} en ($nx, $ny)"

# The file list lies at (8, 128) px of the window's inner area; its first
# line is the photo. The button "CARGAR" shows at (248, 304), 129 × 33 px.
antes=$(archivos_del_juego)
pulsa $((nx + 60)) $((ny + 128 + 9))
sleep 1.0
timeout 5 xdotool mousemove $((nx + nancho - 5)) $((ny + nalto - 5)) 2>/dev/null
sleep 0.2
captura carga-retrato-vista
if [[ $(archivos_del_juego) == "$antes" ]]; then ok "mirar la foto no escribió nada"
else falla "mirar la foto cambió los archivos del juego"; ls -la "$(dirname "$PROGRAMA")" | grep -i imagen_temporal; fi
pulsa $((nx + 248 + 64)) $((ny + 304 + 16))

cerrado=0
for _ in {1..200}; do
  es_visible "$navegador" || { cerrado=1; break; }
  sleep 0.05
done
if ((cerrado)); then ok "el navegador se ocultó tras \"CARGAR\""
else falla "el navegador sigue abierto tras \"CARGAR\""; fi

# The working file is written behind the new game: the whole photo.
tamano=""
for _ in {1..100}; do
  tamano=$(timeout 10 identify -format '%w×%h' "BMP:$TRABAJO_BMP" 2>/dev/null)
  [[ $tamano == 1800×2400 ]] && break
  sleep 0.1
done
if [[ $tamano == 1800×2400 ]]; then ok "Imagen_temporal.bmp tiene la foto entera (1800×2400)"
else falla "Imagen_temporal.bmp debía tener 1800×2400 y tiene ${tamano:-nada}"; fi
if ls "$(dirname "$PROGRAMA")" | grep -qi 'nueva'; then falla "quedó una copia aparte junto al programa"
else ok "ninguna copia aparte junto al programa"; fi

timeout 5 xdotool mousemove 5 $((PANTALLA_ALTO - 5)) 2>/dev/null
sleep 1.0
activa "$principal"
captura carga-retrato-48
read -r vx vy vancho valto < <(geometria "$principal")
if read -r bx by bancho balto < <(tablero_en "$CAPTURAS/carga-retrato-48.png" "$vx" "$vy" "$vancho" "$valto"); then
  read -r c f < <(rejilla_en "$CAPTURAS/carga-retrato-48.png" "$bx" "$by" "$bancho" "$balto")
  echo "  tablero de ${bancho}×${balto} en ($bx, $by), se ven ${c}×${f}"
  if [[ $c == 6 && $f == 8 ]]; then ok "tablero vertical de 6 × 8 piezas"
  else falla "se esperaban 6 × 8 piezas y se ven ${c} × ${f}"; fi
else
  falla "no se encontró el tablero"
fi

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "carga-retrato: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/carga-retrato.log"
  exit 1
fi
echo "carga-retrato: todo correcto"
