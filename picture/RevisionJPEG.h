// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tes {

/// Looks at a file before it is decoded as a JPEG: it must exist, be a
/// readable file (not a folder), hold a JPEG's signature and end with its
/// end marker (a truncated copy does not). Returns "" when it looks whole,
/// else a Spanish description of what is wrong, ready for the player.
std::string revisaJPEG(const std::string& ruta);

} // namespace tes
