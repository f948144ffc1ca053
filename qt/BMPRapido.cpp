// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/BMPRapido.h"

#include "app/plataforma/Plataforma.h"

#include <QFile>
#include <QSaveFile>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tes {

namespace {

void pon16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void pon32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr int cabeceras = 14 + 40;

} // namespace

QString guardaBMP24(const QImage& imagen, const QRect& rect, const QString& ruta)
{
    if (imagen.format() != QImage::Format_RGB32 && imagen.format() != QImage::Format_ARGB32
        && imagen.format() != QImage::Format_ARGB32_Premultiplied)
        return QStringLiteral("formato de imagen no previsto");
    const QRect r = rect.intersected(imagen.rect());
    if (r.isEmpty())
        return QStringLiteral("no hay imagen que guardar");
    const qsizetype fila = (static_cast<qsizetype>(r.width()) * 3 + 3) & ~qsizetype(3);
    const qsizetype datos = fila * r.height();
    unsigned char cab[cabeceras] = {};
    cab[0] = 'B';
    cab[1] = 'M';
    pon32(cab + 2, static_cast<std::uint32_t>(cabeceras + datos));
    pon32(cab + 10, cabeceras);
    pon32(cab + 14, 40);
    pon32(cab + 18, static_cast<std::uint32_t>(r.width()));
    pon32(cab + 22, static_cast<std::uint32_t>(r.height()));  // bottom-up
    pon16(cab + 26, 1);
    pon16(cab + 28, 24);
    pon32(cab + 30, 0);  // uncompressed
    pon32(cab + 34, static_cast<std::uint32_t>(datos));
    pon32(cab + 38, 3780);  // 96 dpi
    pon32(cab + 42, 3780);

    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("no se puede escribir el archivo");
    if (f.write(reinterpret_cast<const char*>(cab), cabeceras) != cabeceras)
        return QStringLiteral("no se puede escribir el archivo");
    // Rows go out in blocks of about 4 MB: few system calls, little memory.
    const int filasBloque = std::max<int>(1, static_cast<int>((4 << 20) / fila));
    std::vector<unsigned char> bloque(static_cast<std::size_t>(fila) * filasBloque, 0);
    for (int y0 = r.bottom(); y0 >= r.top(); y0 -= filasBloque) {
        const int n = std::min(filasBloque, y0 - r.top() + 1);
        for (int k = 0; k < n; ++k) {
            const auto* origen = reinterpret_cast<const unsigned char*>(imagen.constScanLine(y0 - k)) + 4 * r.left();
            unsigned char* destino = bloque.data() + static_cast<std::size_t>(fila) * k;
            // 32-bit pixels are B, G, R, X in memory: keep the first three.
            for (int x = 0; x < r.width(); ++x) {
                destino[3 * x] = origen[4 * x];
                destino[3 * x + 1] = origen[4 * x + 1];
                destino[3 * x + 2] = origen[4 * x + 2];
            }
        }
        const qint64 largo = fila * n;
        if (f.write(reinterpret_cast<const char*>(bloque.data()), largo) != largo)
            return QStringLiteral("no se puede escribir el archivo");
    }
    if (!f.flush())
        return QStringLiteral("no se puede escribir el archivo");
    return {};
}

std::optional<QImage> leeBMP24(const QString& ruta, long long maximoPixeles)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    unsigned char cab[cabeceras];
    if (f.read(reinterpret_cast<char*>(cab), cabeceras) != cabeceras || cab[0] != 'B' || cab[1] != 'M')
        return std::nullopt;
    const std::uint32_t desplazamiento = le32(cab + 10);
    const std::uint32_t tamCabecera = le32(cab + 14);
    const auto ancho = static_cast<std::int32_t>(le32(cab + 18));
    const auto altoConSigno = static_cast<std::int32_t>(le32(cab + 22));
    if (tamCabecera < 40 || le16(cab + 26) != 1 || le16(cab + 28) != 24 || le32(cab + 30) != 0 || ancho <= 0
        || altoConSigno == 0 || altoConSigno == INT32_MIN)
        return std::nullopt;
    const bool deArriba = altoConSigno < 0;
    const int alto = deArriba ? -altoConSigno : altoConSigno;
    const QString nombre = ruta;
    if (static_cast<long long>(ancho) * alto > maximoPixeles)
        throw ErrorPlataforma(QStringLiteral("La imagen es demasiado grande (%1 × %2 puntos): %3")
                                  .arg(ancho)
                                  .arg(alto)
                                  .arg(nombre)
                                  .toStdString());
    const qsizetype fila = (static_cast<qsizetype>(ancho) * 3 + 3) & ~qsizetype(3);
    if (f.size() < static_cast<qint64>(desplazamiento) + fila * alto)
        throw ErrorPlataforma(
            QStringLiteral("No se puede cargar la imagen %1: el archivo está incompleto").arg(nombre).toStdString());
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    if (imagen.isNull())
        throw ErrorPlataforma(
            QStringLiteral("No hay memoria suficiente para cargar la imagen %1").arg(nombre).toStdString());
    if (!f.seek(desplazamiento))
        throw ErrorPlataforma(
            QStringLiteral("No se puede cargar la imagen %1: no se puede leer el archivo").arg(nombre).toStdString());
    const int filasBloque = std::max<int>(1, static_cast<int>((4 << 20) / fila));
    std::vector<unsigned char> bloque(static_cast<std::size_t>(fila) * filasBloque);
    for (int leidas = 0; leidas < alto; leidas += filasBloque) {
        const int n = std::min(filasBloque, alto - leidas);
        const qint64 largo = fila * n;
        if (f.read(reinterpret_cast<char*>(bloque.data()), largo) != largo)
            throw ErrorPlataforma(QStringLiteral("No se puede cargar la imagen %1: no se puede leer el archivo")
                                      .arg(nombre)
                                      .toStdString());
        for (int k = 0; k < n; ++k) {
            const int y = deArriba ? leidas + k : alto - 1 - (leidas + k);
            const unsigned char* origen = bloque.data() + static_cast<std::size_t>(fila) * k;
            auto* destino = reinterpret_cast<QRgb*>(imagen.scanLine(y));
            for (int x = 0; x < ancho; ++x)
                destino[x] = 0xFF000000u | (static_cast<QRgb>(origen[3 * x + 2]) << 16)
                             | (static_cast<QRgb>(origen[3 * x + 1]) << 8) | origen[3 * x];
        }
    }
    return imagen;
}

} // namespace tes
