#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's windows on a small 1024×600 virtual screen: the sample window
# "Muestra" lies wholly on the screen at start-up and is not covered by the
# main window; after "Ayudas > Muestra > Grande" it is still wholly on the
# screen; the About box ("Ayudas > Acerca") shows every text whole: each text
# on the screenshot is as wide as the same text drawn alone in its face (a
# cut text is narrower, another text differs), and stops short of its
# label's right edge. The screenshots go to capturas/
# (pantallas-*.png).
#
#   tests/real_window/pantallas.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" 1024x600 || exit 1
rm -f "$CAPTURAS"/pantallas-*.png
echo "pantallas: ventanas en una pantalla de ${PANTALLA_ANCHO}×${PANTALLA_ALTO} ($DISPLAY)"
inicio=$(ahora)

# exterior W: "x y ancho alto" of the window with the window manager's frame.
exterior() {
  local x y ancho alto mi md ma mb
  read -r x y ancho alto < <(geometria "$1")
  read -r mi md ma mb < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  echo "$((x - ${mi:-0})) $((y - ${ma:-0})) $((ancho + ${mi:-0} + ${md:-0})) $((alto + ${ma:-0} + ${mb:-0}))"
}

# entera NOMBRE W: the window, frame included, lies wholly on the screen.
entera() {
  local x y ancho alto
  read -r x y ancho alto < <(exterior "$2")
  echo "  $1: ${ancho}×${alto} en ($x, $y) con el marco"
  if ((x >= 0 && y >= 0 && x + ancho <= PANTALLA_ANCHO && y + alto <= PANTALLA_ALTO)); then
    ok "$1 entera en la pantalla"
  else
    falla "$1 se sale de la pantalla: ${ancho}×${alto} en ($x, $y)"
  fi
}

# encima A B: A is above B in the window manager's stacking order.
encima() {
  local w n=0 pa=0 pb=0
  for w in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# *//p' | tr -d ','); do
    n=$((n + 1))
    (($(printf '%d' "$w") == $1)) && pa=$n
    (($(printf '%d' "$w") == $2)) && pb=$n
  done
  ((pb > 0 && pa > pb))
}

# menu_ayudas PRINCIPAL PREFIJO N1 [N2]: opens "Ayudas" (the second title of
# the menu bar) and clicks its N1-th item, then the N2-th of its submenu.
menu_ayudas() {
  local principal=$1 prefijo=$2 n1=$3 n2=${4:-} x y ancho alto opciones ayudas submenu
  read -r x y ancho alto < <(geometria "$principal")
  activa "$principal"
  pulsa $((x + 20)) $((y + 8))
  opciones=$(espera_menu_nuevo "$JUEGO_PID" "") || return 1
  timeout 5 xdotool key Right
  ayudas=$(espera_menu_nuevo "$JUEGO_PID" "${opciones%% *}") || return 1
  timeout 5 xdotool mousemove $((x + 5)) $((y + alto - 5))
  pulsa_elemento "$ayudas" "$n1" "$prefijo-1" || return 1
  [[ -n $n2 ]] || return 0
  submenu=$(espera_menu_nuevo "$JUEGO_PID" "${opciones%% *} ${ayudas%% *}") || return 1
  pulsa_elemento "$submenu" "$n2" "$prefijo-2" || return 1
}

juego_lanza pantallas
if ! principal=$(juego_espera_principal); then
  falla "no apareció la ventana \"Teselario\""
  tail -n 20 "$CAPTURAS/pantallas.log"
  exit 1
fi

# --- The sample window at start-up ---------------------------------------------
captura pantallas-arranque
entera "ventana principal" "$principal"
muestra=$(ventana_muestra)
if [[ -z $muestra ]]; then
  falla "no se ve la ventana \"Muestra\" al arrancar"
else
  entera "ventana \"Muestra\" pequeña" "$muestra"
  read -r mx my mancho malto < <(exterior "$muestra")
  read -r px py pancho palto < <(exterior "$principal")
  if ((mx >= px + pancho || px >= mx + mancho || my >= py + palto || py >= my + malto)); then
    ok "la ventana \"Muestra\" queda fuera de la principal"
  elif encima "$muestra" "$principal"; then
    ok "la ventana \"Muestra\" está delante de la principal"
  else
    falla "la ventana principal tapa la ventana \"Muestra\" al arrancar"
  fi
fi

# --- "Grande" ------------------------------------------------------------------
if ! menu_ayudas "$principal" pantallas-menu-grande 1 2; then
  falla "no se pudo elegir \"Ayudas > Muestra > Grande\""
  timeout 5 xdotool key Escape Escape Escape 2>/dev/null
else
  sleep 0.8
  captura pantallas-grande
  muestra=$(ventana_muestra)
  if [[ -z $muestra ]]; then
    falla "no se ve la ventana \"Muestra\" tras \"Grande\""
  else
    entera "ventana \"Muestra\" grande" "$muestra"
    read -r _ _ mancho malto < <(exterior "$muestra")
    if ((mancho * 100 >= PANTALLA_ANCHO * 45 && malto * 100 >= PANTALLA_ALTO * 45)); then
      ok "\"Grande\" la hizo de media pantalla"
    else
      falla "tras \"Grande\" mide ${mancho}×${malto}, no media pantalla"
    fi
  fi
fi

# --- The About box -------------------------------------------------------------
# Its labels (pixels of its inner area), faces and texts, as the game lays
# them out.
etiquetas=(
  "120 8 185 41 Liberation-Serif-Bold-Italic 26.25 Teselario"
  "152 56 121 32 Liberation-Sans 13.5 Versión 4.1"
  "8 112 257 33 Liberation-Sans-Bold 12 © 2026 Equipo Teselario"
  "8 144 313 25 Liberation-Sans-Bold 9.75 www.teselario.example"
  "8 168 153 25 Liberation-Sans-Bold 9.75 hola@tesela.example"
  "104 200 185 41 Liberation-Sans-Bold 21.75 ¡Diviértete!"
  "96 240 209 25 Liberation-Sans-Bold 9.75 PERSONALIZA TU MENSAJE"
)
# columnas_de_texto IMAGEN GEOMETRIA: "primera última" columns of the
# rectangle holding white text on the dark blue ground.
columnas_de_texto() {
  timeout 20 convert "$1" -crop "$2" +repage -alpha off -channel R -separate +channel -threshold 40% \
      -scale "$(cut -dx -f1 <<<"$2")x1!" -depth 8 txt:- 2>/dev/null |
    awk -F'[ ,:()]+' 'NR > 1 && $3 + 0 > 0 { if (p == "") p = $1; u = $1 } END { print p, u }'
}

if ! menu_ayudas "$principal" pantallas-menu-acerca 4; then
  falla "no se pudo elegir \"Ayudas > Acerca\""
  timeout 5 xdotool key Escape Escape 2>/dev/null
else
  acerca=""
  for _ in {1..100}; do
    acerca=$(xdotool search --all --onlyvisible --pid "$JUEGO_PID" --name '^Acerca de Teselario$' 2>/dev/null | head -n 1)
    [[ -n $acerca ]] && break
    sleep 0.05
  done
  if [[ -z $acerca ]]; then
    falla "no apareció la ventana \"Acerca de Teselario\""
  else
    ok "se abrió \"Acerca de Teselario\""
    timeout 5 xdotool mousemove 5 $((PANTALLA_ALTO - 5)) 2>/dev/null
    sleep 0.5
    captura pantallas-acerca
    entera "ventana \"Acerca de Teselario\"" "$acerca"
    read -r ax ay _ _ < <(geometria "$acerca")
    for etiqueta in "${etiquetas[@]}"; do
      read -r ex ey eancho ealto fuente puntos texto <<<"$etiqueta"
      read -r primera ultima < <(columnas_de_texto "$CAPTURAS/pantallas-acerca.png" "${eancho}x${ealto}+$((ax + ex))+$((ay + ey))")
      solo=$(timeout 20 convert -density 96 -font "$fuente" -pointsize "$puntos" label:"$texto" -trim -format '%w' info: 2>/dev/null)
      if [[ -z $primera || -z $solo ]]; then
        falla "\"$texto\": no se ve en su etiqueta"
        continue
      fi
      visto=$((ultima - primera + 1))
      echo "  \"$texto\": ${visto} px de texto en una etiqueta de ${eancho} px; solo, en su letra, mide ${solo} px"
      # As wide as the whole text drawn alone (the faces' hinting differs by
      # a pixel or two), and clear of the label's right edge.
      diferencia=$((visto - solo)); ((diferencia < 0)) && diferencia=$((-diferencia))
      if ((ultima < eancho - 2 && diferencia <= 2 + solo * 3 / 100)); then
        ok "\"$texto\" se ve entero"
      else
        falla "\"$texto\" no se ve entero: ${visto} px de texto para ${solo} px"
      fi
    done
    activa "$acerca"
    xdotool key --clearmodifiers alt+F4
    for _ in {1..60}; do es_visible "$acerca" || break; sleep 0.05; done
    if es_visible "$acerca"; then falla "\"Acerca de Teselario\" no se cerró"; else ok "\"Acerca de Teselario\" se cerró"; fi
  fi
fi

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "pantallas: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/pantallas.log"
  exit 1
fi
echo "pantallas: todo correcto."
