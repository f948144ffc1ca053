// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/BMPRapido.h"

#include "app/plataforma/Plataforma.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace tes {

namespace {

constexpr int cabeceras = 14 + 40;

/// Rows move in blocks of about 4 MB: few system calls, little memory.
int filasPorBloque(qsizetype fila)
{
    return std::max<int>(1, static_cast<int>((4 << 20) / fila));
}

/// 32-bit pixels (B, G, R, X in memory) to packed B, G, R; four at a time
/// as three words on a little-endian machine.
void a24(const std::uint32_t* o, unsigned char* d, int n)
{
    int x = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    for (; x + 4 <= n; x += 4) {
        const std::uint32_t p0 = o[x], p1 = o[x + 1], p2 = o[x + 2], p3 = o[x + 3];
        const std::uint32_t w[3] = {(p0 & 0xFFFFFFu) | (p1 << 24), ((p1 >> 8) & 0xFFFFu) | (p2 << 16),
                                    ((p2 >> 16) & 0xFFu) | (p3 << 8)};
        std::memcpy(d + 3 * x, w, sizeof w);
    }
#endif
    for (; x < n; ++x) {
        d[3 * x] = static_cast<unsigned char>(o[x] & 0xFF);
        d[3 * x + 1] = static_cast<unsigned char>((o[x] >> 8) & 0xFF);
        d[3 * x + 2] = static_cast<unsigned char>((o[x] >> 16) & 0xFF);
    }
}

/// Packed B, G, R to opaque 32-bit pixels.
void a32(const unsigned char* o, std::uint32_t* d, int n)
{
    int x = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    for (; x + 4 <= n; x += 4) {
        std::uint32_t w[3];
        std::memcpy(w, o + 3 * x, sizeof w);
        d[x] = 0xFF000000u | (w[0] & 0xFFFFFFu);
        d[x + 1] = 0xFF000000u | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
        d[x + 2] = 0xFF000000u | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
        d[x + 3] = 0xFF000000u | (w[2] >> 8);
    }
#endif
    for (; x < n; ++x)
        d[x] = 0xFF000000u | (static_cast<std::uint32_t>(o[3 * x + 2]) << 16)
               | (static_cast<std::uint32_t>(o[3 * x + 1]) << 8) | o[3 * x];
}

/// Runs f(desde, hasta) over rows [0, n): half on a helper thread when the
/// block is big enough to be worth it.
template <class F>
void enDosMitades(int n, F f)
{
    if (n < 64) {
        f(0, n);
        return;
    }
    std::thread ayudante([&] { f(0, n / 2); });
    f(n / 2, n);
    ayudante.join();
}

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
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(cabeceras + datos), cab + 2);
    qToLittleEndian<quint32>(cabeceras, cab + 10);
    qToLittleEndian<quint32>(40, cab + 14);
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(r.width()), cab + 18);
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(r.height()), cab + 22);  // bottom-up
    qToLittleEndian<quint16>(1, cab + 26);
    qToLittleEndian<quint16>(24, cab + 28);
    qToLittleEndian<quint32>(0, cab + 30);  // uncompressed
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(datos), cab + 34);
    qToLittleEndian<quint32>(3780, cab + 38);  // 96 dpi
    qToLittleEndian<quint32>(3780, cab + 42);

    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("no se puede escribir el archivo");
    if (f.write(reinterpret_cast<const char*>(cab), cabeceras) != cabeceras)
        return QStringLiteral("no se puede escribir el archivo");
    const int filasBloque = filasPorBloque(fila);
    std::vector<unsigned char> bloque(static_cast<std::size_t>(fila) * filasBloque, 0);
    for (int y0 = r.bottom(); y0 >= r.top(); y0 -= filasBloque) {
        const int n = std::min(filasBloque, y0 - r.top() + 1);
        enDosMitades(n, [&](int desde, int hasta) {
            for (int k = desde; k < hasta; ++k)
                a24(reinterpret_cast<const std::uint32_t*>(imagen.constScanLine(y0 - k)) + r.left(),
                    bloque.data() + static_cast<std::size_t>(fila) * k, r.width());
        });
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
    const std::uint32_t desplazamiento = qFromLittleEndian<quint32>(cab + 10);
    const std::uint32_t tamCabecera = qFromLittleEndian<quint32>(cab + 14);
    const auto ancho = static_cast<std::int32_t>(qFromLittleEndian<quint32>(cab + 18));
    const auto altoConSigno = static_cast<std::int32_t>(qFromLittleEndian<quint32>(cab + 22));
    if (tamCabecera < 40 || qFromLittleEndian<quint16>(cab + 26) != 1 || qFromLittleEndian<quint16>(cab + 28) != 24
        || qFromLittleEndian<quint32>(cab + 30) != 0 || ancho <= 0 || altoConSigno == 0 || altoConSigno == INT32_MIN)
        return std::nullopt;
    const bool deArriba = altoConSigno < 0;
    const int alto = deArriba ? -altoConSigno : altoConSigno;
    if (static_cast<long long>(ancho) * alto > maximoPixeles)
        throw ErrorPlataforma(QStringLiteral("La imagen es demasiado grande (%1 × %2 puntos): %3")
                                  .arg(ancho)
                                  .arg(alto)
                                  .arg(ruta)
                                  .toStdString());
    const qsizetype fila = (static_cast<qsizetype>(ancho) * 3 + 3) & ~qsizetype(3);
    if (f.size() < static_cast<qint64>(desplazamiento) + fila * alto)
        throw ErrorPlataforma(
            QStringLiteral("No se puede cargar la imagen %1: el archivo está incompleto").arg(ruta).toStdString());
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    if (imagen.isNull())
        throw ErrorPlataforma(
            QStringLiteral("No hay memoria suficiente para cargar la imagen %1").arg(ruta).toStdString());
    if (!f.seek(desplazamiento))
        throw ErrorPlataforma(
            QStringLiteral("No se puede cargar la imagen %1: no se puede leer el archivo").arg(ruta).toStdString());
    const int filasBloque = filasPorBloque(fila);
    std::vector<unsigned char> bloque(static_cast<std::size_t>(fila) * filasBloque);
    uchar* base = imagen.bits();  // detached once, outside the threads
    const qsizetype paso = imagen.bytesPerLine();
    for (int leidas = 0; leidas < alto; leidas += filasBloque) {
        const int n = std::min(filasBloque, alto - leidas);
        const qint64 largo = fila * n;
        if (f.read(reinterpret_cast<char*>(bloque.data()), largo) != largo)
            throw ErrorPlataforma(QStringLiteral("No se puede cargar la imagen %1: no se puede leer el archivo")
                                      .arg(ruta)
                                      .toStdString());
        enDosMitades(n, [&](int desde, int hasta) {
            for (int k = desde; k < hasta; ++k) {
                const int y = deArriba ? leidas + k : alto - 1 - (leidas + k);
                a32(bloque.data() + static_cast<std::size_t>(fila) * k,
                    reinterpret_cast<std::uint32_t*>(base + paso * y), ancho);
            }
        });
    }
    return imagen;
}

} // namespace tes
