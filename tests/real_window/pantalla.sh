# SPDX-License-Identifier: GPL-3.0-or-later
# A private virtual screen for watching the game in a real window: Xvfb at
# 1920×1080×24 (or another size) on the first free display of :90–:99, with
# openbox for window frames and focus. Sourced by the real-window checks and
# the start-up benchmark.

PANTALLA_XVFB=""
PANTALLA_WM=""

# pantalla_arranca CARPETA_DE_REGISTROS [ANCHOxALTO] [sin-gestor]: sets and
# exports DISPLAY. With "sin-gestor" no window manager is started (the screen
# then holds one window, a Wayland compositor's, at its top-left corner).
pantalla_arranca() {
  local registros=$1 tamano=${2:-1920x1080} gestor=${3:-} n i
  for n in {90..99}; do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # -noreset: without it the server resets whenever its last client leaves
    # (xdpyinfo below), and a client connecting just then is refused.
    Xvfb ":$n" -screen 0 "${tamano}x24" -nolisten tcp -noreset >"$registros/xvfb.log" 2>&1 &
    PANTALLA_XVFB=$!
    for i in {1..50}; do
      kill -0 "$PANTALLA_XVFB" 2>/dev/null || break
      DISPLAY=":$n" timeout 2 xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    # The lock file names the server that owns the display: it must be ours,
    # not a neighbour's that took the same number a moment earlier.
    if kill -0 "$PANTALLA_XVFB" 2>/dev/null && DISPLAY=":$n" timeout 2 xdpyinfo >/dev/null 2>&1 \
       && [[ $(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) == "$PANTALLA_XVFB" ]]; then
      export DISPLAY=":$n"
      break
    fi
    kill "$PANTALLA_XVFB" 2>/dev/null
    wait "$PANTALLA_XVFB" 2>/dev/null
    PANTALLA_XVFB=""
  done
  if [[ -z $PANTALLA_XVFB ]]; then
    echo "No se pudo arrancar Xvfb en ninguna pantalla de :90 a :99." >&2
    return 1
  fi

  [[ $gestor == sin-gestor ]] && return 0

  # A window manager that could not connect the first time gets two more tries.
  local intento
  for intento in 1 2 3; do
    openbox --sm-disable >"$registros/openbox.log" 2>&1 &
    PANTALLA_WM=$!
    for i in {1..100}; do
      timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$PANTALLA_WM" 2>/dev/null || break
      sleep 0.1
    done
    kill "$PANTALLA_WM" 2>/dev/null
    wait "$PANTALLA_WM" 2>/dev/null
    sleep 0.3
  done
  PANTALLA_WM=""
  echo "openbox no arrancó en $DISPLAY:" >&2
  cat "$registros/openbox.log" >&2
  return 1
}

pantalla_para() {
  local pid
  for pid in $PANTALLA_WM $PANTALLA_XVFB; do
    kill "$pid" 2>/dev/null
    for _ in {1..30}; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  PANTALLA_WM=""
  PANTALLA_XVFB=""
}
