#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the game's start-up on a private virtual screen (Xvfb + openbox):
#   bench/startup/mide-arranque.sh [build folder] [benchmark options...]
# The build folder (default build/) must hold teselario and bench_arranque.
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
RAIZ=$(cd "$AQUI/../.." && pwd)
CARPETA=${1:-$RAIZ/build}
shift $(($# > 0 ? 1 : 0))

for f in teselario bench/startup/bench_arranque; do
  if [[ ! -x $CARPETA/$f ]]; then
    echo "mide-arranque: falta $CARPETA/$f; compílalo antes (cmake --build $CARPETA)." >&2
    exit 1
  fi
done

source "$RAIZ/tests/real_window/pantalla.sh"
REGISTROS=$(mktemp -d "${TMPDIR:-/tmp}/teselario-arranque.XXXXXX")
trap 'pantalla_para; rm -rf "$REGISTROS"' EXIT
pantalla_arranca "$REGISTROS" || exit 1

TESELARIO_PROGRAMA=$CARPETA/teselario timeout 300 "$CARPETA/bench/startup/bench_arranque" "$@"
