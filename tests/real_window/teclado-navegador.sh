#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture browser's file list driven by the keyboard, with real clicks
# and key presses on a 1920×1080 virtual screen: "48 piezas", then
# "Opciones > Cargar Gráfico", a click on the first photo (landscape), the
# Down key to the second (portrait). The preview must follow the keyboard
# (the portrait box), and "CARGAR" must load the portrait photo (a 6 × 8
# board). Then the browser again: a click on the first photo, End to the
# second, Home back to the first and Enter, which loads the first as a double
# click does (an 8 × 6 board).
# Screenshots are kept in capturas/ beside the program (teclado-*.png).
#
#   tests/real_window/teclado-navegador.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" || exit 1
rm -f "$CAPTURAS"/teclado-*.png
echo "teclado-navegador: la selección movida con el teclado es la que se carga ($DISPLAY)"
inicio=$(ahora)

# Two photos of our own: a landscape one in reds, a portrait one in blues.
FOTOS=$TRABAJO/fotos-teclado
mkdir -p "$FOTOS"
if ! timeout 30 convert -size 800x600 gradient:'rgb(200,40,30)-rgb(240,150,60)' -quality 90 "$FOTOS/a-paisaje.jpg" \
   || ! timeout 30 convert -size 600x800 gradient:'rgb(20,40,200)-rgb(60,140,230)' -quality 90 "$FOTOS/b-retrato.jpg"; then
  echo "teclado-navegador: no se pudieron crear las fotos de prueba." >&2
  exit 1
fi

cd "$FOTOS" || exit 1
juego_lanza teclado-navegador
if ! principal=$(juego_espera_principal); then
  falla "no apareció la ventana \"Teselario\""
  tail -n 20 "$CAPTURAS/teclado-navegador.log"
  exit 1
fi

# abre_navegador PREFIJO: "Opciones > Cargar Gráfico"; prints the browser's id.
abre_navegador() {
  local w=""
  elige_menu "$principal" "$1" 1 || return 1
  for _ in {1..100}; do
    w=$(xdotool search --all --onlyvisible --pid "$JUEGO_PID" --name '^CARGAR GRAFICO$' 2>/dev/null | head -n 1)
    [[ -n $w ]] && break
    sleep 0.05
  done
  [[ -n $w ]] || return 1
  echo "$w"
}

# espera_oculto W: waits until the browser has gone after a load.
espera_oculto() {
  for _ in {1..200}; do
    es_visible "$1" || return 0
    sleep 0.05
  done
  return 1
}

# rejilla NOMBRE: "columnas filas" of the board shown now.
rejilla() {
  local vx vy vancho valto bx by bancho balto
  timeout 5 xdotool mousemove 5 $((PANTALLA_ALTO - 5)) 2>/dev/null
  sleep 1.0
  activa "$principal"
  captura "$1"
  read -r vx vy vancho valto < <(geometria "$principal")
  read -r bx by bancho balto < <(tablero_en "$CAPTURAS/$1.png" "$vx" "$vy" "$vancho" "$valto") || return 1
  rejilla_en "$CAPTURAS/$1.png" "$bx" "$by" "$bancho" "$balto"
}

# "Opciones > Dificultad > 48 piezas".
if ! elige_menu "$principal" teclado-menu-nivel 2 2; then
  falla "no se pudo elegir \"48 piezas\""
  timeout 5 xdotool key Escape Escape 2>/dev/null
fi
sleep 0.8

if ! navegador=$(abre_navegador teclado-menu-cargar); then
  falla "no apareció la ventana \"CARGAR GRAFICO\""
  captura teclado-sin-navegador
  exit 1
fi
ok "se abrió \"CARGAR GRAFICO\""
activa "$navegador"
read -r nx ny nancho nalto < <(geometria "$navegador")

# The file list lies at (8, 128) px of the inner area, 19 px a line; the
# preview box at (256, 8): 256 × 192 for a landscape photo, 192 × 256 for a
# portrait one. A spot 30 px below the landscape box is inside the portrait
# one only.
pulsa $((nx + 60)) $((ny + 128 + 9))
sleep 1.0
timeout 5 xdotool key Down
sleep 1.5
timeout 5 xdotool mousemove $((nx + nancho - 5)) $((ny + nalto - 5)) 2>/dev/null
sleep 0.2
captura teclado-vista
color=$(timeout 20 convert "$CAPTURAS/teclado-vista.png" -crop "1x1+$((nx + 256 + 96))+$((ny + 8 + 192 + 30))" \
        -depth 8 -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)
read -r rojo verde azul <<<"${color:-0 0 0}"
echo "  punto bajo la caja apaisada: rgb($rojo, $verde, $azul)"
if ((azul > 150 && rojo < 120)); then ok "la vista sigue a la flecha abajo: la foto vertical en su caja de 192 × 256"
else falla "la vista no siguió a la flecha abajo"; fi

# "CARGAR" at (248, 304), 129 × 33 px.
pulsa $((nx + 248 + 64)) $((ny + 304 + 16))
if espera_oculto "$navegador"; then ok "el navegador se ocultó tras \"CARGAR\""
else falla "el navegador sigue abierto tras \"CARGAR\""; fi
read -r c f < <(rejilla teclado-tras-cargar)
echo "  se ven ${c:-?}×${f:-?} piezas"
if [[ ${c:-} == 6 && ${f:-} == 8 ]]; then ok "\"CARGAR\" cargó la foto elegida con el teclado (6 × 8)"
else falla "\"CARGAR\" no cargó la foto elegida con el teclado: se ven ${c:-?} × ${f:-?}"; fi

# Again: a click on the first photo (the list takes the focus), End, Home,
# Enter.
if ! navegador=$(abre_navegador teclado-menu-cargar-2); then
  falla "no volvió a aparecer \"CARGAR GRAFICO\""
  exit 1
fi
activa "$navegador"
read -r nx ny nancho nalto < <(geometria "$navegador")
pulsa $((nx + 60)) $((ny + 128 + 9))
sleep 1.0
timeout 5 xdotool key End
sleep 0.8
timeout 5 xdotool key Home
sleep 0.8
timeout 5 xdotool key Return
if espera_oculto "$navegador"; then ok "Intro cargó la foto como un doble clic"
else falla "el navegador sigue abierto tras Intro"; fi
read -r c f < <(rejilla teclado-tras-intro)
echo "  se ven ${c:-?}×${f:-?} piezas"
if [[ ${c:-} == 8 && ${f:-} == 6 ]]; then ok "Intro cargó la foto elegida con Inicio (8 × 6)"
else falla "Intro no cargó la foto elegida con Inicio: se ven ${c:-?} × ${f:-?}"; fi

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "teclado-navegador: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/teclado-navegador.log"
  exit 1
fi
echo "teclado-navegador: todo correcto"
