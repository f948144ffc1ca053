// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tes {

/// A system error number in the game's own Spanish words, never the C
/// library's English text: "no existe", "permiso denegado", ... An
/// unlisted number reads "error del sistema número N".
std::string describeErrorSistema(int numero);

} // namespace tes
