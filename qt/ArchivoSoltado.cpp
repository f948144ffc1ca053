// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ArchivoSoltado.h"

#include "qt/RutasEntrada.h"

#include <QMimeData>
#include <QUrl>

namespace tes {

std::string archivoSoltado(const QMimeData* datos)
{
    if (!datos || !datos->hasUrls())
        return {};
    // Each address back to its encoded form, then to the path's bytes: a
    // name that is not UTF-8 keeps its bytes (percent-escaped in the
    // address), which a path made as text would lose.
    for (const QUrl& url : datos->urls()) {
        if (std::string ruta = rutaDeDireccion(url.toEncoded()); !ruta.empty())
            return ruta;
    }
    return {};
}

} // namespace tes
