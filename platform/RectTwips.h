// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Unidades.h"

namespace tes {

/// A control's or a window's place and size, in twips.
struct RectTwips
{
    Twips izquierda = 0;
    Twips arriba = 0;
    Twips ancho = 0;
    Twips alto = 0;
    friend bool operator==(const RectTwips&, const RectTwips&) = default;
};

} // namespace tes
