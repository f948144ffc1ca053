// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tes {

/// The text of a message box made to fit the screen. A message box wraps
/// its text only where there are spaces, so a long path would make it as
/// wide as the path, cut at the screen's edge: runs without spaces get
/// places to break (after each "/", and every few characters in a longer
/// piece), and a line far longer than any box shows keeps its beginning
/// and its end around "…". A text of ordinary words and paths is left as
/// it is.
QString textoCaja(const QString& texto);

} // namespace tes
