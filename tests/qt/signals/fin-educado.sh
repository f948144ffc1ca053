#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM, SIGHUP and SIGINT (logout, shutdown, a closed terminal, Ctrl+C)
# end the real game as a close of its main window does: status 0 and no
# working picture file left, whether it was beside the program or in the
# cache folder. Run on the offscreen platform from a private copy of the
# program, so it never meets another running copy.
set -uo pipefail
set -m  # background jobs keep SIGINT, as a program started from a terminal

juego=$(readlink -f "$1")
origen=$(dirname "$juego")
carpeta=$(mktemp -d "$origen/prueba-senales.XXXXXX")
trap 'chmod -R u+w "$carpeta" 2>/dev/null; rm -rf "$carpeta"' EXIT

ln "$juego" "$carpeta/teselario" 2>/dev/null || cp "$juego" "$carpeta/teselario"
for dato in Musica Actualiza.MID Regalo.ini; do
  [[ -e $origen/$dato ]] && ln -s "$origen/$dato" "$carpeta/$dato"
done
mkdir -m 700 "$carpeta/run"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$carpeta/run XDG_CACHE_HOME=$carpeta/cache
enPrograma=$carpeta/Imagen_temporal.bmp
enCache=$carpeta/cache/Teselario/Imagen_temporal.bmp

fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

# espera_archivo RUTA PID: until the game has written its working file.
espera_archivo() {
  local i
  for ((i = 0; i < 300; i++)); do
    [[ -s $1 ]] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

for senal in TERM HUP INT; do
  for donde in "del programa" "de caché"; do
    caso="SIG$senal, archivo en la carpeta $donde"
    rm -rf "$enPrograma" "$carpeta/cache"
    esperado=$enPrograma
    if [[ $donde == "de caché" ]]; then
      # A folder in the way (root writes anywhere, so no permission trick):
      # the working file goes to the cache folder.
      mkdir "$enPrograma"
      esperado=$enCache
    fi
    "$carpeta/teselario" >"$carpeta/salida.txt" 2>&1 &
    pid=$!
    if ! espera_archivo "$esperado" "$pid"; then
      falla "$caso: el juego no escribió $esperado"
      cat "$carpeta/salida.txt"
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      continue
    fi
    kill "-$senal" "$pid"
    wait "$pid"
    codigo=$?
    [[ $codigo == 0 ]] || falla "$caso: terminó con el código $codigo"
    [[ -f $enPrograma ]] && falla "$caso: queda $enPrograma"
    [[ -e $enCache ]] && falla "$caso: queda $enCache"
    echo "correcto: $caso (código $codigo)"
  done
done
rm -rf "$enPrograma"

if ((fallos > 0)); then
  echo "$fallos fallo(s)"
  exit 1
fi
echo "fin educado: todo correcto"
