// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/RutasEntrada.h"

#include "platform/Carpetas.h"

#include <QUrl>

#include <cstring>

namespace tes {

namespace {

bool esDireccion(const QByteArray& texto)
{
    return texto.left(5).toLower() == "file:";
}

} // namespace

std::string rutaDeDireccion(const QByteArray& direccion)
{
    if (!esDireccion(direccion))
        return {};
    // Raw bytes above ASCII escaped first, escapes already there kept: the
    // address is then read as the toolkit reads any, and its path taken
    // back to bytes without passing through text.
    QByteArray escapada;
    for (const char c : direccion) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F)
            escapada += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
        else
            escapada += c;
    }
    const QUrl url = QUrl::fromEncoded(escapada);
    if (!url.isValid() || !url.isLocalFile())
        return {};
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return {};
    const QByteArray ruta = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!ruta.startsWith('/') || ruta.contains('\0'))
        return {};
    return ruta.toStdString();
}

std::string fotoDeArgumentos(int argc, const char* const* argv)
{
    bool opciones = true;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!a || !*a)
            continue;
        if (opciones && std::strcmp(a, "--") == 0) {
            opciones = false;
            continue;
        }
        if (opciones && a[0] == '-')
            continue;
        const QByteArray bytes(a);
        // An address only where a name could not be one: a file named
        // "file:x" in the current folder is given as "./file:x".
        if (const std::string ruta = rutaDeDireccion(bytes); !ruta.empty())
            return normaliza(ruta);
        if (esDireccion(bytes))
            continue;  // an address of another machine, or none at all
        return normaliza(bytes.toStdString());
    }
    return {};
}

} // namespace tes
