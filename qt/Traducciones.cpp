// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tes {

QString carpetaTraduccionesToolkit()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool instalaTraducciones(QCoreApplication& aplicacion, const QString& carpeta)
{
    // Always Spanish, whatever the system's language: every text of the
    // game is Spanish and the toolkit's words must match them.
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QStringLiteral("qtbase_es"), carpeta) || !QCoreApplication::installTranslator(traductor)) {
        delete traductor;
        return false;
    }
    return true;
}

} // namespace tes
