// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Recuadro.h"

#include <optional>

namespace tes {

/// The first place of the sample window, of the given outer size: beside
/// the main window (right of it, left of it, below it, above it, the first
/// that fits), wholly on the screen and clear of the main window. When no
/// side has room, or the main window is not on the screen yet, the screen's
/// top right corner, clear of the main window's menus at its left.
Recuadro primerSitioMuestra(Twips anchoPantalla, Twips altoPantalla, const std::optional<Recuadro>& principal,
                            Twips ancho, Twips alto);

/// A window that has grown: moved back onto the screen only as far as needed
/// across each edge it crosses, left where it is otherwise.
Recuadro vuelveAPantalla(Twips anchoPantalla, Twips altoPantalla, Recuadro r);

} // namespace tes
