// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Unidades.h"

#include <array>
#include <cstdint>

namespace tes {

struct Punto
{
    Twips izquierda = 0;
    Twips arriba = 0;
    friend bool operator==(const Punto&, const Punto&) = default;
};

struct Tamano
{
    Twips ancho = 0;
    Twips alto = 0;
    friend bool operator==(const Tamano&, const Tamano&) = default;
};

/// The main window's outer size for a new game on a screen of this size:
/// wide for a landscape picture, narrower for a portrait one. The toolkit
/// may not apply it exactly (whole pixels, a maximised window): the board
/// is laid out in the size read back.
Tamano tamanoVentanaPrincipal(Twips anchoPantalla, Twips altoPantalla, bool horizontal);

/// The board, its labels and its pieces inside the main window.
struct DisenoTablero
{
    Tamano tablero;                 // the board (Picture1), at the window's top left
    std::array<Punto, 4> etiquetas; // Label1..Label4: below the board (landscape) or beside it
    Tamano pieza;                   // a piece away from home, a little smaller than its slot
    std::int16_t Ancho_pieza = 0;   // slot pitch, whole twips
    std::int16_t Alto_pieza = 0;
    Tamano casa;                    // a piece at home: the pitch rounded up to whole pixels
};

/// The layout inside a main window of the size the toolkit applied, for a
/// level (0..2) and orientation. anchoLabel2 is the "Tiempo" label's width
/// as shown (the time goes just after it). Every place and size is as the
/// toolkit applies it: whole pixels of twipsPorPixel.
DisenoTablero disenaTablero(Tamano ventana, bool horizontal, std::uint8_t nivel, Twips anchoLabel2,
                            Twips twipsPorPixel);

/// Where slot k's piece lies: (pitch - x) * x across and (pitch - y) * y
/// down, so the last columns and rows stand a little inside the pitch grid.
Punto sitioCasilla(const DisenoTablero& d, std::uint8_t columnas, std::int16_t k, Twips twipsPorPixel);

/// The sample window's outer size: a quarter (small) or half (large) of the
/// screen's height, and as wide as the picture's orientation wants.
Tamano tamanoMuestra(Twips anchoPantalla, Twips altoPantalla, bool horizontal, bool grande);

/// The picture inside a sample window of the size the toolkit applied.
Tamano imagenMuestra(Tamano ventana, bool grande, Twips twipsPorPixel);

} // namespace tes
