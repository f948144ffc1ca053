#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built game in a real window on a virtual screen and watches it from
# outside, as a player would see it: the splash, the main window "Teselario"
# and its menus, the working picture beside the program, a second copy that
# must end by itself, and a clean close; then, each on a screen of its own,
# the three boards (tableros.sh), a game solved by reading the screen
# (resuelve.sh), the game at device pixel ratio 2 (hidpi.sh), a portrait
# photo loaded through the picture browser (carga-retrato.sh), the browser
# driven by the keyboard (teclado-navegador.sh), the windows on a
# 1024 × 600 screen (pantallas.sh), photos opened from outside the browser:
# on the command line, from a second start and dropped on the window, in
# JPEG, HEIC, AVIF, WebP and PNG (abre-foto.sh), a game played with the
# keyboard alone (teclado.sh), and the game in a Wayland session under
# Weston, on a virtual screen and on its headless backend (wayland.sh).
# Screenshots and the game's output are
# kept in capturas/ beside the program.
#
#   tests/real_window/comprueba-ventana.sh [path/to/teselario]
#
# Every wait has a time limit, so the check cannot hang.
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
RAIZ=$(cd "$AQUI/../.." && pwd)
PROGRAMA=${1:-$RAIZ/build/teselario}

if [[ ! -x $PROGRAMA ]]; then
  echo "comprueba-ventana: $PROGRAMA no existe todavía; se omite la comprobación en ventana real."
  exit 0
fi
for orden in Xvfb openbox xdotool xwininfo xprop xdpyinfo identify import; do
  if ! command -v "$orden" >/dev/null 2>&1; then
    echo "comprueba-ventana: falta la orden $orden (scripts/paquetes la instala)." >&2
    exit 1
  fi
done

source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

CARPETA=$(cd "$(dirname "$PROGRAMA")" && pwd)
PROGRAMA=$CARPETA/$(basename "$PROGRAMA")
IMAGEN=$CARPETA/Imagen_temporal.bmp
CAPTURAS=$CARPETA/capturas
mkdir -p "$CAPTURAS"
rm -f "$CAPTURAS"/*.png "$CAPTURAS"/*.log

# A private runtime and temp folder: the single-instance lock of these copies
# must not meet a copy of the game someone else is running on this machine.
TRABAJO=$(mktemp -d "${TMPDIR:-/tmp}/teselario-ventana.XXXXXX")
mkdir -m 700 "$TRABAJO/runtime" "$TRABAJO/tmp"

PID1=""
PID2=""
fallos=0

limpia() {
  local pid
  for pid in $PID2 $PID1; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      sleep 0.5
      kill -9 "$pid" 2>/dev/null
    fi
  done
  pantalla_para
  rm -rf "$TRABAJO"
}
trap limpia EXIT
trap 'exit 130' INT TERM

# Game processes run with the toolkit's X11 platform and the private folders.
lanza() {
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" \
    "$PROGRAMA" </dev/null >"$CAPTURAS/$1.log" 2>&1 &
}

principales() { xdotool search --onlyvisible --name '^Teselario$' 2>/dev/null; }

# marco W: "izquierda derecha arriba abajo" of the window manager's frame.
marco() {
  local valor
  valor=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  echo "${valor:-0 0 0 0}"
}
cerca() { local d=$(($1 - $2)); ((d < 0)) && d=$((-d)); ((d <= $3)); }

if ! pantalla_arranca "$TRABAJO"; then
  cat "$TRABAJO"/xvfb.log "$TRABAJO"/openbox.log 2>/dev/null
  exit 1
fi
read -r PANTALLA_ANCHO PANTALLA_ALTO < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
echo "comprueba-ventana: $PROGRAMA en la pantalla virtual $DISPLAY (${PANTALLA_ANCHO}×${PANTALLA_ALTO}, openbox)"

if [[ -e $IMAGEN ]]; then
  echo "  (se borra un Imagen_temporal.bmp que quedó de una ejecución anterior)"
  rm -f "$IMAGEN"
fi

# --- The splash --------------------------------------------------------------
echo "Presentación:"
inicio=$(ahora)
lanza primera
PID1=$!
presentacion=""
for _ in {1..200}; do
  kill -0 "$PID1" 2>/dev/null || break
  # The first window of the process is the splash. Its title is not looked
  # at: the toolkit may name an untitled window after the program.
  presentacion=$(visibles_de "$PID1" | head -n 1)
  [[ -n $presentacion ]] && break
  sleep 0.05
done
t_presentacion=$(ahora)
if [[ -z $presentacion ]]; then
  falla "no apareció la ventana de presentación en 10 s"
else
  ok "presentación visible a los $(ms_desde "$inicio") ms del arranque"
  sleep 0.3
  captura 01-presentacion
  read -r x y ancho alto < <(geometria "$presentacion")
  read -r mi md ma mb < <(marco "$presentacion")
  fuera_ancho=$((ancho + mi + md))
  fuera_alto=$((alto + ma + mb))
  echo "  presentación: interior ${ancho}×${alto} en ($x, $y), marco izq $mi der $md arr $ma abj $mb"
  if ((ma <= 5)); then ok "presentación sin barra de título"; else falla "la presentación tiene barra de título (marco superior $ma px)"; fi
  if cerca "$fuera_ancho" $((PANTALLA_ANCHO / 2)) 12 && cerca "$fuera_alto" $((PANTALLA_ALTO / 2)) 12; then
    ok "presentación de media pantalla (${fuera_ancho}×${fuera_alto})"
  else
    falla "presentación de ${fuera_ancho}×${fuera_alto}, no de media pantalla"
  fi
  if cerca $((x - mi)) $(((PANTALLA_ANCHO - fuera_ancho) / 2)) 12 && cerca $((y - ma)) $(((PANTALLA_ALTO - fuera_alto) / 2)) 12; then
    ok "presentación centrada"
  else
    falla "presentación no centrada: esquina en ($((x - mi)), $((y - ma)))"
  fi
fi

# --- The main window ---------------------------------------------------------
echo "Ventana principal:"
principal=""
for _ in {1..300}; do
  kill -0 "$PID1" 2>/dev/null || break
  principal=$(principales | grep -vx "${presentacion:-ninguna}" | head -n 1)
  [[ -n $principal ]] && break
  sleep 0.05
done
if [[ -z $principal ]]; then
  falla "no apareció la ventana \"Teselario\" en 15 s tras la presentación"
  echo "  salida del juego:"
  tail -n 20 "$CAPTURAS/primera.log"
  exit 1
fi
duracion=$(ms_desde "$t_presentacion")
ok "ventana \"Teselario\" visible; la presentación duró unos $duracion ms"
if [[ -n $presentacion ]] && ((duracion < 2500)); then
  falla "la presentación terminó antes de 3 s sin que nadie la pulsara"
fi
if [[ -n $presentacion ]]; then
  for _ in {1..60}; do es_visible "$presentacion" || break; sleep 0.05; done
  if es_visible "$presentacion"; then falla "la presentación sigue visible"; else ok "la presentación desapareció"; fi
fi
sleep 0.5
captura 02-principal

read -r x y ancho alto < <(geometria "$principal")
read -r mi md ma mb < <(marco "$principal")
fuera_ancho=$((ancho + mi + md))
fuera_alto=$((alto + ma + mb))
echo "  principal: interior ${ancho}×${alto} en ($x, $y), marco izq $mi der $md arr $ma abj $mb"
if ((ma > 5)); then ok "la ventana principal tiene barra de título"; else falla "la ventana principal no tiene barra de título"; fi
if cerca $((x - mi)) $(((PANTALLA_ANCHO - fuera_ancho) / 2)) 3 && cerca $((y - ma)) $(((PANTALLA_ALTO - fuera_alto) / 2)) 3; then
  ok "ventana principal centrada (${fuera_ancho}×${fuera_alto})"
else
  falla "ventana principal no centrada: ${fuera_ancho}×${fuera_alto} con la esquina en ($((x - mi)), $((y - ma)))"
fi
for w in $(visibles_de "$PID1"); do
  [[ $w == "$principal" ]] || echo "  otra ventana visible del juego: \"$(nombre "$w")\" ($(geometria "$w" | awk '{print $3 "×" $4}'))"
done

# The menu bar: a press on the first title opens a drop-down, the right arrow
# moves to the next menu, Escape closes them.
timeout 5 xdotool windowactivate --sync "$principal" 2>/dev/null || timeout 5 xdotool windowfocus --sync "$principal"
xdotool mousemove --sync $((x + 20)) $((y + 8)) click 1
primero=""
for _ in {1..60}; do
  primero=$(menus_de "$PID1" | head -n 1)
  [[ -n $primero ]] && break
  sleep 0.05
done
if [[ -z $primero ]]; then
  falla "una pulsación en la barra de menús no abrió ningún menú"
else
  ok "la barra de menús abre el primer menú"
  captura 03-menu-opciones
  xdotool key Right
  segundo=""
  for _ in {1..60}; do
    segundo=$(menus_de "$PID1" | awk -v x="$(cut -d' ' -f2 <<<"$primero")" '$2 > x' | head -n 1)
    [[ -n $segundo ]] && break
    sleep 0.05
  done
  if [[ -n $segundo ]]; then ok "hay un segundo menú a la derecha"; captura 04-menu-ayudas; else falla "no hay segundo menú en la barra"; fi
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  for _ in {1..40}; do [[ -z $(menus_de "$PID1") ]] && break; sleep 0.05; done
  [[ -z $(menus_de "$PID1") ]] || falla "los menús no se cerraron con Escape"
fi

# --- The working picture -----------------------------------------------------
echo "Imagen de trabajo:"
comprueba_imagen() {
  local medidas
  if [[ ! -f $IMAGEN ]]; then falla "no existe $IMAGEN $1"; return; fi
  medidas=$(timeout 20 identify -format '%m %w %h' "$IMAGEN" 2>/dev/null)
  if [[ $medidas == BMP*" 1024 768" ]]; then ok "Imagen_temporal.bmp junto al programa, BMP de 1024 × 768 $1"
  else falla "Imagen_temporal.bmp es \"$medidas\", no un BMP de 1024 × 768 $1"; fi
}
comprueba_imagen ""

# --- A second copy -----------------------------------------------------------
echo "Segunda copia:"
lanza segunda
PID2=$!
ventanas2=()
segunda_con_titulo=no
for _ in {1..300}; do
  kill -0 "$PID2" 2>/dev/null || break
  for w in $(visibles_de "$PID2"); do
    [[ " ${ventanas2[*]} " == *" $w "* ]] && continue
    ventanas2+=("$w")
    read -r _ _ ma2 _ < <(marco "$w")
    echo "  la segunda copia muestra una ventana \"$(nombre "$w")\" ($(geometria "$w" | awk '{print $3 "×" $4}'), marco superior $ma2 px)"
    ((ma2 > 5)) && segunda_con_titulo=si
  done
  sleep 0.05
done
if kill -0 "$PID2" 2>/dev/null; then
  falla "la segunda copia sigue en marcha tras 15 s"
  captura 05-segunda-copia
  kill "$PID2" 2>/dev/null
  wait "$PID2" 2>/dev/null
else
  wait "$PID2" 2>/dev/null
  ok "la segunda copia terminó sola (estado $?)"
fi
PID2=""
# Its splash may show; a second window, or one with a title bar, would be a
# main window.
if ((${#ventanas2[@]} > 1)) || [[ $segunda_con_titulo == si ]]; then
  falla "la segunda copia abrió una ventana principal"
else
  ok "la segunda copia no abrió ventana principal"
fi
if kill -0 "$PID1" 2>/dev/null && es_visible "$principal"; then ok "la primera copia sigue en marcha con su ventana"
else falla "la primera copia se vio afectada"; fi
comprueba_imagen "tras la segunda copia"
captura 05-tras-segunda-copia

# --- Closing -----------------------------------------------------------------
echo "Cierre:"
timeout 5 xdotool windowactivate --sync "$principal" 2>/dev/null || timeout 5 xdotool windowfocus --sync "$principal"
xdotool key --clearmodifiers alt+F4
for i in {1..300}; do
  kill -0 "$PID1" 2>/dev/null || break
  # If the window manager's shortcut did not reach it, use the close button.
  if ((i == 60)) && es_visible "$principal"; then
    echo "  (alt+F4 no cerró la ventana; se pulsa el botón de cerrar)"
    read -r x y ancho alto < <(geometria "$principal")
    read -r mi md ma mb < <(marco "$principal")
    xdotool mousemove --sync $((x + ancho + md - 10)) $((y - ma / 2)) click 1
  fi
  sleep 0.05
done
if kill -0 "$PID1" 2>/dev/null; then
  falla "el juego no terminó 15 s después de cerrar su ventana"
  captura 06-sin-cerrar
  exit 1
fi
wait "$PID1"
estado1=$?
PID1=""
if ((estado1 == 0)); then ok "el juego terminó con estado 0"; else falla "el juego terminó con estado $estado1"; fi
if [[ -e $IMAGEN ]]; then falla "Imagen_temporal.bmp sigue junto al programa tras cerrar"; else ok "Imagen_temporal.bmp borrada al cerrar"; fi
captura 06-cerrado

# --- Playing: the boards, a solved game, HiDPI, the browser, a small screen
# Each runs the game on a virtual screen of its own (the next free display),
# with its own limit.
for guion in tableros resuelve hidpi carga-retrato teclado-navegador pantallas abre-foto teclado wayland \
             "wayland sin-puntero"; do
  echo "Comprobación $guion:"
  t_guion=$(ahora)
  read -r nombre argumento <<<"$guion"
  timeout -k 5 150 bash "$AQUI/$nombre.sh" "$PROGRAMA" ${argumento:+"$argumento"} | sed 's/^/  /'
  estado=${PIPESTATUS[0]}
  if ((estado == 0)); then ok "$guion ($(ms_desde "$t_guion") ms)"
  elif ((estado == 124)); then falla "$guion no terminó en 150 s"
  else falla "$guion (estado $estado)"; fi
done

echo "Capturas y salida del juego en $CAPTURAS"
if ((fallos > 0)); then
  echo "comprueba-ventana: $fallos fallo(s). Últimas líneas de la salida del juego:"
  tail -n 20 "$CAPTURAS/primera.log"
  exit 1
fi
echo "comprueba-ventana: todo correcto."
