#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Photos that reach the game from outside its picture browser, on a 1920×1080
# virtual screen:
#   1. "teselario retrato.jpg": the first game shows the 3 × 4 portrait board;
#   2. a second "teselario paisaje.jpg" while the first runs: the second copy
#      ends by itself, the first shows the 4 × 3 landscape board, and one
#      game process is left;
#   3. a drag of "retrato2.jpg" dropped on the window (a real XDND drag from
#      the helper teselario-arrastra, driven with xdotool): the board is the
#      portrait one again;
#   4. a later start with a landscape photo whose name is Latin-1, not UTF-8,
#      and starts with a dash, given after "--" from its own folder: that
#      start ends with status 0 and the first shows the 4 × 3 board again;
#   5. a later start with a portrait HEIC: the 3 × 4 board;
#   6. a landscape AVIF dropped on the window: the 4 × 3 board;
#   7. a later start with a portrait WebP named ".jpg": the 3 × 4 board;
#   8. a later start with a landscape JPEG (the 4 × 3 board), then one with
#      a PNG stored landscape whose EXIF orientation turns it upright: the
#      3 × 4 board.
#   (A format this system cannot write is skipped, and said so.)
# Screenshots go to capturas/ beside the program (abre-foto-*.png).
#
#   tests/real_window/abre-foto.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" || exit 1
ARRASTRA=$(dirname "$PROGRAMA")/tests/real_window/teselario-arrastra
FOTOS_FORMATOS=$(dirname "$PROGRAMA")/tests/real_window/teselario-fotos
rm -f "$CAPTURAS"/abre-foto-*.png
echo "abre-foto: fotos abiertas desde fuera del navegador ($DISPLAY)"
inicio=$(ahora)

# Photos of our own making: sky, sun and field, in both orientations.
FOTOS=$TRABAJO/fotos
mkdir -p "$FOTOS"
foto() {
  timeout 30 convert -size "$2" gradient:"$3" \
    -fill 'rgb(220,70,40)' -draw 'circle 200,200 200,260' \
    -fill 'rgb(40,130,60)' -draw 'rectangle 0,420 900,900' -quality 90 "$FOTOS/$1"
}
if ! foto retrato.jpg 600x800 'rgb(40,90,170)-rgb(235,205,130)' ||
   ! foto paisaje.jpg 800x600 'rgb(120,60,160)-rgb(250,230,160)' ||
   ! foto retrato2.jpg 600x800 'rgb(30,120,120)-rgb(240,240,200)'; then
  echo "abre-foto: no se pudieron crear las fotos de prueba." >&2
  exit 1
fi

# lanza_con NOMBRE FOTO: starts a copy of the game with a photo, as
# "Abrir con Teselario" does; its pid in ULTIMO_PID.
lanza_con() {
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" \
    "$PROGRAMA" "$2" </dev/null >"$CAPTURAS/$1.log" 2>&1 &
  ULTIMO_PID=$!
}

# rejilla NOMBRE: "columnas filas" of the board in a fresh screenshot.
rejilla() {
  local vx vy vancho valto bx by bancho balto
  timeout 5 xdotool mousemove 5 $((PANTALLA_ALTO - 5)) 2>/dev/null
  sleep 0.8
  activa "$principal"
  captura "$1"
  read -r vx vy vancho valto < <(geometria "$principal")
  read -r bx by bancho balto < <(tablero_en "$CAPTURAS/$1.png" "$vx" "$vy" "$vancho" "$valto") || return 1
  rejilla_en "$CAPTURAS/$1.png" "$bx" "$by" "$bancho" "$balto"
}

# espera_rejilla NOMBRE C F: waits up to 10 s for a C × F board.
espera_rejilla() {
  local vista=""
  for _ in {1..10}; do
    vista=$(rejilla "$1")
    [[ $vista == "$2 $3" ]] && { echo "$vista"; return 0; }
    sleep 0.5
  done
  echo "$vista"
  return 1
}

# --- 1. Started with a portrait photo ---------------------------------------
cd "$TRABAJO" || exit 1
lanza_con abre-foto-primera "$FOTOS/retrato.jpg"
JUEGO_PID=$ULTIMO_PID
if ! principal=$(juego_espera_principal); then
  falla "no apareció la ventana \"Teselario\""
  tail -n 20 "$CAPTURAS/abre-foto-primera.log"
  exit 1
fi
if vista=$(espera_rejilla abre-foto-1-retrato 3 4); then ok "arrancado con una foto vertical: tablero de 3 × 4"
else falla "arrancado con una foto vertical se esperaban 3 × 4 piezas y se ven ${vista:-nada}"; fi

# --- 2. A second start with a landscape photo -------------------------------
lanza_con abre-foto-segunda "$FOTOS/paisaje.jpg"
segundo=$ULTIMO_PID
terminado=0
for _ in {1..200}; do
  kill -0 "$segundo" 2>/dev/null || { terminado=1; break; }
  sleep 0.05
done
if ((terminado)); then
  wait "$segundo"; estado=$?
  if ((estado == 0)); then ok "el segundo arranque entregó la foto y terminó con estado 0"
  else falla "el segundo arranque terminó con estado $estado"; fi
else
  falla "el segundo arranque sigue en marcha tras 10 s"
  kill "$segundo" 2>/dev/null
fi
if visibles=$(xdotool search --onlyvisible --pid "$segundo" 2>/dev/null) && [[ -n $visibles ]]; then
  falla "el segundo arranque mostró ventanas"
fi
if vista=$(espera_rejilla abre-foto-2-paisaje 4 3); then ok "el primero cambió a la foto horizontal: tablero de 4 × 3"
else falla "tras el segundo arranque se esperaban 4 × 3 piezas y se ven ${vista:-nada}"; fi
if kill -0 "$JUEGO_PID" 2>/dev/null && ! kill -0 "$segundo" 2>/dev/null; then ok "queda un solo proceso del juego"
else falla "no queda exactamente un proceso del juego"; fi

# suelta FOTO NOMBRE: drags FOTO from the helper's window onto the game's
# board and drops it there (a real XDND drag); true when the game took it.
suelta() {
  "$ARRASTRA" "$1" >"$CAPTURAS/$2.log" 2>&1 &
  ARRASTRA_PID=$!
  local origen="" ox oy oancho oalto vx vy vancho valto paso estado
  for _ in {1..100}; do
    origen=$(xdotool search --onlyvisible --pid "$ARRASTRA_PID" --name '^arrastra$' 2>/dev/null | head -n 1)
    [[ -n $origen ]] && break
    sleep 0.05
  done
  if [[ -z $origen ]]; then
    falla "no apareció la ventana del arrastre"
    kill "$ARRASTRA_PID" 2>/dev/null
    return 1
  else
    sleep 0.3
    read -r ox oy oancho oalto < <(geometria "$origen")
    read -r vx vy vancho valto < <(geometria "$principal")
    # Press on the helper, move in steps onto the game's board, release.
    timeout 5 xdotool mousemove $((ox + oancho / 2)) $((oy + oalto / 2)) sleep 0.2 mousedown 1
    sleep 0.3
    for paso in 1 2 3 4 5 6 7 8; do
      timeout 5 xdotool mousemove $((ox + oancho / 2 + (vx + vancho / 2 - ox - oancho / 2) * paso / 8)) \
        $((oy + oalto / 2 + (vy + valto / 2 - oy - oalto / 2) * paso / 8))
      sleep 0.1
    done
    sleep 0.3
    timeout 5 xdotool mouseup 1
    for _ in {1..100}; do kill -0 "$ARRASTRA_PID" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$ARRASTRA_PID" 2>/dev/null; then kill "$ARRASTRA_PID"; fi
    wait "$ARRASTRA_PID"; estado=$?
    if ((estado == 0)); then ok "la ventana del juego aceptó la foto soltada"
    else falla "la ventana del juego no aceptó la foto soltada (estado $estado: $(cat "$CAPTURAS/$2.log"))"; return 1; fi
  fi
}

# --- 3. A photo dropped on the window ----------------------------------------
if [[ ! -x $ARRASTRA ]]; then
  falla "falta $ARRASTRA (cmake --build con el objetivo teselario-arrastra)"
elif suelta "$FOTOS/retrato2.jpg" abre-foto-arrastra; then
  if vista=$(espera_rejilla abre-foto-3-soltada 3 4); then ok "la foto soltada se cargó: tablero de 3 × 4"
  else falla "tras soltar la foto se esperaban 3 × 4 piezas y se ven ${vista:-nada}"; fi
fi

# --- 4. A name that is not UTF-8 and starts with a dash ---------------------
latin1=$(printf -- '-paisaje \xe9.jpg')
cp "$FOTOS/paisaje.jpg" "$FOTOS/$latin1"
(cd "$FOTOS" && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
  XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" \
  timeout 20 "$PROGRAMA" -- "$latin1" </dev/null >"$CAPTURAS/abre-foto-cuarta.log" 2>&1)
estado=$?
if ((estado == 0)); then ok "un nombre en Latin-1 que empieza por un guion, tras \"--\", se entregó"
else falla "el arranque con un nombre en Latin-1 tras \"--\" terminó con estado $estado"; fi
if vista=$(espera_rejilla abre-foto-4-latin1 4 3); then ok "la foto de nombre en Latin-1 se cargó: tablero de 4 × 3"
else falla "tras el nombre en Latin-1 se esperaban 4 × 3 piezas y se ven ${vista:-nada}"; fi

# --- 5 to 8. Photos in the other formats --------------------------------------
# formato ENTRADA SALIDA FORMATO [ORIENTACION]: writes the photo with the
# tests' own writers; false (and says why) when this system cannot.
formato() {
  local estado
  timeout 120 "$FOTOS_FORMATOS" "$@" 2>"$CAPTURAS/abre-foto-formato.log"
  estado=$?
  ((estado == 3)) && echo "  omitido: $(cat "$CAPTURAS/abre-foto-formato.log")"
  ((estado == 0)) || { ((estado == 3)) || falla "no se pudo escribir $2: $(cat "$CAPTURAS/abre-foto-formato.log")"; return 1; }
}

# entrega NOMBRE FOTO: a later start with FOTO, which must hand it over and end.
entrega() {
  (cd "$FOTOS" && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" \
    timeout 20 "$PROGRAMA" "$2" </dev/null >"$CAPTURAS/$1.log" 2>&1)
  local estado=$?
  if ((estado == 0)); then ok "un arranque con $(basename "$2") la entregó y terminó"
  else falla "el arranque con $(basename "$2") terminó con estado $estado"; return 1; fi
}

if [[ ! -x $FOTOS_FORMATOS ]]; then
  falla "falta $FOTOS_FORMATOS (cmake --build con el objetivo teselario-fotos)"
else
  if formato "$FOTOS/retrato.jpg" "$FOTOS/retrato.heic" heic && entrega abre-foto-quinta "$FOTOS/retrato.heic"; then
    if vista=$(espera_rejilla abre-foto-5-heic 3 4); then ok "la foto HEIC vertical se cargó: tablero de 3 × 4"
    else falla "tras la foto HEIC se esperaban 3 × 4 piezas y se ven ${vista:-nada}"; fi
  fi
  if formato "$FOTOS/paisaje.jpg" "$FOTOS/paisaje.avif" avif && [[ -x $ARRASTRA ]] &&
     suelta "$FOTOS/paisaje.avif" abre-foto-arrastra-avif; then
    if vista=$(espera_rejilla abre-foto-6-avif 4 3); then ok "la foto AVIF soltada se cargó: tablero de 4 × 3"
    else falla "tras soltar la foto AVIF se esperaban 4 × 3 piezas y se ven ${vista:-nada}"; fi
  fi
  # Named as a JPEG, a WebP by its bytes.
  if formato "$FOTOS/retrato2.jpg" "$FOTOS/webp-de-nombre.jpg" webp &&
     entrega abre-foto-septima "$FOTOS/webp-de-nombre.jpg"; then
    if vista=$(espera_rejilla abre-foto-7-webp 3 4); then ok "la foto WebP de nombre .jpg se cargó: tablero de 3 × 4"
    else falla "tras la foto WebP se esperaban 3 × 4 piezas y se ven ${vista:-nada}"; fi
  fi
  # Stored landscape, turned upright by its EXIF orientation: first a
  # landscape board, so that the turn shows.
  if formato "$FOTOS/paisaje.jpg" "$FOTOS/girada.png" png 6 && entrega abre-foto-octava-antes "$FOTOS/paisaje.jpg"; then
    if ! vista=$(espera_rejilla abre-foto-8-antes 4 3); then
      falla "antes de la foto PNG girada se esperaban 4 × 3 piezas y se ven ${vista:-nada}"
    elif entrega abre-foto-octava "$FOTOS/girada.png"; then
      if vista=$(espera_rejilla abre-foto-8-png-girada 3 4); then ok "la foto PNG girada por su EXIF se cargó derecha: tablero de 3 × 4"
      else falla "tras la foto PNG girada se esperaban 3 × 4 piezas y se ven ${vista:-nada}"; fi
    fi
  fi
fi

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "abre-foto: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/abre-foto-primera.log"
  exit 1
fi
echo "abre-foto: todo correcto"
