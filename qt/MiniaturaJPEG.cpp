// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/MiniaturaJPEG.h"

#include "qt/ArchivosDibujo.h"
#include "qt/DecodificaJPEG.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/UnidadesQt.h"
#include "platform/Disco.h"
#include "platform/RevisionJPEG.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <zlib.h>

namespace tes {

namespace {

// --- The photo's markers --------------------------------------------------

unsigned leeDos(const unsigned char* p, bool intel)
{
    return intel ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
}

std::uint32_t leeCuatro(const unsigned char* p, bool intel)
{
    return intel ? (std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
                    | (std::uint32_t(p[3]) << 24))
                 : ((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
                    | std::uint32_t(p[3]));
}

/// A whole number of an IFD entry (type SHORT or LONG, one value); nothing
/// for any other type.
std::optional<std::uint32_t> valorEntero(const unsigned char* entrada, bool intel)
{
    const unsigned tipo = leeDos(entrada + 2, intel);
    if (leeCuatro(entrada + 4, intel) != 1)
        return std::nullopt;
    if (tipo == 3)
        return leeDos(entrada + 8, intel);
    if (tipo == 4)
        return leeCuatro(entrada + 8, intel);
    return std::nullopt;
}

/// The thumbnail in an EXIF block (what follows "Exif\0\0"): the second
/// IFD's JPEGInterchangeFormat and JPEGInterchangeFormatLength, offsets
/// from the block's start. `base` is where the block starts in the file.
void leeMiniaturaExif(const unsigned char* t, std::size_t n, std::size_t base, CabeceraJPEG& cabecera)
{
    if (n < 8)
        return;
    bool intel;
    if (t[0] == 'I' && t[1] == 'I')
        intel = true;
    else if (t[0] == 'M' && t[1] == 'M')
        intel = false;
    else
        return;
    if (leeDos(t + 2, intel) != 42)
        return;
    // The first IFD (the picture's), only to find where the second starts.
    const std::uint64_t primera = leeCuatro(t + 4, intel);
    if (primera < 8 || primera + 2 > n)
        return;
    const std::uint64_t entradas = leeDos(t + primera, intel);
    const std::uint64_t finPrimera = primera + 2 + 12 * entradas;
    if (finPrimera + 4 > n)
        return;
    const std::uint64_t segunda = leeCuatro(t + finPrimera, intel);
    if (segunda < 8 || segunda == primera || segunda + 2 > n)
        return;
    const std::uint64_t cuantas = leeDos(t + segunda, intel);
    if (segunda + 2 + 12 * cuantas > n)
        return;
    std::uint64_t inicio = 0;
    std::uint64_t largo = 0;
    for (std::uint64_t k = 0; k < cuantas; ++k) {
        const unsigned char* e = t + segunda + 2 + 12 * k;
        const unsigned etiqueta = leeDos(e, intel);
        if (etiqueta == 0x0201)
            inicio = valorEntero(e, intel).value_or(0);
        else if (etiqueta == 0x0202)
            largo = valorEntero(e, intel).value_or(0);
    }
    if (inicio < 8 || largo < 4 || inicio + largo > n)
        return;
    if (t[inicio] != 0xFF || t[inicio + 1] != 0xD8)
        return;
    cabecera.inicioMiniatura = base + static_cast<std::size_t>(inicio);
    cabecera.largoMiniatura = static_cast<std::size_t>(largo);
}

// --- Sizes and proportions ------------------------------------------------

/// Whether a small picture shows the proportions of `foto`: brought to the
/// small picture's longer side, each side of the photo lies within a pixel
/// of the small picture's (whatever way its maker rounded).
bool mismasProporciones(QSize pequena, QSize foto)
{
    if (pequena.isEmpty() || foto.isEmpty())
        return false;
    const double f = static_cast<double>(std::max(pequena.width(), pequena.height()))
                     / std::max(foto.width(), foto.height());
    return std::abs(foto.width() * f - pequena.width()) <= 1.0 && std::abs(foto.height() * f - pequena.height()) <= 1.0;
}

int ladoMayor(QSize s)
{
    return std::max(s.width(), s.height());
}

void vigila(const std::atomic<bool>* abandono)
{
    if (abandono && abandono->load(std::memory_order_relaxed))
        throw DecodificacionAbandonada();
}

// --- The photo's first bytes ----------------------------------------------

/// The photo's markers up to its first scan, with the bytes they take.
struct FotoLeida
{
    CabeceraJPEG cabecera;
    QImageIOHandler::Transformations orientacion = QImageIOHandler::TransformationNone;
    std::int64_t modificado = 0;
    std::string bytes;
};

/// First read of a photo's markers; grown while they go on.
constexpr std::size_t cabezaInicial = std::size_t(256) << 10;

/// Opens the photo as its decode does (a link followed, without waiting,
/// a regular file only) and reads on until its first scan. Nothing for a
/// file that is not a regular file with a JPEG's signature, or whose
/// markers cannot be read this way: its decode says what is wrong.
std::optional<FotoLeida> leeFoto(const std::string& ruta)
{
    const ArchivoAbierto archivo = ArchivoAbierto::paraLeer(ruta, true);
    EstadoEntrada estado;
    if (!archivo.abierto() || archivo.estado(estado) != 0 || estado.tipo != TipoEntrada::Corriente
        || estado.tamano < 4)
        return std::nullopt;
    FotoLeida foto;
    foto.modificado = estado.modificado;
    const std::size_t tope = static_cast<std::size_t>(std::min<std::uint64_t>(estado.tamano, maximoBytesJPEG));
    std::size_t quiero = std::min(tope, cabezaInicial);
    for (;;) {
        const std::size_t antes = foto.bytes.size();
        foto.bytes.resize(quiero);
        std::size_t leidos = 0;
        if (archivo.leeEn(reinterpret_cast<std::uint8_t*>(foto.bytes.data()) + antes, quiero - antes, antes, leidos)
            != 0)
            return std::nullopt;
        foto.bytes.resize(antes + leidos);
        const auto* d = reinterpret_cast<const unsigned char*>(foto.bytes.data());
        if (foto.bytes.size() < 3 || d[0] != 0xFF || d[1] != 0xD8 || d[2] != 0xFF)
            return std::nullopt;
        switch (leeCabeceraJPEG(d, foto.bytes.size(), foto.cabecera)) {
        case LecturaCabecera::Completa: {
            // The orientation as the toolkit reads it, as for the whole
            // picture: from the markers alone.
            QByteArray marcas = QByteArray::fromRawData(foto.bytes.data(), static_cast<qsizetype>(foto.cabecera.largo));
            QBuffer buffer(&marcas);
            buffer.open(QIODevice::ReadOnly);
            QImageReader lector(&buffer, "jpeg");
            lector.setAutoTransform(true);
            foto.orientacion = lector.transformation();
            return foto;
        }
        case LecturaCabecera::NoValida: return std::nullopt;
        case LecturaCabecera::FaltanDatos: break;
        }
        if (leidos < quiero - antes || quiero >= tope)
            return std::nullopt;
        quiero = std::min(tope, quiero * 4);
    }
}

// --- The desktop's thumbnail cache ------------------------------------------

/// The cache's folders, smallest first, with the longer side their
/// pictures have at most.
struct CarpetaMiniaturas
{
    const char* nombre;
    int lado;
};
constexpr CarpetaMiniaturas carpetasMiniaturas[] = {
    {"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

/// Largest cache entry read: a picture of 1024 pixels a side is far less.
constexpr std::uint64_t maximoBytesEntrada = std::uint64_t(8) << 20;

QString carpetaCache()
{
    // An unset, empty or relative XDG_CACHE_HOME means the default.
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.cache");
}

// --- A cache entry's chunks -------------------------------------------------
//
// The toolkit's PNG reader takes in every text chunk of a file, inflating
// the compressed ones whole: an entry of a few hundred kilobytes could ask
// for gigabytes. An entry is a shortcut, so its chunks are walked here
// first: the two keys it must carry are read with a small bound on any
// text, an entry with too many texts or a longer one is given up (the
// photo is decoded instead), and the reader only ever sees the picture's
// own chunks.

/// Text chunks an entry may have: a thumbnailer writes half a dozen.
constexpr int maximoTextosEntrada = 32;
/// Longest text of an entry, inflated: a URI of the longest path is less.
constexpr qsizetype maximoTextoEntrada = qsizetype(16) << 10;

std::uint32_t leeCuatroBE(const char* p)
{
    return leeCuatro(reinterpret_cast<const unsigned char*>(p), false);
}

/// A zlib stream inflated, at most `maximo` bytes of it: nothing when it
/// is longer or broken. The work is bounded by the output, not the input.
std::optional<QByteArray> inflaAcotado(const char* datos, qsizetype largo, qsizetype maximo)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray salida(maximo + 1, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos));
    z.avail_in = static_cast<uInt>(largo);
    z.next_out = reinterpret_cast<Bytef*>(salida.data());
    z.avail_out = static_cast<uInt>(salida.size());
    const int r = inflate(&z, Z_FINISH);
    const qsizetype hechos = salida.size() - static_cast<qsizetype>(z.avail_out);
    inflateEnd(&z);
    if (r != Z_STREAM_END || hechos > maximo)
        return std::nullopt;
    salida.truncate(hechos);
    return salida;
}

/// One text chunk's key and text (tEXt, zTXt or iTXt); nothing when it is
/// malformed or its text is over the bound.
std::optional<std::pair<QByteArray, QByteArray>> leeTexto(const QByteArray& tipo, const char* d, qsizetype n)
{
    const char* fin = d + n;
    const char* finClave = static_cast<const char*>(std::memchr(d, 0, static_cast<std::size_t>(n)));
    if (!finClave || finClave == d || finClave - d > 79)
        return std::nullopt;
    QByteArray clave(d, finClave - d);
    const char* p = finClave + 1;
    bool comprimido = false;
    if (tipo == "zTXt") {
        if (p >= fin || *p != 0)
            return std::nullopt;
        ++p;
        comprimido = true;
    } else if (tipo == "iTXt") {
        if (fin - p < 2 || (p[0] != 0 && p[0] != 1) || p[1] != 0)
            return std::nullopt;
        comprimido = p[0] == 1;
        p += 2;
        // The language tag and the translated key, each ended by a zero.
        for (int k = 0; k < 2; ++k) {
            const char* cero = static_cast<const char*>(std::memchr(p, 0, static_cast<std::size_t>(fin - p)));
            if (!cero)
                return std::nullopt;
            p = cero + 1;
        }
    }
    if (!comprimido) {
        if (fin - p > maximoTextoEntrada)
            return std::nullopt;
        return std::make_pair(std::move(clave), QByteArray(p, fin - p));
    }
    std::optional<QByteArray> texto = inflaAcotado(p, fin - p, maximoTextoEntrada);
    if (!texto)
        return std::nullopt;
    return std::make_pair(std::move(clave), std::move(*texto));
}

/// What the walk over an entry's chunks finds.
struct ChunksEntrada
{
    QSize tamano;  // from its header
    std::optional<QByteArray> uri;
    std::optional<QByteArray> mtime;
    QByteArray sinTextos;  // the same PNG without its text chunks
};

/// Walks a PNG's chunks up to its end; nothing when the bytes are not a
/// PNG's chunks, or its texts are over the bounds.
std::optional<ChunksEntrada> recorreEntrada(const QByteArray& bytes)
{
    static constexpr char firma[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || std::memcmp(bytes.constData(), firma, 8) != 0)
        return std::nullopt;
    ChunksEntrada e;
    e.sinTextos.reserve(bytes.size());
    e.sinTextos.append(bytes.constData(), 8);
    int textos = 0;
    for (qsizetype i = 8;;) {
        if (bytes.size() - i < 12)
            return std::nullopt;
        const char* p = bytes.constData() + i;
        const std::uint32_t largo = leeCuatroBE(p);
        if (largo > static_cast<std::uint64_t>(bytes.size() - i - 12))
            return std::nullopt;
        const QByteArray tipo(p + 4, 4);
        const char* datos = p + 8;
        if (i == 8) {
            if (tipo != "IHDR" || largo != 13)
                return std::nullopt;
            e.tamano = QSize(static_cast<int>(std::min<std::uint32_t>(leeCuatroBE(datos), 1u << 30)),
                             static_cast<int>(std::min<std::uint32_t>(leeCuatroBE(datos + 4), 1u << 30)));
        }
        if (tipo == "tEXt" || tipo == "zTXt" || tipo == "iTXt") {
            if (++textos > maximoTextosEntrada)
                return std::nullopt;
            // A chunk whose check fails would be skipped by any reader.
            const std::uint32_t crc =
                static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(p + 4), largo + 4));
            if (crc != leeCuatroBE(datos + largo))
                return std::nullopt;
            auto texto = leeTexto(tipo, datos, largo);
            if (!texto)
                return std::nullopt;
            if (texto->first == "Thumb::URI" && !e.uri)
                e.uri = std::move(texto->second);
            else if (texto->first == "Thumb::MTime" && !e.mtime)
                e.mtime = std::move(texto->second);
        } else {
            e.sinTextos.append(p, 12 + static_cast<qsizetype>(largo));
        }
        i += 12 + static_cast<qsizetype>(largo);
        if (tipo == "IEND")
            return e;
    }
}

/// The picture of one cache entry, when it is this file's as it is now: a
/// regular file of at most 8 MiB, a PNG whose longer side is between
/// `ladoMinimo` and its folder's, whose Thumb::URI is `uri` and whose
/// Thumb::MTime is `modificado`, with few and short texts. A link at the
/// entry's name is not followed; a pipe or a device is never waited on.
std::optional<QImage> leeEntrada(const QString& ruta, int ladoCarpeta, int ladoMinimo, const QByteArray& uri,
                                 std::int64_t modificado, const std::atomic<bool>* abandono)
{
    const ArchivoAbierto archivo = ArchivoAbierto::paraLeer(aTexto(ruta), false);
    EstadoEntrada estado;
    if (!archivo.abierto() || archivo.estado(estado) != 0 || estado.tipo != TipoEntrada::Corriente
        || estado.tamano == 0 || estado.tamano > maximoBytesEntrada)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(estado.tamano), Qt::Uninitialized);
    std::size_t leidos = 0;
    if (archivo.leeEn(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()), 0, leidos)
            != 0
        || leidos != static_cast<std::size_t>(bytes.size()))
        return std::nullopt;
    std::optional<ChunksEntrada> chunks = recorreEntrada(bytes);
    bytes.clear();
    // The keys first: an entry of another file, or of this one as it was,
    // is not decoded at all.
    if (!chunks || chunks->uri != uri || !chunks->mtime)
        return std::nullopt;
    bool numero = false;
    const qlonglong mtime = chunks->mtime->toLongLong(&numero, 10);
    if (!numero || mtime != modificado)
        return std::nullopt;
    if (!chunks->tamano.isValid() || ladoMayor(chunks->tamano) > ladoCarpeta || ladoMayor(chunks->tamano) < ladoMinimo)
        return std::nullopt;
    vigila(abandono);
    QBuffer buffer(&chunks->sinTextos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer, "png");
    lector.setDecideFormatFromContent(false);
    lector.setAutoTransform(false);
    if (lector.size() != chunks->tamano)
        return std::nullopt;
    QImage imagen;
    if (!lector.read(&imagen) || imagen.size() != chunks->tamano)
        return std::nullopt;
    vigila(abandono);
    return imagen;
}

/// The cache entry to show for the photo, upright: the smallest one that
/// is this file's, big enough, and stored in a way its proportions tell.
/// The cache does not say whether its pictures were turned upright: an
/// entry is used for a photo that needs no turn nor mirroring, or a plain
/// quarter turn when the entry's proportions show which way it lies.
std::optional<QImage> desdeCache(const std::string& ruta, const FotoLeida& foto, int ladoMaximo,
                                 const std::atomic<bool>* abandono)
{
    const QImageIOHandler::Transformations t = foto.orientacion;
    const bool cuarto = t == QImageIOHandler::TransformationRotate90 || t == QImageIOHandler::TransformationRotate270;
    if (t != QImageIOHandler::TransformationNone && !cuarto)
        return std::nullopt;
    const QSize guardado = foto.cabecera.guardado;
    const QSize erguido = cuarto ? guardado.transposed() : guardado;
    const QByteArray uri = uriDeArchivo(ruta);
    const QString nombre =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    const QString raiz = carpetaCache() + QStringLiteral("/thumbnails/");
    for (const CarpetaMiniaturas& c : carpetasMiniaturas) {
        if (c.lado < ladoMaximo)
            continue;
        vigila(abandono);
        const std::optional<QImage> entrada =
            leeEntrada(raiz + QLatin1String(c.nombre) + QLatin1Char('/') + nombre, c.lado, ladoMaximo, uri,
                       foto.modificado, abandono);
        if (!entrada)
            continue;
        const bool comoSeVe = mismasProporciones(entrada->size(), erguido);
        if (!cuarto && comoSeVe)
            return entrada;
        // A quarter turn: upright proportions, turned by its maker; the
        // stored ones, as the photo is stored. A picture near square
        // cannot tell.
        const bool comoSeGuarda = mismasProporciones(entrada->size(), guardado);
        if (comoSeVe && !comoSeGuarda)
            return entrada;
        if (comoSeGuarda && !comoSeVe)
            return derecha(*entrada, t);
    }
    return std::nullopt;
}

// --- The photo's EXIF thumbnail ------------------------------------------

/// Most pixels of an EXIF thumbnail used: 4 MP, far above the few hundred
/// thousand cameras store in its 64 KB.
constexpr long long maximoPixelesMiniatura = 4LL << 20;
/// Most scans of an EXIF thumbnail used: a progressive one by the usual
/// writers has about ten.
constexpr int maximoBarridosMiniatura = 32;

/// The thumbnail in the photo's EXIF block, upright, when it is big enough
/// and shows the photo's proportions. It is stored as the photo is, so it
/// turns as the photo does.
std::optional<QImage> desdeExif(const std::string& ruta, const FotoLeida& foto, int ladoMaximo,
                                const std::atomic<bool>* abandono)
{
    const CabeceraJPEG& c = foto.cabecera;
    if (c.largoMiniatura == 0)
        return std::nullopt;
    const auto* d = reinterpret_cast<const unsigned char*>(foto.bytes.data()) + c.inicioMiniatura;
    CabeceraJPEG suya;
    if (leeCabeceraJPEG(d, c.largoMiniatura, suya) != LecturaCabecera::Completa)
        return std::nullopt;
    // Most cameras store 160 × 120: too small for a preview.
    if (ladoMayor(suya.guardado) < ladoMaximo || ladoMayor(suya.guardado) > ladoMayor(c.guardado)
        || !mismasProporciones(suya.guardado, c.guardado))
        return std::nullopt;
    // A shortcut only while it is cheap: a thumbnail of more pixels or
    // scans than any camera writes could cost more than the photo's own
    // scaled decode, which then does instead. Scans are counted over the
    // bytes before any decoding.
    if (static_cast<long long>(suya.guardado.width()) * suya.guardado.height() > maximoPixelesMiniatura)
        return std::nullopt;
    const std::string bytes(reinterpret_cast<const char*>(d), c.largoMiniatura);
    if (recorreJPEG(bytes).barridos > maximoBarridosMiniatura)
        return std::nullopt;
    vigila(abandono);
    const QByteArray datos =
        QByteArray::fromRawData(reinterpret_cast<const char*>(d), static_cast<qsizetype>(c.largoMiniatura));
    try {
        auto jpeg = decodificaJPEG(datos, ruta, ladoMaximo, abandono);
        if (!jpeg || jpeg->incompleto || jpeg->guardado != suya.guardado)
            return std::nullopt;
        return derecha(std::move(jpeg->imagen), foto.orientacion);
    } catch (const DecodificacionAbandonada&) {
        throw;
    } catch (const ErrorPlataforma&) {
        // Too many scans in the thumbnail: the photo's own decode will do.
        return std::nullopt;
    }
}

} // namespace

LecturaCabecera leeCabeceraJPEG(const unsigned char* d, std::size_t n, CabeceraJPEG& cabecera)
{
    cabecera = CabeceraJPEG{};
    if (n < 2)
        return LecturaCabecera::FaltanDatos;
    if (d[0] != 0xFF || d[1] != 0xD8)
        return LecturaCabecera::NoValida;
    bool exifVisto = false;
    std::size_t i = 2;
    for (;;) {
        if (i >= n)
            return LecturaCabecera::FaltanDatos;
        if (d[i] != 0xFF)
            return LecturaCabecera::NoValida;
        while (i < n && d[i] == 0xFF)
            ++i;  // fill bytes
        if (i >= n)
            return LecturaCabecera::FaltanDatos;
        const unsigned char codigo = d[i++];
        if (codigo == 0x01 || (codigo >= 0xD0 && codigo <= 0xD7))
            continue;  // markers without a length
        if (codigo == 0x00 || codigo == 0xD8 || codigo == 0xD9)
            return LecturaCabecera::NoValida;
        if (i + 2 > n)
            return LecturaCabecera::FaltanDatos;
        const std::size_t largo = (std::size_t(d[i]) << 8) | d[i + 1];
        if (largo < 2)
            return LecturaCabecera::NoValida;
        if (i + largo > n)
            return LecturaCabecera::FaltanDatos;
        const unsigned char* s = d + i + 2;
        const std::size_t m = largo - 2;
        i += largo;
        if (codigo == 0xDA) {
            if (cabecera.guardado.isEmpty())
                return LecturaCabecera::NoValida;
            cabecera.largo = i;
            return LecturaCabecera::Completa;
        }
        if (esMarcaSOF(codigo)) {
            if (!cabecera.guardado.isEmpty() || m < 5)
                return LecturaCabecera::NoValida;
            // Precision, then the height and the width.
            const QSize tamano(static_cast<int>((s[3] << 8) | s[4]), static_cast<int>((s[1] << 8) | s[2]));
            if (tamano.isEmpty())
                return LecturaCabecera::NoValida;
            cabecera.guardado = tamano;
        } else if (codigo == 0xE1 && !exifVisto && m >= 6 && std::memcmp(s, "Exif\0\0", 6) == 0) {
            exifVisto = true;
            leeMiniaturaExif(s + 6, m - 6, static_cast<std::size_t>(s + 6 - d), cabecera);
        }
    }
}

QByteArray uriDeArchivo(const std::string& ruta)
{
    // Absolute and without "." or "..", links kept as named.
    const QString absoluta = QDir::cleanPath(QFileInfo(aQString(ruta)).absoluteFilePath());
    return QUrl::fromLocalFile(absoluta).toEncoded();
}

std::optional<DibujoCargado> vistaDeMiniatura(const std::string& ruta, int ladoMaximo,
                                              const std::atomic<bool>* abandono)
{
    if (ladoMaximo <= 0)
        return std::nullopt;
    vigila(abandono);
    const std::optional<FotoLeida> foto = leeFoto(ruta);
    if (!foto)
        return std::nullopt;
    const QSize guardado = foto->cabecera.guardado;
    // A picture above the size limit is refused by its decode.
    if (static_cast<long long>(guardado.width()) * guardado.height() > maximoPixelesDibujo)
        return std::nullopt;
    std::optional<QImage> imagen = desdeCache(ruta, *foto, ladoMaximo, abandono);
    if (!imagen)
        imagen = desdeExif(ruta, *foto, ladoMaximo, abandono);
    if (!imagen)
        return std::nullopt;
    vigila(abandono);
    // The size the photo's own decode would give, to the pixel.
    const bool gira = foto->orientacion & QImageIOHandler::TransformationRotate90;
    const QSize erguido = gira ? guardado.transposed() : guardado;
    const QSize destino = tamanoEscalado(erguido, ladoMaximo);
    QImage vista = imagen->convertToFormat(QImage::Format_RGB32);
    if (vista.size() != destino)
        vista = vista.scaled(destino, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DibujoCargado r;
    r.anchoOriginal = erguido.width();
    r.altoOriginal = erguido.height();
    r.dibujo = FuenteDibujoQt::crea(std::move(vista));
    return r;
}

QSize tamanoEscalado(QSize tamano, int ladoMaximo)
{
    const int lado = std::max(tamano.width(), tamano.height());
    if (lado <= ladoMaximo)
        return tamano;
    const double f = static_cast<double>(ladoMaximo) / lado;
    return {std::max(1, static_cast<int>(std::lround(tamano.width() * f))),
            std::max(1, static_cast<int>(std::lround(tamano.height() * f)))};
}

} // namespace tes
