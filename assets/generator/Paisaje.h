// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in picture: a painted valley landscape, 1024 x 768.
#pragma once

#include <QImage>

namespace tes::arte {

QImage dibujaPaisaje();

}  // namespace tes::arte
