#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures a photo load as the player sees it, on a private virtual screen
# (Xvfb + openbox), with real clicks on the real game:
#   bench/player/mide-jugador.sh [--con-miniatura] [--reinicios] [path/to/teselario] [benchmark options...]
# The game gets a thumbnail cache of its own (XDG_CACHE_HOME), empty unless
# --con-miniatura is given: then each photo put in place also gets its entry
# there, as a file manager writes it, and the preview can come from it.
# With --reinicios the photos carry a restart marker at every MCU row, as
# many cameras write them (the game then decodes them in strips).
# The program's build folder must also hold bench/player/bench_jugador; when
# it holds bench/browser/bench_navegador too, that runs first (off-screen,
# before the game starts) and its spans for the same steps are shown next to
# the figures seen on the screen.
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
RAIZ=$(cd "$AQUI/../.." && pwd)
source "$RAIZ/tests/real_window/pantalla.sh"
source "$RAIZ/tests/real_window/juego.sh"

CON_MINIATURA=0
REINICIOS=0
ARGUMENTOS=()
for a in "$@"; do
  case $a in
    --con-miniatura) CON_MINIATURA=1 ;;
    --reinicios) REINICIOS=1 ;;
    *) ARGUMENTOS+=("$a") ;;
  esac
done
set -- "${ARGUMENTOS[@]}"

PROGRAMA_DADO=${1:-$RAIZ/build/teselario}
shift $(($# > 0 ? 1 : 0))
CARPETA=$(cd "$(dirname "$PROGRAMA_DADO")" && pwd) || exit 1
BANCO=$CARPETA/bench/player/bench_jugador
NAVEGADOR=$CARPETA/bench/browser/bench_navegador
if [[ ! -x $BANCO ]]; then
  echo "mide-jugador: falta $BANCO; compílalo antes (cmake --build $CARPETA --target bench_jugador)." >&2
  exit 1
fi

fallos=0
juego_entorno "$PROGRAMA_DADO" || exit 1

# The folder the game starts in holds only the photo, so it is the first
# line of the browser's file list.
FOTOS=$TRABAJO/fotos
mkdir -p "$FOTOS"
CREA_FOTO=--foto
FILTRO_INTERNOS='^BM_(DecodificacionLibjpeg|ClicHastaVista|ClicHastaVistaDesdeCache|CargarConDecodificacionHecha|ClicYCargarEnSeguida)/'
if ((REINICIOS)); then
  CREA_FOTO=--foto-reinicios
  FILTRO_INTERNOS='^BM_(DecodificacionLibjpeg|ClicHastaVistaConReinicios|ClicYCargarEnSeguidaConReinicios)/'
fi
if ! timeout 120 "$BANCO" $CREA_FOTO "$FOTOS/foto.jpg"; then
  echo "mide-jugador: no se pudo crear la foto de prueba." >&2
  exit 1
fi
# A phone's 12 MP photo as a tiled HEIC, handed in by a later start; beside
# the photos (the browser lists only *.jpg). Coding it tile by tile takes a
# minute or two.
HEIC=$FOTOS/foto.heic
timeout 900 "$BANCO" --heic "$HEIC"
case $? in
  0) ;;
  3) echo "mide-jugador: sin foto HEIC; se omite su medida." >&2; HEIC="" ;;
  *) echo "mide-jugador: no se pudo crear la foto HEIC." >&2; exit 1 ;;
esac

INTERNOS=""
if [[ -x $NAVEGADOR ]]; then
  echo "mide-jugador: los mismos pasos medidos dentro del programa (bench_navegador)"
  if (cd "$TRABAJO" && QT_QPA_PLATFORM=offscreen timeout 900 "$NAVEGADOR" \
        --benchmark_filter="$FILTRO_INTERNOS" \
        --benchmark_out="$TRABAJO/internos.json" --benchmark_out_format=json); then
    INTERNOS=$TRABAJO/internos.json
  else
    echo "mide-jugador: bench_navegador falló; sigo sin sus medidas." >&2
  fi
fi

CACHE=$TRABAJO/cache
mkdir -p "$CACHE"
MINIATURAS=()
if ((CON_MINIATURA)); then
  MINIATURAS=(TESELARIO_CACHE_MINIATURAS="$CACHE")
fi

cd "$FOTOS" || exit 1
juego_lanza jugador XDG_CACHE_HOME="$CACHE"
if ! principal=$(juego_espera_principal); then
  echo "mide-jugador: no apareció la ventana \"Teselario\"." >&2
  tail -n 20 "$CAPTURAS/jugador.log"
  exit 1
fi
# "Opciones > Dificultad > 192 piezas".
if ! elige_menu "$principal" jugador-nivel 2 3; then
  echo "mide-jugador: no se pudo elegir \"192 piezas\"." >&2
  exit 1
fi
sleep 1.5

echo "mide-jugador: la foto de 24 MP en la ventana real ($DISPLAY)$( ((CON_MINIATURA)) && echo ', con su miniatura en la caché')"
# A later start needs the running game's runtime and temporary folders to
# hand its photo over.
env "${MINIATURAS[@]}" TESELARIO_PID=$JUEGO_PID TESELARIO_PRINCIPAL=$principal TESELARIO_FOTO=$FOTOS/foto.jpg \
  TESELARIO_INTERNOS=$INTERNOS TESELARIO_REINICIOS=$REINICIOS TESELARIO_HEIC=$HEIC \
  TESELARIO_PROGRAMA=$PROGRAMA XDG_RUNTIME_DIR="$TRABAJO/runtime" TMPDIR="$TRABAJO/tmp" \
  timeout 1800 "$BANCO" "$@"
