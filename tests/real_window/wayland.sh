#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a Wayland session: Weston runs on a virtual X screen (its X11
# backend gives the compositor a pointer that xdotool moves) and the game
# runs on the toolkit's Wayland platform. There the compositor places and
# stacks the windows and the game cannot move or raise any. Watched from
# Weston's own screenshots: the splash shows; once the main window is up,
# the sample window shows its picture in front of it; right presses on the
# board keep it, hide it and show it again, in front of the main window the
# press has just brought forward; the About box, a modal window, opens in
# front and stays there when the main window is pressed, and its close
# button closes it; SIGTERM ends the game cleanly (status 0, the working
# picture removed). The screenshots and the game's output go to
# capturas/ (wayland-*). Skipped, saying why, only when Weston cannot start.
#
# With "sin-puntero", Weston runs on its headless backend instead, with no
# screen at all and no pointer: the splash, the sample window in front at
# the start and the end by SIGTERM are checked, the presses are not
# (screenshots wayland-sp-*).
#
#   tests/real_window/wayland.sh [path/to/teselario] [sin-puntero]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
RAIZ=$(cd "$AQUI/../.." && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
for orden in weston weston-screenshooter Xvfb xdotool xwininfo convert compare; do
  if ! command -v "$orden" >/dev/null 2>&1; then
    echo "wayland: falta la orden $orden (scripts/paquetes la instala)." >&2
    exit 1
  fi
done
programa=${1:-$AQUI/../../build/teselario}
SIN_PUNTERO=no
[[ ${2:-} == sin-puntero ]] && SIN_PUNTERO=si
PREFIJO=wayland
[[ $SIN_PUNTERO == si ]] && PREFIJO=wayland-sp
carpeta=$(cd "$(dirname "$programa")" && pwd) || exit 1
PROGRAMA=$carpeta/$(basename "$programa")
[[ -x $PROGRAMA ]] || { echo "wayland: $PROGRAMA no existe." >&2; exit 1; }
IMAGEN=$carpeta/Imagen_temporal.bmp
CAPTURAS=$carpeta/capturas
mkdir -p "$CAPTURAS"
rm -f "$CAPTURAS/$PREFIJO"-[0-9]* "$CAPTURAS/$PREFIJO.log"
# The splash picture, the first game's picture too.
PRESENTACION=$RAIZ/assets/presentacion.jpg
[[ -f $PRESENTACION ]] || { echo "wayland: falta $PRESENTACION." >&2; exit 1; }

# A private runtime folder (the compositor's socket, the game's instance
# lock) and temp folder.
TRABAJO=$(mktemp -d "${TMPDIR:-/tmp}/teselario-wayland.XXXXXX")
mkdir -m 700 "$TRABAJO/runtime" "$TRABAJO/tmp"
ZOCALO=teselario-$$
WESTON_PID=""
para_weston() {
  [[ -n $WESTON_PID ]] || return 0
  kill "$WESTON_PID" 2>/dev/null
  for _ in {1..30}; do kill -0 "$WESTON_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$WESTON_PID" 2>/dev/null
  wait "$WESTON_PID" 2>/dev/null
  WESTON_PID=""
}
trap 'juego_para; para_weston; pantalla_para; rm -rf "$TRABAJO"' EXIT
trap 'exit 130' INT TERM

inicio=$(ahora)
if [[ $SIN_PUNTERO == no ]] && ! pantalla_arranca "$TRABAJO" 1920x1080 sin-gestor; then
  cat "$TRABAJO"/xvfb.log 2>/dev/null
  exit 1
fi

# captura_wl NOMBRE: Weston's screenshot of its whole output, as
# CAPTURAS/NOMBRE.png. Fails when none was written.
captura_wl() {
  local dentro=$TRABAJO/captura foto
  rm -rf "$dentro"
  mkdir "$dentro"
  (cd "$dentro" && XDG_RUNTIME_DIR="$TRABAJO/runtime" WAYLAND_DISPLAY=$ZOCALO \
     timeout 10 weston-screenshooter >/dev/null 2>&1)
  foto=$(find "$dentro" -name '*.png' | head -n 1)
  [[ -n $foto ]] || return 1
  mv "$foto" "$CAPTURAS/$1.png"
}

# --- The compositor --------------------------------------------------------
salida=x11-backend.so
[[ $SIN_PUNTERO == si ]] && salida=headless-backend.so
XDG_RUNTIME_DIR="$TRABAJO/runtime" weston --backend=$salida --use-pixman --width=1920 --height=1080 \
  --socket="$ZOCALO" --idle-time=0 --no-config --debug >"$TRABAJO/weston.log" 2>&1 &
WESTON_PID=$!
lista=no
for _ in {1..100}; do
  kill -0 "$WESTON_PID" 2>/dev/null || break
  if [[ -S $TRABAJO/runtime/$ZOCALO ]] && captura_wl ${PREFIJO}-00-escritorio; then lista=si; break; fi
  sleep 0.1
done
if [[ $lista != si ]]; then
  echo "wayland: se omite la comprobación: Weston ($salida) no arrancó. Su salida:"
  tail -n 15 "$TRABAJO/weston.log" | sed 's/^/  /'
  exit 0
fi
if [[ $SIN_PUNTERO == si ]]; then
  echo "wayland: Weston sin pantalla ni puntero, zócalo $ZOCALO ($(ms_desde "$inicio") ms)"
else
# The compositor's window on the virtual screen: where its output starts.
read -r WANCHO WALTO WX WY < <(timeout 5 xwininfo -root -tree 2>/dev/null | awk '/Weston Compositor/ {
    if (match($0, /[0-9]+x[0-9]+[+-][0-9]+[+-][0-9]+/)) {
      split(substr($0, RSTART, RLENGTH), g, /[x+]/); print g[1], g[2], g[3], g[4]; exit
    } }')
if [[ -z ${WX:-} || $WANCHO != 1920 || $WALTO != 1080 ]]; then
  falla "la ventana de Weston no mide 1920×1080 en la pantalla virtual (${WANCHO:-?}×${WALTO:-?})"
  exit 1
fi
echo "wayland: Weston en $DISPLAY, zócalo $ZOCALO, salida de ${WANCHO}×${WALTO} ($(ms_desde "$inicio") ms)"
fi

# pulsa_wl X Y [BOTON]: a real press and release at that point of Weston's
# output.
pulsa_wl() { pulsa $((WX + $1)) $((WY + $2)) "${3:-1}"; }

# Whether Weston's pointer follows the virtual screen's. When it does not,
# every press lands where Weston thinks the pointer is, at worst on the
# panel's terminal launcher at the output's top left corner. A press on the
# empty desktop, before the game starts, tells: it must open nothing.
# Without a pointer that follows, the presses are left out, as on the
# headless backend.
PUNTERO_SIGUE=si
if [[ $SIN_PUNTERO == no ]]; then
  # Weston's X11 window may follow the pointer by its moves, from its own
  # start at the output's top left corner: a move to the virtual screen's
  # top left corner brings both to the same place, whichever it does.
  timeout 5 xdotool mousemove 0 0
  sleep 0.2
  pulsa_wl 1900 1060
  sleep 0.8
  if pgrep -x weston-terminal >/dev/null 2>&1; then
    PUNTERO_SIGUE=no
    pkill -x weston-terminal 2>/dev/null
    echo "wayland: el puntero de Weston no sigue al de la pantalla virtual (una pulsación en el escritorio vacío abrió su terminal)."
  fi
fi

# --- Finding a picture on a screenshot -------------------------------------
# First on both reduced by REDUCCION (each block of pixels averaged), which
# finds the place within a few pixels from a few thousand; then, around that
# place, on both halved, which leaves at most a pixel of offset.
REDUCCION=8
# A picture shown there has a distance well under this (0–1); any other
# part of the screen, a piece of the same picture included, is far above.
PARECIDO=0.1

# distancia_en GRANDE MODELO: the best place of the model inside the larger
# picture: "x y distancia" in the pixels of those pictures.
distancia_en() {
  timeout 60 compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$1" "$2" null: 2>&1 | tail -n 1 |
    sed -n 's/.*(\([0-9.e-]*\)) *@ *\([0-9]*\),\([0-9]*\).*/\2 \3 \1/p'
}

# busca_dibujo FOTO MODELO ANCHO ALTO: where the model, stretched to
# ANCHO×ALTO screen pixels, shows best on the screenshot: "x y ancho alto
# distancia" in screen pixels.
busca_dibujo() {
  local foto=$1 modelo=$2 ancho=$3 alto=$4 x y d x0 y0 margen=$((2 * REDUCCION))
  timeout 20 convert "$modelo" -alpha off -resize "${ancho}x${alto}!" "$TRABAJO/modelo.ppm" || return 1
  timeout 20 convert "$foto" -alpha off -scale "$(awk -v r="$REDUCCION" 'BEGIN { print 100 / r }')%" \
    "$TRABAJO/pantalla.ppm" || return 1
  timeout 20 convert "$TRABAJO/modelo.ppm" -scale "$((ancho / REDUCCION))x$((alto / REDUCCION))!" \
    "$TRABAJO/modelo-r.ppm" || return 1
  read -r x y d < <(distancia_en "$TRABAJO/pantalla.ppm" "$TRABAJO/modelo-r.ppm")
  [[ -n ${d:-} ]] || return 1
  x0=$((x * REDUCCION - margen)); ((x0 < 0)) && x0=0
  y0=$((y * REDUCCION - margen)); ((y0 < 0)) && y0=0
  timeout 20 convert "$foto" -alpha off -crop "$((ancho + 2 * margen))x$((alto + 2 * margen))+${x0}+${y0}" +repage \
    -scale 50% "$TRABAJO/zona.ppm" || return 1
  timeout 20 convert "$TRABAJO/modelo.ppm" -scale 50% "$TRABAJO/modelo-m.ppm" || return 1
  read -r x y d < <(distancia_en "$TRABAJO/zona.ppm" "$TRABAJO/modelo-m.ppm")
  [[ -n ${d:-} ]] || return 1
  echo "$((x0 + 2 * x)) $((y0 + 2 * y)) $ancho $alto $d"
}
se_parece() { awk -v d="$1" -v u="$PARECIDO" 'BEGIN { exit !(d + 0 < u) }'; }

# --- The splash --------------------------------------------------------------
echo "Presentación:"
juego_entorno_wl() {
  env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$ZOCALO \
    XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" "$PROGRAMA" </dev/null >"$CAPTURAS/$PREFIJO.log" 2>&1 &
  JUEGO_PID=$!
}
rm -f "$IMAGEN"
t_juego=$(ahora)
juego_entorno_wl
# Frameless, half the screen, the picture filling it. Screenshots are taken
# as fast as they come for the first 6 s, and looked at afterwards.
fotos=()
while (($(ms_desde "$t_juego") < 6000)) && kill -0 "$JUEGO_PID" 2>/dev/null; do
  captura_wl "${PREFIJO}-01-presentacion-${#fotos[@]}" && fotos+=("${PREFIJO}-01-presentacion-${#fotos[@]}")
done
presentacion=""
mejor=""
for f in "${fotos[@]}"; do
  read -r px py _ _ pd < <(busca_dibujo "$CAPTURAS/$f.png" "$PRESENTACION" 960 540)
  [[ -n ${pd:-} ]] || continue
  [[ -z $mejor ]] || awk -v a="$pd" -v b="$mejor" 'BEGIN { exit !(a + 0 < b + 0) }' && mejor=$pd
  if se_parece "$pd"; then presentacion="$px $py"; mv "$CAPTURAS/$f.png" "$CAPTURAS/${PREFIJO}-01-presentacion.png"; break; fi
done
rm -f "$CAPTURAS"/${PREFIJO}-01-presentacion-*.png
if [[ -n $presentacion ]]; then
  ok "la presentación se ve en ($presentacion), de 960×540 (distancia $pd; ${#fotos[@]} capturas en 6 s)"
else
  falla "no se vio la presentación en ${#fotos[@]} capturas (la mejor coincidencia, distancia ${mejor:-ninguna})"
fi

# --- The main window and the sample window ---------------------------------
echo "Ventana principal y muestra:"
# tablero_wl FOTO: "x y ancho alto" of the board, in screen pixels. Its
# right and bottom edges are those of its ground (tablero_en); its left and
# top edges are those of the main window's inner area below the menu bar,
# where the board lies: the first rows and columns with 40 pixels of the
# window's black ground. (Pieces at home along the board's left or top edge
# hide its ground there.)
tablero_wl() {
  local foto=$1 eje x y ancho alto caja=()
  read -r x y ancho alto < <(tablero_en "$foto" 0 0 1920 1080) || return 1
  [[ -n ${alto:-} ]] || return 1
  for eje in "1920x1!" "1x1080!"; do
    caja+=($(timeout 20 convert "$foto" -alpha off -fill white -opaque 'rgb(0,0,0)' -fill black +opaque white \
        -colorspace gray -scale "$eje" -depth 16 txt:- 2>/dev/null |
      awk -F'[ ,:()]+' -v largo=$([[ $eje == 1x* ]] && echo 1920 || echo 1080) '
        NR > 1 && $3 / 65535 * largo >= 40 { print $1 + $2; exit }'))
  done
  ((${#caja[@]} == 2 && caja[0] <= x && caja[1] <= y)) || return 1
  echo "${caja[0]} ${caja[1]} $((x + ancho - caja[0])) $((y + alto - caja[1]))"
}
# The main window is up once its board shows and the splash is gone.
tablero=""
while (($(ms_desde "$t_juego") < 30000)); do
  kill -0 "$JUEGO_PID" 2>/dev/null || break
  sleep 0.3
  captura_wl ${PREFIJO}-02-inicio || continue
  tablero=$(tablero_wl "$CAPTURAS/${PREFIJO}-02-inicio.png") || { tablero=""; continue; }
  read -r _ _ _ _ pd < <(busca_dibujo "$CAPTURAS/${PREFIJO}-02-inicio.png" "$PRESENTACION" 960 540)
  if [[ -n ${pd:-} ]] && se_parece "$pd"; then tablero=""; continue; fi
  break
done
if [[ -z $tablero ]]; then
  falla "no apareció el tablero de la ventana principal en 30 s del arranque"
  tail -n 20 "$CAPTURAS/$PREFIJO.log"
  exit 1
fi
read -r bx by bancho balto <<<"$tablero"
ok "tablero de ${bancho}×${balto} en ($bx, $by) a los $(ms_desde "$t_juego") ms del arranque"
# Let the sample window settle: it is shown again once the main window is.
sleep 0.8

# The sample window's picture, small, for a landscape picture on this
# screen: a window of 1920/4 × 1080/4 with the picture 1/1.015 as wide and
# 1/1.17 as high.
MUESTRA_ANCHO=$((1920 * 1000 / 4 / 1015))
MUESTRA_ALTO=$((1080 * 100 / 4 / 117))
# muestra_en NOMBRE: takes a screenshot and tells whether the sample's
# picture shows on it; MUESTRA is then its "x y ancho alto distancia".
MUESTRA=""
muestra_en() {
  MUESTRA=""
  captura_wl "$1" || return 1
  MUESTRA=$(busca_dibujo "$CAPTURAS/$1.png" "$IMAGEN" "$MUESTRA_ANCHO" "$MUESTRA_ALTO") || return 1
  echo "  (la mejor coincidencia de la muestra: $MUESTRA)"
  se_parece "$(cut -d' ' -f5 <<<"$MUESTRA")"
}

if [[ ! -f $IMAGEN ]]; then
  falla "no existe $IMAGEN, el dibujo de la partida"
  exit 1
fi
if muestra_en ${PREFIJO}-03-muestra; then
  read -r mx my _ _ md <<<"$MUESTRA"
  ok "la ventana de muestra se ve al empezar la partida, con su dibujo en ($mx, $my)"
else
  falla "la ventana de muestra no se ve al empezar la partida"
  mx=-1000; my=-1000
fi

if [[ $SIN_PUNTERO == si || $PUNTERO_SIGUE == no ]]; then
  echo "Sin puntero: se omiten las pulsaciones y la caja Acerca."
else
# A slot of the board away from the sample window (and its frame).
objetivo=""
for k in 0 3 8 11 4 7 1 2 9 10 5 6; do
  cx=$((bx + (2 * (k % 4) + 1) * bancho / 8))
  cy=$((by + (2 * (k / 4) + 1) * balto / 6))
  if ((cx < mx - 60 || cx > mx + MUESTRA_ANCHO + 60 || cy < my - 60 || cy > my + MUESTRA_ALTO + 60)); then
    objetivo="$cx $cy"
    break
  fi
done
[[ -n $objetivo ]] || objetivo="$((bx + bancho / 8)) $((by + balto / 6))"
read -r cx cy <<<"$objetivo"

# Right presses: the first asks for the window (it stays), the second hides
# it, the third shows it again. Each press also brings the main window to
# the front; the sample window must stay in front of it.
paso=0
for quiere in si no si; do
  paso=$((paso + 1))
  pulsa_wl "$cx" "$cy" 3
  sleep 0.7
  if muestra_en "${PREFIJO}-04-derecho-$paso"; then se_ve=si; else se_ve=no; fi
  case $quiere$se_ve in
    sisi) ok "tras la pulsación derecha $paso en ($cx, $cy) la muestra se ve delante de la ventana principal" ;;
    nono) ok "tras la pulsación derecha $paso la muestra está oculta" ;;
    sino) falla "tras la pulsación derecha $paso la muestra no se ve" ;;
    nosi) falla "tras la pulsación derecha $paso la muestra sigue a la vista" ;;
  esac
done
if ! kill -0 "$JUEGO_PID" 2>/dev/null; then
  falla "el juego terminó durante la partida"
  tail -n 20 "$CAPTURAS/$PREFIJO.log"
  exit 1
fi

# --- A modal window: the About box ------------------------------------------
echo "Caja Acerca:"
# The menu bar lies right above the board: its titles are the runs of dark
# letters there (letters less than 8 pixels apart make one title), the
# second one "Ayudas".
ayudas=$(timeout 20 convert "$CAPTURAS/${PREFIJO}-04-derecho-3.png" -alpha off -crop "500x14+${bx}+$((by - 17))" +repage \
    -colorspace gray -threshold 50% -negate -scale "500x1!" -depth 8 txt:- 2>/dev/null |
  awk -F'[ ,:()]+' 'BEGIN { ultimo = -100 }
    NR > 1 && $3 + 0 > 0 { if ($1 - ultimo > 8) { n++; desde[n] = $1 } hasta[n] = $1; ultimo = $1 }
    END { if (n >= 2) print int((desde[2] + hasta[2]) / 2) }')
# acerca NOMBRE: takes a screenshot; "x y ancho alto" of the About box's
# inner area, its dark blue ground, when it shows.
acerca() {
  captura_wl "$1" || return 1
  FONDO_TABLERO='rgb(0,0,153)' tablero_en "$CAPTURAS/$1.png" 0 0 1920 1080
}
if [[ -z $ayudas ]]; then
  falla "no se encontró el menú \"Ayudas\" en la barra de menús"
else
  # "Ayudas", then its last item, "Acerca", from the keyboard.
  pulsa_wl $((bx + ayudas)) $((by - 10))
  sleep 0.6
  timeout 5 xdotool key Up
  sleep 0.2
  timeout 5 xdotool key Return
  sleep 1.2
  if caja=$(acerca ${PREFIJO}-05-acerca); then
    read -r ax ay aancho aalto <<<"$caja"
    if ((aancho >= 318 && aancho <= 324 && aalto >= 267 && aalto <= 273)); then
      ok "la caja Acerca se abre delante, con su interior de ${aancho}×${aalto} en ($ax, $ay)"
    else
      falla "el fondo azul de la caja Acerca mide ${aancho}×${aalto}, no 321×270"
    fi
    # A press on the main window, away from the box and the sample window:
    # the compositor brings the main window forward, the box stays in front.
    otro=""
    for k in 11 8 3 0 7 4 10 9 2 1 6 5; do
      px=$((bx + (2 * (k % 4) + 1) * bancho / 8))
      py=$((by + (2 * (k / 4) + 1) * balto / 6))
      fuera() { (($1 < $3 - 60 || $1 > $3 + $5 + 60 || $2 < $4 - 60 || $2 > $4 + $6 + 60)); }
      if fuera "$px" "$py" "$ax" "$ay" "$aancho" "$aalto" && fuera "$px" "$py" "${MUESTRA%% *}" \
           "$(cut -d' ' -f2 <<<"$MUESTRA")" "$MUESTRA_ANCHO" "$MUESTRA_ALTO"; then
        otro="$px $py"
        break
      fi
    done
    read -r px py <<<"${otro:-$((bx + 10)) $((by + 10))}"
    pulsa_wl "$px" "$py"
    sleep 0.7
    if acerca ${PREFIJO}-06-acerca-tras-pulsar >/dev/null; then
      ok "tras una pulsación en la ventana principal, en ($px, $py), la caja Acerca sigue delante"
    else
      falla "tras una pulsación en la ventana principal la caja Acerca no se ve"
    fi
    # Its close button, at the right end of the caption the toolkit draws.
    pulsa_wl $((ax + aancho - 15)) $((ay - 15))
    sleep 0.8
    if acerca ${PREFIJO}-07-acerca-cerrada >/dev/null; then
      falla "el botón de cerrar no cerró la caja Acerca"
    else
      ok "el botón de cerrar cierra la caja Acerca"
    fi
  else
    falla "la caja Acerca no se ve tras elegir \"Ayudas > Acerca\""
  fi
fi

fi

# --- The end -------------------------------------------------------------------
echo "Cierre:"
t_cierre=$(ahora)
kill -TERM "$JUEGO_PID"
for _ in {1..150}; do kill -0 "$JUEGO_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$JUEGO_PID" 2>/dev/null; then
  falla "el juego no terminó 15 s después de SIGTERM"
  exit 1
fi
wait "$JUEGO_PID"
estado=$?
JUEGO_PID=""
if ((estado == 0)); then ok "SIGTERM termina el juego con estado 0 en $(ms_desde "$t_cierre") ms"
else falla "tras SIGTERM el juego terminó con estado $estado"; fi
if [[ -e $IMAGEN ]]; then falla "Imagen_temporal.bmp sigue junto al programa"; else ok "Imagen_temporal.bmp borrada"; fi

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "wayland: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/$PREFIJO.log"
  exit 1
fi
echo "wayland: todo correcto."
