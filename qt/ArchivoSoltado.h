// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

namespace tes {

/// The file a drag carries, as a file manager offers it (text/uri-list with
/// file:// addresses): the first local file's full path, or empty when the
/// drag carries no local file (text, web addresses, nothing at all).
QString archivoSoltado(const QMimeData* datos);

} // namespace tes
