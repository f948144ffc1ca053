// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QMimeData;

namespace tes {

/// The file a drag carries, as a file manager offers it (text/uri-list with
/// file:// addresses): the first local file's full path, as the bytes of
/// its name on disk, or empty when the drag carries no local file (text,
/// web addresses, nothing at all). Reads the drag's data once.
std::string archivoSoltado(const QMimeData* datos);

} // namespace tes
