// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

namespace tes {

/// Folder of the toolkit's own translations as the system installed them.
QString carpetaTraduccionesToolkit();

/// Makes the toolkit's standard buttons and dialogs (the file dialog, the
/// message boxes' buttons, ...) speak Spanish like the rest of the game, by
/// installing its Spanish catalogue from `carpeta` into the application.
/// Returns false, changing nothing, when the catalogue is missing or cannot
/// be read: the game then goes on with the toolkit's English words.
bool instalaTraducciones(QCoreApplication& aplicacion, const QString& carpeta = carpetaTraduccionesToolkit());

} // namespace tes
