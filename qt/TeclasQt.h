// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Teclado.h"

#include <Qt>

namespace tes {

/// A key of the toolkit as the board knows it. With Ctrl, Alt or the
/// system key held it is Otra: such keys belong to the menus.
Tecla teclaDe(int tecla, Qt::KeyboardModifiers modificadores);

} // namespace tes
