// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ArchivoSoltado.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tes {

QString archivoSoltado(const QMimeData* datos)
{
    if (!datos || !datos->hasUrls())
        return {};
    for (const QUrl& url : datos->urls()) {
        if (url.isLocalFile()) {
            const QString ruta = url.toLocalFile();
            if (!ruta.isEmpty())
                return QFileInfo(ruta).absoluteFilePath();
        }
    }
    return {};
}

} // namespace tes
