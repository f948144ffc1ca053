// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/BMPRapido.h"

#include "platform/ArchivoPropio.h"
#include "platform/Plataforma.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include <cerrno>
#include <sys/uio.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <QHashFunctions>

namespace tes {

namespace {

constexpr int cabeceras = 14 + 40;

/// Rows move in blocks of about 4 MB: few system calls, little memory.
int filasPorBloque(qsizetype fila)
{
    return std::max<int>(1, static_cast<int>((4 << 20) / fila));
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

/// B, G, R, X bytes to opaque 32-bit pixels (the X byte is not alpha).
void a32DesdeBGRX(const unsigned char* o, std::uint32_t* d, int n)
{
    for (int x = 0; x < n; ++x)
        d[x] = 0xFF000000u | (static_cast<std::uint32_t>(o[4 * x + 2]) << 16)
               | (static_cast<std::uint32_t>(o[4 * x + 1]) << 8) | o[4 * x];
}

/// The header fields this reader and writer use.
struct CabeceraBMP
{
    std::uint32_t desplazamiento = 0;
    std::int32_t ancho = 0;
    int alto = 0;
    bool deArriba = false;
    int bits = 0;
};

/// The header of an uncompressed 24- or 32-bit bitmap; nothing for any
/// other file.
std::optional<CabeceraBMP> leeCabecera(QFile& f)
{
    unsigned char cab[cabeceras];
    if (f.read(reinterpret_cast<char*>(cab), cabeceras) != cabeceras || cab[0] != 'B' || cab[1] != 'M')
        return std::nullopt;
    CabeceraBMP c;
    c.desplazamiento = qFromLittleEndian<quint32>(cab + 10);
    c.ancho = static_cast<std::int32_t>(qFromLittleEndian<quint32>(cab + 18));
    const auto altoConSigno = static_cast<std::int32_t>(qFromLittleEndian<quint32>(cab + 22));
    c.bits = qFromLittleEndian<quint16>(cab + 28);
    if (qFromLittleEndian<quint32>(cab + 14) < 40 || qFromLittleEndian<quint16>(cab + 26) != 1
        || (c.bits != 24 && c.bits != 32) || qFromLittleEndian<quint32>(cab + 30) != 0 || c.ancho <= 0
        || altoConSigno == 0 || altoConSigno == INT32_MIN)
        return std::nullopt;
    c.deArriba = altoConSigno < 0;
    c.alto = c.deArriba ? -altoConSigno : altoConSigno;
    return c;
}

qsizetype bytesPorFila(const CabeceraBMP& c)
{
    return (static_cast<qsizetype>(c.ancho) * (c.bits / 8) + 3) & ~qsizetype(3);
}

[[noreturn]] void noSePuedeLeer(const QString& ruta, const QString& causa)
{
    throw ErrorPlataforma(QStringLiteral("No se puede cargar la imagen %1: %2").arg(ruta, causa).toStdString());
}

// Rows handed to the system in one call (within every system's limit).
constexpr int filasPorLlamada = 1024;

/// writev() until every byte of the rows is written.
bool escribeTodo(ArchivoPropio& archivo, std::vector<iovec>& trozos, std::size_t largo)
{
    std::size_t primero = 0;
    while (largo > 0) {
        const ssize_t escritos =
            ::writev(archivo.descriptor(), trozos.data() + primero, static_cast<int>(trozos.size() - primero));
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0) {
            archivo.anotaError(escritos < 0 ? errno : ENOSPC);
            return false;
        }
        largo -= static_cast<std::size_t>(escritos);
        // Skip what went out; a row cut short continues where it stopped.
        auto resto = static_cast<std::size_t>(escritos);
        while (primero < trozos.size() && resto >= trozos[primero].iov_len)
            resto -= trozos[primero++].iov_len;
        if (resto > 0) {
            trozos[primero].iov_base = static_cast<char*>(trozos[primero].iov_base) + resto;
            trozos[primero].iov_len -= resto;
        }
    }
    return true;
}

/// pread() until the whole length is read; false at the end of the file or
/// on an error.
bool leeTodo(int descriptor, unsigned char* destino, std::size_t largo, off_t desde)
{
    while (largo > 0) {
        const ssize_t leidos = ::pread(descriptor, destino, largo, desde);
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos <= 0)
            return false;
        destino += leidos;
        largo -= static_cast<std::size_t>(leidos);
        desde += leidos;
    }
    return true;
}

/// The header of an uncompressed 32-bit bitmap of that size, bottom row first.
void cabeceraBMP32(unsigned char (&cab)[cabeceras], int ancho, int alto)
{
    const qsizetype datos = static_cast<qsizetype>(ancho) * 4 * alto;
    std::memset(cab, 0, sizeof cab);
    cab[0] = 'B';
    cab[1] = 'M';
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(cabeceras + datos), cab + 2);
    qToLittleEndian<quint32>(cabeceras, cab + 10);
    qToLittleEndian<quint32>(40, cab + 14);
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(ancho), cab + 18);
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(alto), cab + 22);  // bottom row first
    qToLittleEndian<quint16>(1, cab + 26);
    qToLittleEndian<quint16>(32, cab + 28);
    qToLittleEndian<quint32>(0, cab + 30);  // uncompressed; the fourth byte is unused
    qToLittleEndian<quint32>(static_cast<std::uint32_t>(datos), cab + 34);
    qToLittleEndian<quint32>(3780, cab + 38);  // 96 dpi
    qToLittleEndian<quint32>(3780, cab + 42);
}

/// pwrite() until every byte is written.
bool escribeTodoEn(ArchivoPropio& archivo, const unsigned char* datos, std::size_t largo, off_t desde)
{
    while (largo > 0) {
        const ssize_t escritos = ::pwrite(archivo.descriptor(), datos, largo, desde);
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0) {
            archivo.anotaError(escritos < 0 ? errno : ENOSPC);
            return false;
        }
        datos += escritos;
        largo -= static_cast<std::size_t>(escritos);
        desde += escritos;
    }
    return true;
}

/// Opens a file the game wrote itself for reading as every other file is
/// opened: never through a link, never waiting on a pipe put at its name,
/// and only when it is a regular file. -1 otherwise.
int abreArchivoPropio(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st{};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// A file of the game's own, opened for reading with abreArchivoPropio.
bool abreLectura(QFile& f, const QString& ruta)
{
    const int fd = abreArchivoPropio(ruta);
    if (fd < 0)
        return false;
    if (!f.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

/// Opens the game's own file at the name for writing and writes the header
/// of an ancho x alto bitmap: an empty text, else the reason (and nothing
/// is left at the name).
QString empiezaBMP32(ArchivoPropio& archivo, int ancho, int alto)
{
    unsigned char cab[cabeceras];
    cabeceraBMP32(cab, ancho, alto);
    if (!archivo.abierto())
        return QString::fromStdString(archivo.causa());
    if (!archivo.escribe(cab, cabeceras)) {
        const QString causa = QString::fromStdString(archivo.causa());
        archivo.descarta();
        return causa;
    }
    return {};
}

} // namespace

QString guardaBMP32(const QImage& imagen, const QRect& rect, const QString& ruta)
{
    if (imagen.format() != QImage::Format_RGB32 && imagen.format() != QImage::Format_ARGB32
        && imagen.format() != QImage::Format_ARGB32_Premultiplied)
        return QStringLiteral("formato de imagen no previsto");
    const QRect r = rect.intersected(imagen.rect());
    if (r.isEmpty())
        return QStringLiteral("no hay imagen que guardar");
    const qsizetype fila = static_cast<qsizetype>(r.width()) * 4;
    const qsizetype datos = fila * r.height();
    // An existing file is written over in place and cut to size at the end:
    // emptying it first, or replacing it by a new one, makes the file system
    // write the old contents out first, which costs more than the writing.
    // A write that fails half way leaves nothing behind.
    ArchivoPropio archivo(QFile::encodeName(ruta).toStdString());
    const auto falla = [&archivo] {
        const QString causa = QString::fromStdString(archivo.causa());
        archivo.descarta();
        return causa;
    };
    if (const QString error = empiezaBMP32(archivo, r.width(), r.height()); !error.isEmpty())
        return error;
    // On a little-endian machine the picture's 32-bit pixels are the file's
    // B, G, R, X bytes: the rows go out from the bottom up, straight from
    // the picture, many rows per system call.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixels are written as they lie in memory");
    std::vector<iovec> filas;
    filas.reserve(std::min(r.height(), filasPorLlamada));
    for (int y = r.bottom(); y >= r.top();) {
        filas.clear();
        std::size_t largo = 0;
        for (; y >= r.top() && static_cast<int>(filas.size()) < filasPorLlamada; --y) {
            filas.push_back({const_cast<uchar*>(imagen.constScanLine(y)) + r.left() * 4, static_cast<std::size_t>(fila)});
            largo += static_cast<std::size_t>(fila);
        }
        if (!escribeTodo(archivo, filas, largo))
            return falla();
    }
    if (!archivo.recorta(cabeceras + datos))
        return falla();
    return {};
}

QString guardaBMP32EnFranjas(
    int ancho, int alto, const QString& ruta,
    const std::function<bool(const std::function<bool(const uchar*, int, int, qsizetype)>& entrega)>& produce)
{
    if (ancho <= 0 || alto <= 0)
        return QStringLiteral("no hay imagen que guardar");
    const qsizetype fila = static_cast<qsizetype>(ancho) * 4;
    const qsizetype datos = fila * alto;
    ArchivoPropio archivo(QFile::encodeName(ruta).toStdString());
    const auto falla = [&archivo] {
        const QString causa = QString::fromStdString(archivo.causa());
        archivo.descarta();
        return causa;
    };
    if (const QString error = empiezaBMP32(archivo, ancho, alto); !error.isEmpty())
        return error;
    // Each band goes to its place in the file (the bottom row comes first
    // there), its rows put in the file's order in one buffer, one call each.
    // What goes out is summed up, band by band, to be checked on reading.
    std::vector<unsigned char> invertida;
    std::vector<std::pair<off_t, std::size_t>> trozos;
    std::vector<std::size_t> sumas;
    bool escrito = true;
    const auto entrega = [&](const uchar* filas, int primera, int n, qsizetype paso) {
        if (primera < 0 || n <= 0 || primera + n > alto)
            return false;
        invertida.resize(static_cast<std::size_t>(fila) * n);
        for (int k = 0; k < n; ++k)
            std::memcpy(invertida.data() + fila * (n - 1 - k), filas + paso * k, static_cast<std::size_t>(fila));
        const off_t desde = cabeceras + static_cast<off_t>(fila) * (alto - primera - n);
        if (!escribeTodoEn(archivo, invertida.data(), invertida.size(), desde)) {
            escrito = false;
            return false;
        }
        trozos.emplace_back(desde, invertida.size());
        sumas.push_back(qHashBits(invertida.data(), invertida.size()));
        return true;
    };
    if (!produce(entrega)) {
        const QString causa = escrito ? QStringLiteral("-") : QString::fromStdString(archivo.causa());
        archivo.descarta();
        return causa;
    }
    std::size_t cubiertos = 0;
    for (const auto& t : trozos)
        cubiertos += t.second;
    if (cubiertos != static_cast<std::size_t>(datos)) {
        archivo.descarta();
        return QStringLiteral("-");
    }
    if (!archivo.recorta(cabeceras + datos))
        return falla();
    // Read back through a descriptor of its own, as a later load would.
    QFile f;
    if (!abreLectura(f, ruta))
        return QStringLiteral("no se puede volver a leer el archivo");
    std::vector<unsigned char> leido;
    for (std::size_t i = 0; i < trozos.size(); ++i) {
        leido.resize(trozos[i].second);
        if (!leeTodo(f.handle(), leido.data(), leido.size(), trozos[i].first)
            || qHashBits(leido.data(), leido.size()) != sumas[i])
            return QStringLiteral("el archivo escrito no coincide con la foto");
    }
    return {};
}

bool mismoBMP32(const QString& ruta, const QImage& imagen, const QRect& rect)
{
    if (imagen.format() != QImage::Format_RGB32 || rect.isEmpty() || !imagen.rect().contains(rect))
        return false;
    QFile f;
    if (!abreLectura(f, ruta))
        return false;
    const auto c = leeCabecera(f);
    if (!c || c->bits != 32 || c->ancho != rect.width() || c->alto != rect.height())
        return false;
    const qsizetype fila = bytesPorFila(*c);
    if (f.size() < static_cast<qint64>(c->desplazamiento) + fila * c->alto)
        return false;
    // Two halves of the rows side by side, each reading its own part of the
    // file: the comparison is as fast as memory allows.
    std::atomic<bool> iguales{true};
    const int descriptor = f.handle();
    const auto compara = [&](int desde, int hasta) {
        const int filasBloque = std::max(1, static_cast<int>((1 << 20) / fila));  // stays in the cache
        std::vector<unsigned char> bloque(static_cast<std::size_t>(fila) * filasBloque);
        for (int leidas = desde; leidas < hasta && iguales.load(std::memory_order_relaxed); leidas += filasBloque) {
            const int n = std::min(filasBloque, hasta - leidas);
            if (!leeTodo(descriptor, bloque.data(), static_cast<std::size_t>(fila) * n,
                         static_cast<off_t>(c->desplazamiento) + static_cast<off_t>(fila) * leidas)) {
                iguales = false;
                return;
            }
            for (int k = 0; k < n; ++k) {
                const int y = rect.top() + (c->deArriba ? leidas + k : c->alto - 1 - (leidas + k));
                if (std::memcmp(bloque.data() + fila * k, imagen.constScanLine(y) + rect.left() * 4,
                                static_cast<std::size_t>(fila))
                    != 0) {
                    iguales = false;
                    return;
                }
            }
        }
    };
    const int mitad = c->alto / 2;
    if (mitad < 64) {
        compara(0, c->alto);
        return iguales;
    }
    try {
        std::thread ayudante(compara, 0, mitad);
        compara(mitad, c->alto);
        ayudante.join();
    } catch (const std::system_error&) {
        compara(0, c->alto);  // no thread to spare
    }
    return iguales;
}

std::optional<QImage> leeBMP(const QString& ruta, long long maximoPixeles)
{
    QFile f;
    if (!abreLectura(f, ruta))
        return std::nullopt;
    const auto c = leeCabecera(f);
    if (!c)
        return std::nullopt;
    if (static_cast<long long>(c->ancho) * c->alto > maximoPixeles)
        throw ErrorPlataforma(QStringLiteral("La imagen es demasiado grande (%1 × %2 puntos): %3")
                                  .arg(c->ancho)
                                  .arg(c->alto)
                                  .arg(ruta)
                                  .toStdString());
    const qsizetype fila = bytesPorFila(*c);
    if (f.size() < static_cast<qint64>(c->desplazamiento) + fila * c->alto)
        noSePuedeLeer(ruta, QStringLiteral("el archivo está incompleto"));
    QImage imagen(c->ancho, c->alto, QImage::Format_RGB32);
    if (imagen.isNull())
        throw ErrorPlataforma(
            QStringLiteral("No hay memoria suficiente para cargar la imagen %1").arg(ruta).toStdString());
    if (!f.seek(c->desplazamiento))
        noSePuedeLeer(ruta, QStringLiteral("no se puede leer el archivo"));
    const int filasBloque = filasPorBloque(fila);
    std::vector<unsigned char> bloque(static_cast<std::size_t>(fila) * filasBloque);
    for (int leidas = 0; leidas < c->alto; leidas += filasBloque) {
        const int n = std::min(filasBloque, c->alto - leidas);
        if (f.read(reinterpret_cast<char*>(bloque.data()), fila * n) != fila * n)
            noSePuedeLeer(ruta, QStringLiteral("no se puede leer el archivo"));
        for (int k = 0; k < n; ++k) {
            const int y = c->deArriba ? leidas + k : c->alto - 1 - (leidas + k);
            auto* destino = reinterpret_cast<std::uint32_t*>(imagen.scanLine(y));
            const unsigned char* origen = bloque.data() + fila * k;
            if (c->bits == 32)
                a32DesdeBGRX(origen, destino, c->ancho);
            else
                a32(origen, destino, c->ancho);
        }
    }
    return imagen;
}

} // namespace tes
