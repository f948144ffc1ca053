# SPDX-License-Identifier: GPL-3.0-or-later
# Configures (Ninja) and builds one build folder. Sourced by scripts/play and
# scripts/check; expects RAIZ (the source tree).

# teselario_compila CARPETA [--target T ...] [-- -DOPCION=... ...]
# Arguments before "--" go to the build step, those after it to cmake's
# configure step.
teselario_compila() {
  local carpeta=$1; shift
  local construir=() configurar=()
  while (($#)); do
    if [[ $1 == -- ]]; then shift; configurar=("$@"); break; fi
    construir+=("$1"); shift
  done
  # The generator is fixed when the folder is first configured.
  local generador=()
  [[ -f $carpeta/CMakeCache.txt ]] || generador=(-G Ninja)
  cmake -S "$RAIZ" -B "$carpeta" "${generador[@]}" "${configurar[@]}" || return 1
  cmake --build "$carpeta" -j "${TESELARIO_TRABAJOS:-2}" "${construir[@]}" || return 1
}
