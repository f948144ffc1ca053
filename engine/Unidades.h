// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace tes {

/// Positions and sizes are twips (1/1440 inch), passed as single precision.
using Twips = float;

/// A place or size in twips as the toolkit applies it: the nearest whole
/// pixel. Every value the game reads back from a control is one of these.
inline Twips aPixelEntero(Twips v, Twips twipsPorPixel)
{
    return static_cast<Twips>(std::lround(v / twipsPorPixel)) * twipsPorPixel;
}

/// A size in twips rounded up to whole pixels.
inline Twips aPixelEnteroArriba(Twips v, Twips twipsPorPixel)
{
    return static_cast<Twips>(std::ceil(v / twipsPorPixel)) * twipsPorPixel;
}

} // namespace tes
