#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built game into a temporary folder (DESTDIR, prefix /usr, as the
# Debian package lays it out) and checks the installed copy as a player would
# meet it:
#   - the game's folder holds the executable, its songs and its settings; the
#     launcher on the PATH, the menu entry, the icons and the AppStream data
#     are in place and valid;
#   - started through its menu entry from another folder, by a player who
#     cannot write the game's folder, it shows its window without an error
#     box, reads its songs, keeps its working file in the player's cache
#     folder, and deletes it on close, leaving the installed tree as it was;
#   - the Debian package built by CPack holds exactly the installed files and
#     declares the packages of every library the programs link, plus the
#     SoundFont, the toolkit's Spanish translations, its image plug-ins
#     (the WebP reader) and its Wayland platform.
#
#   tests/packaging/instala.sh [build folder]
#
# Needs root (to run the game as the unprivileged user nobody) and a virtual
# screen (tests/real_window/pantalla.sh). Every wait has a time limit.
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
RAIZ=$(cd "$AQUI/../.." && pwd)
COMPILACION=$(cd "${1:-$RAIZ/build}" 2>/dev/null && pwd) || COMPILACION=${1:-$RAIZ/build}

if [[ ! -x $COMPILACION/teselario || ! -f $COMPILACION/CPackConfig.cmake ]]; then
  echo "instala: $COMPILACION no tiene el juego compilado; se omite la comprobación de la instalación."
  exit 0
fi
for orden in Xvfb openbox xdotool xwininfo xprop xdpyinfo identify import setpriv \
             appstreamcli desktop-file-validate cpack dpkg-deb dpkg-shlibdeps objdump; do
  if ! command -v "$orden" >/dev/null 2>&1; then
    echo "instala: falta la orden $orden (scripts/paquetes la instala)." >&2
    exit 1
  fi
done
if [[ $(id -u) -ne 0 ]]; then
  echo "instala: hace falta ser root para jugar como otro usuario; se omite la comprobación."
  exit 0
fi

source "$AQUI/../real_window/pantalla.sh"

JUGADOR=nobody
GRUPO=$(id -gn "$JUGADOR")
CAPTURAS=$COMPILACION/capturas
mkdir -p "$CAPTURAS"

TRABAJO=$(mktemp -d "${TMPDIR:-/tmp}/teselario-instala.XXXXXX")
chmod 755 "$TRABAJO"
DESTINO=$TRABAJO/raiz
JUEGO=$DESTINO/opt/teselario
PID=""
fallos=0

limpia() {
  if [[ -n $PID ]] && kill -0 "$PID" 2>/dev/null; then
    kill "$PID" 2>/dev/null; sleep 0.5; kill -9 "$PID" 2>/dev/null
  fi
  pantalla_para
  chmod -R u+w "$TRABAJO" 2>/dev/null
  rm -rf "$TRABAJO"
}
trap limpia EXIT
trap 'exit 130' INT TERM

ok()    { echo "  correcto: $*"; }
falla() { echo "  FALLO: $*"; fallos=$((fallos + 1)); }
arbol() { (cd "$1" && find . -mindepth 1 | sort); }

# --- The installed tree ------------------------------------------------------
echo "Instalación en $DESTINO (prefijo /usr):"
if ! DESTDIR=$DESTINO cmake --install "$COMPILACION" --prefix /usr >"$TRABAJO/instalacion.log" 2>&1; then
  falla "cmake --install falló:"; cat "$TRABAJO/instalacion.log"; exit 1
fi
canciones=$(cd "$RAIZ/assets/music/Musica" && ls -- *.mid | sort)
esperados=(teselario teselario-cuno Regalo.ini Actualiza.MID)
for c in $canciones; do esperados+=("Musica/$c"); done
faltan=()
for f in "${esperados[@]}"; do [[ -f $JUEGO/$f ]] || faltan+=("$f"); done
if ((${#faltan[@]} == 0)); then ok "la carpeta del juego tiene ${#esperados[@]} archivos: ejecutables, ajustes y canciones"
else falla "faltan en la carpeta del juego: ${faltan[*]}"; fi

lanzador=$DESTINO/usr/bin/teselario
if [[ -L $lanzador && $(readlink -f "$lanzador") == "$(readlink -f "$JUEGO/teselario")" ]]; then
  ok "el lanzador usr/bin/teselario lleva a la carpeta del juego ($(readlink "$lanzador"))"
else
  falla "usr/bin/teselario no es un enlace al juego instalado"
fi

entrada=$DESTINO/usr/share/applications/org.teselario.Teselario.desktop
if salida=$(desktop-file-validate "$entrada" 2>&1) && [[ -z $salida ]]; then ok "entrada de menú válida"
else falla "desktop-file-validate: $salida"; fi
for linea in "Name=Teselario" "Icon=teselario" "Categories=Game;LogicGame;" "Exec=teselario %f" \
  "MimeType=image/jpeg;image/png;image/webp;image/heif;image/heic;image/avif;"; do
  grep -qxF "$linea" "$entrada" || falla "a la entrada de menú le falta \"$linea\""
done
if grep -q '^Comment=.*[ñáéíóú]' "$entrada" || grep -q '^Comment=.*piezas' "$entrada"; then ok "comentario en español"
else falla "la entrada de menú no tiene comentario en español"; fi

metainfo=$DESTINO/usr/share/metainfo/org.teselario.Teselario.metainfo.xml
if salida=$(appstreamcli validate --no-net "$metainfo" 2>&1); then ok "appstreamcli validate: $(echo "$salida" | tail -n 1)"
else falla "appstreamcli validate:"; echo "$salida"; fi
# "Abrir con Teselario" for photos in every format the game takes, in the
# menu entry and the catalogue.
faltan=()
for tipo in image/jpeg image/png image/webp image/heif image/heic image/avif; do
  grep -q "<mediatype>$tipo</mediatype>" "$metainfo" || faltan+=("$tipo")
done
if ((${#faltan[@]} == 0)); then ok "los datos AppStream ofrecen JPEG, PNG, WebP, HEIF, HEIC y AVIF"
else falla "los datos AppStream no ofrecen: ${faltan[*]}"; fi

iconos_mal=()
for lado in 16 24 32 48 64 128 256; do
  icono=$DESTINO/usr/share/icons/hicolor/${lado}x$lado/apps/teselario.png
  [[ $(identify -format '%m %w %h' "$icono" 2>/dev/null) == "PNG $lado $lado" ]] || iconos_mal+=("$lado")
done
if ((${#iconos_mal[@]} == 0)); then ok "iconos PNG de 16 a 256 píxeles en hicolor"
else falla "iconos que faltan o no tienen su tamaño: ${iconos_mal[*]}"; fi

# --- The installed copy in a real window -------------------------------------
# The player owns a home, a cache and a runtime folder, and the folder the
# game is started from; the installed tree stays root's, and read-only.
echo "Juego instalado, carpeta de solo lectura, jugador $JUGADOR:"
for d in casa cache runtime tmp otra; do mkdir -m 700 "$TRABAJO/$d"; chown "$JUGADOR:$GRUPO" "$TRABAJO/$d"; done
chmod -R a-w "$JUEGO"
antes=$(arbol "$DESTINO")

# Reading a song marks its access time when it is older than its change
# time; the probe makes sure this file system keeps access times at all.
touch -a -d '2000-01-01' "$JUEGO/Actualiza.MID" "$JUEGO/Musica" "$TRABAJO/raiz"
sonda=$TRABAJO/sonda; echo x >"$sonda"; touch -a -d '2000-01-01' "$sonda"; cat "$sonda" >/dev/null
hay_atime=no; (($(stat -c %X "$sonda") > 946771200)) && hay_atime=si

# A second try: another check starting its own screen at the same moment can
# make the first one fail.
if ! pantalla_arranca "$TRABAJO"; then
  pantalla_para; sleep 1
  if ! pantalla_arranca "$TRABAJO"; then cat "$TRABAJO"/xvfb.log "$TRABAJO"/openbox.log 2>/dev/null; exit 1; fi
fi

# Started as the menu would: the entry's Exec line, found on the PATH.
# Started from the menu there is no file, so the file field code goes.
orden=$(sed -n 's/^Exec=//p' "$entrada" | head -n 1 | sed 's/ %[fFuU]//g')
(cd "$TRABAJO/otra" && exec setpriv --reuid="$JUGADOR" --regid="$GRUPO" --clear-groups \
  env -i DISPLAY="$DISPLAY" PATH="$DESTINO/usr/bin:/usr/bin:/bin" HOME="$TRABAJO/casa" \
    XDG_CACHE_HOME="$TRABAJO/cache" XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" \
    $orden </dev/null >"$CAPTURAS/instalada.log" 2>&1) &
PID=$!

principal=""
for _ in {1..400}; do
  kill -0 "$PID" 2>/dev/null || break
  principal=$(xdotool search --onlyvisible --name '^Teselario$' 2>/dev/null | head -n 1)
  [[ -n $principal ]] && break
  sleep 0.05
done
if [[ -z $principal ]]; then
  falla "el juego instalado no mostró la ventana \"Teselario\" en 20 s"
  timeout 20 import -window root "$CAPTURAS/instalada-fallo.png" 2>/dev/null
  tail -n 20 "$CAPTURAS/instalada.log"
  exit 1
fi
ok "ventana \"Teselario\" del juego instalado, arrancado con \"$orden\" desde otra carpeta"
# The splash leaves on its own and the sample window may show; a message box
# is a dialog window, titled "Teselario" like the main one.
sleep 1.5
otras=()
for w in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
  [[ $w == "$principal" ]] && continue
  titulo=$(xdotool getwindowname "$w" 2>/dev/null)
  if [[ $titulo == Teselario ]] || xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; then
    otras+=("\"$titulo\"")
  fi
done
if ((${#otras[@]} == 0)); then ok "ninguna ventana de mensaje"
else falla "el juego muestra ventanas de mensaje: ${otras[*]}"; fi
timeout 20 import -window "$principal" "$CAPTURAS/instalada-principal.png" 2>/dev/null || echo "  (sin captura)"

temporal=$(find "$TRABAJO/cache" -name Imagen_temporal.bmp 2>/dev/null | head -n 1)
if [[ -n $temporal && $(identify -format '%m' "$temporal" 2>/dev/null) == BMP* ]]; then
  ok "Imagen_temporal.bmp en la caché del jugador (${temporal#"$TRABAJO"/})"
else
  falla "no hay Imagen_temporal.bmp en la caché del jugador"
fi
if [[ -n $(find "$TRABAJO/otra" -mindepth 1) ]]; then falla "el juego escribió en la carpeta desde la que se arrancó"; fi

if [[ $hay_atime == si ]]; then
  # The first song opens right after the window shows: allow it a moment.
  for _ in {1..40}; do (($(stat -c %X "$JUEGO/Actualiza.MID") > 946771200)) && break; sleep 0.1; done
  if (($(stat -c %X "$JUEGO/Actualiza.MID") > 946771200)); then ok "leyó Actualiza.MID"; else falla "no leyó Actualiza.MID"; fi
  if (($(stat -c %X "$JUEGO/Musica") > 946771200)); then ok "leyó la carpeta Musica"; else falla "no leyó la carpeta Musica"; fi
else
  echo "  (este sistema de archivos no guarda la hora de acceso: no se comprueba la lectura de las canciones)"
fi

timeout 5 xdotool windowactivate --sync "$principal" 2>/dev/null || timeout 5 xdotool windowfocus --sync "$principal"
xdotool key --clearmodifiers alt+F4
for i in {1..300}; do
  kill -0 "$PID" 2>/dev/null || break
  if ((i == 60)) && xwininfo -id "$principal" 2>/dev/null | grep -q IsViewable; then
    echo "  (alt+F4 no cerró la ventana; se pulsa el botón de cerrar)"
    read -r x y ancho < <(xwininfo -id "$principal" | awk '/Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF} /^ *Width:/ {w=$NF} END {print x, y, w}')
    xdotool mousemove --sync $((x + ancho - 8)) $((y - 10)) click 1
  fi
  sleep 0.05
done
if kill -0 "$PID" 2>/dev/null; then falla "el juego no terminó 15 s después de cerrar su ventana"; exit 1; fi
wait "$PID"; estado=$?; PID=""
if ((estado == 0)); then ok "el juego terminó con estado 0"; else falla "el juego terminó con estado $estado"; tail -n 20 "$CAPTURAS/instalada.log"; fi
if [[ -n $temporal ]]; then
  if [[ ! -e $temporal ]]; then ok "Imagen_temporal.bmp borrada de la caché al cerrar"
  else falla "Imagen_temporal.bmp sigue en la caché tras cerrar"; fi
fi
if [[ $(arbol "$DESTINO") == "$antes" ]]; then ok "la instalación quedó como estaba"
else falla "la instalación cambió:"; diff <(echo "$antes") <(arbol "$DESTINO"); fi
pantalla_para
chmod -R u+w "$JUEGO"

# --- The Debian package --------------------------------------------------------
echo "Paquete Debian:"
if ! (cd "$COMPILACION" && cpack -G DEB -B "$TRABAJO/deb" >"$TRABAJO/cpack.log" 2>&1); then
  falla "cpack -G DEB falló:"; tail -n 20 "$TRABAJO/cpack.log"; exit 1
fi
deb=$(ls "$TRABAJO"/deb/teselario_*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || { falla "cpack no dejó ningún teselario_*.deb"; exit 1; }
ok "$(basename "$deb"), $(($(stat -c %s "$deb") / 1024)) KiB"

# Same files as the tree installed with prefix /usr: nothing more, nothing less.
lista=$(dpkg-deb -c "$deb")
contenido=$(awk '{print $6}' <<<"$lista" | sed 's|/$||' | grep -vx '\.' | sort)
if [[ $contenido == "$(arbol "$DESTINO")" ]]; then ok "el paquete tiene los $(echo "$contenido" | wc -l) elementos de la instalación"
else falla "el paquete y la instalación difieren:"; diff <(echo "$contenido") <(arbol "$DESTINO"); fi
if grep -q ' \./usr/bin/teselario -> \.\./\.\./opt/teselario/teselario$' <<<"$lista"; then ok "el paquete lleva el lanzador /usr/bin/teselario"
else falla "el paquete no lleva el enlace /usr/bin/teselario"; fi

# Every library the two programs link must come from a declared package.
depende=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depende"
paquetes=$(echo "$depende" | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g')
necesarios=(timgm6mb-soundfont qt6-translations-l10n qt6-image-formats-plugins qt6-wayland)
for programa in "$JUEGO/teselario" "$JUEGO/teselario-cuno"; do
  for biblioteca in $(objdump -p "$programa" | awk '/NEEDED/ {print $2}'); do
    # The dynamic loader, when a program names it (code built as position
    # independent reaches thread-local data through it), is listed by its
    # path alone.
    ruta=$(ldd "$programa" | awk -v b="$biblioteca" '$1 == b {print $3; exit} $1 ~ ("/" b "$") {print $1; exit}')
    real=$(readlink -f "$ruta")
    # dpkg knows a library by the path its package ships, /lib or /usr/lib.
    dueno=""
    for camino in "$ruta" "$real" "${real/#\/usr\/lib\//\/lib\/}"; do
      dueno=$(dpkg -S "$camino" 2>/dev/null | head -n 1 | cut -d: -f1)
      [[ -n $dueno ]] && break
    done
    if [[ -n $dueno ]]; then necesarios+=("$dueno"); else falla "no se sabe qué paquete da $biblioteca ($ruta)"; fi
  done
done
sin_declarar=()
for p in $(printf '%s\n' "${necesarios[@]}" | sort -u); do
  grep -qx "$p" <<<"$paquetes" || sin_declarar+=("$p")
done
if ((${#sin_declarar[@]} == 0)); then ok "declara $(printf '%s\n' "${necesarios[@]}" | sort -u | tr '\n' ' ')"
else falla "el paquete no declara: ${sin_declarar[*]}"; fi

if ((fallos > 0)); then echo "instala: $fallos fallo(s)."; exit 1; fi
echo "instala: todo correcto."
