// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"
#include "platform/Lienzo.h"
#include "platform/Ventana.h"

#include <cstdint>

namespace tes {

/// Who took a simulated press.
enum class DestinoPulsacion {
    Imagen,     // an image's click handler ran
    Lienzo,     // a board canvas took it
    Ventana,    // it fell through to the window surface's handler
    Nadie,      // nothing under the point wants it
    Bloqueada,  // the window takes no input now (hidden, minimised, modal elsewhere)
};

/// A button pressed and released at (x, y), twips in a window's inner
/// area, hit-tested as the real window system does: the topmost visible
/// canvas, or image with a click handler, under the point takes it (any
/// button); images without a handler and labels let it through; if nothing
/// takes it, the window's surface handler does.
DestinoPulsacion pulsa(Ventana& ventana, Twips x, Twips y, std::int16_t boton = BotonIzquierdo,
                       std::int16_t shift = 0);

/// A button pressed and released at `punto` (twips inside the canvas): a
/// visible canvas on a window that takes input takes any press inside it.
DestinoPulsacion pulsa(Lienzo& lienzo, Punto punto, std::int16_t boton = BotonIzquierdo, std::int16_t shift = 0);

} // namespace tes
