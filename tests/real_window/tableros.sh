#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the 12-, 48- and 192-piece boards of the built-in picture on
# a 1920×1080 virtual screen, each level chosen with real clicks in the menu
# "Opciones > Dificultad", with the sample window where the game puts it.
# Checks that each board shows its grid of gaps and lies inside the window.
# The screenshots go to capturas/ beside the program.
#
#   tests/real_window/tableros.sh [path/to/teselario]
set -uo pipefail

AQUI=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$AQUI/pantalla.sh"
source "$AQUI/juego.sh"

fallos=0
juego_entorno "${1:-$AQUI/../../build/teselario}" || exit 1
rm -f "$CAPTURAS"/tablero-*.png
echo "tableros: los tres niveles con la imagen de serie ($DISPLAY)"
inicio=$(ahora)

juego_lanza tableros
if ! principal=$(juego_espera_principal); then
  falla "no apareció la ventana \"Teselario\""
  tail -n 20 "$CAPTURAS/tableros.log"
  exit 1
fi

# Item of the submenu, expected columns and rows, name of the screenshot.
niveles=("1 4 3 tablero-12" "2 8 6 tablero-48" "3 16 12 tablero-192")
for nivel in "${niveles[@]}"; do
  read -r elemento columnas filas foto <<<"$nivel"
  kill -0 "$JUEGO_PID" 2>/dev/null || { falla "el juego terminó"; break; }
  if ! elige_menu "$principal" "$foto-menu" 2 "$elemento"; then
    falla "no se pudo elegir el nivel $elemento en \"Opciones > Dificultad\""
    timeout 5 xdotool key Escape Escape 2>/dev/null
    continue
  fi
  # Move the pointer off the board, let the new game paint, and photograph
  # the screen as the player sees it after choosing.
  timeout 5 xdotool mousemove 5 $((PANTALLA_ALTO - 5)) 2>/dev/null
  sleep 0.8
  captura "$foto"
  # The sample window shown again by the new game may stand over the main
  # window; raise the main window to read the whole board.
  activa "$principal"
  captura "$foto-lectura"
  read -r vx vy vancho valto < <(geometria "$principal")
  if ! read -r bx by bancho balto < <(tablero_en "$CAPTURAS/$foto-lectura.png" "$vx" "$vy" "$vancho" "$valto"); then
    falla "$foto: no se encontró el tablero"
    continue
  fi
  read -r c f < <(rejilla_en "$CAPTURAS/$foto-lectura.png" "$bx" "$by" "$bancho" "$balto")
  echo "  $foto: tablero de ${bancho}×${balto} en ($bx, $by), casillas de $((bancho / columnas))×$((balto / filas)), se ven ${c}×${f}"
  if [[ $c == "$columnas" && $f == "$filas" ]]; then ok "$foto: ${columnas} × ${filas} piezas"
  else falla "$foto: se esperaban ${columnas} × ${filas} piezas y se ven ${c} × ${f}"; fi
  if ((bx >= vx && by >= vy && bx + bancho <= vx + vancho && by + balto <= vy + valto)); then
    ok "$foto: el tablero cabe entero en la ventana"
  else
    falla "$foto: el tablero se sale de la ventana"
  fi
  muestra=$(ventana_muestra)
  if [[ -n $muestra ]]; then
    read -r mx my mancho malto < <(geometria "$muestra")
    echo "  $foto: ventana \"Muestra\" de ${mancho}×${malto} en ($mx, $my)"
    if ((mx + mancho > vx && my + malto > vy && mx < vx + vancho && my < vy + valto)); then
      echo "  $foto: la ventana \"Muestra\" se solapa con la ventana principal"
    fi
  else
    echo "  $foto: no se ve la ventana \"Muestra\""
  fi
  rm -f "$CAPTURAS/$foto-lectura.png"
done

echo "  tiempo de la comprobación: $(ms_desde "$inicio") ms"
if ((fallos > 0)); then
  echo "tableros: $fallos fallo(s). Salida del juego:"
  tail -n 20 "$CAPTURAS/tableros.log"
  exit 1
fi
echo "tableros: todo correcto."
