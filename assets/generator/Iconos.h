// SPDX-License-Identifier: GPL-3.0-or-later
// Window icons and the small pictures of the About box.
#pragma once

#include <QImage>

namespace tes::arte {

// The program's icon: a mosaic puzzle piece, drawn for the given side.
QImage dibujaIcono(int lado);
// The same piece in cool colours, for the About box.
QImage dibujaIconoAcercaImagen(int lado);
// The sample window's icon: a framed little landscape.
QImage dibujaIconoMuestra(int lado);
// The About box window icon: an information sign.
QImage dibujaIconoAcerca(int lado);
// The About box emblem, 80 x 59, opaque.
QImage dibujaMarca();

}  // namespace tes::arte
