// SPDX-License-Identifier: GPL-3.0-or-later
// The four smiling faces of the flash over a piece that comes home:
// 32 x 32, transparent background, drawn pixel by pixel in a 16-colour palette.
#pragma once

#include <QImage>

namespace tes::arte {

// 0 straight mouth, 1 closed smile, 2 open red smile, 3 the same with a nose.
QImage dibujaCara(int numero);

}  // namespace tes::arte
