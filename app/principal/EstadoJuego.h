// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Tablero.h"

#include <cstdint>
#include <string>

namespace tes {

/// The main window's state: the board, plus what only the window keeps
/// (the layout in use, the clock, the flashes, the music's turn).
struct EstadoJuego : Tablero
{
    std::int16_t Piezas_creadas = 0;  // members of Image1 beyond member 0
    std::int16_t Ancho_pieza = 0;     // slot pitch, twips
    std::int16_t Alto_pieza = 0;
    double Tiempo_juego = 0;  // days
    bool Partida_iniciada = false;
    bool Regalo_posible = false;
    std::string Cancion_fija;
    bool Turno_musica = false;

    // Shared by moves, flashes and the sample window.
    bool Muestra_pedida = false;
    std::int16_t Fotograma = 0;
    std::int16_t Fotograma2 = 0;

    std::int16_t Casilla_enfocada = 0;  // the slot under the focus frame
    bool Marco_teclado_visible = false;
};

} // namespace tes
