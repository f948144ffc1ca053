// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RevisionFoto.h"

#include "platform/Disco.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tes {

namespace {

const char* causaNoCorriente(TipoEntrada tipo)
{
    switch (tipo) {
    case TipoEntrada::Carpeta: return "es una carpeta, no un archivo.";
    case TipoEntrada::Tuberia: return "no es un archivo corriente sino una tubería con nombre (FIFO).";
    case TipoEntrada::Socket: return "no es un archivo corriente sino un socket.";
    case TipoEntrada::Dispositivo: return "no es un archivo corriente sino un dispositivo.";
    default: return "no es un archivo corriente.";
    }
}

/// Why a file could not be opened or read, from the system's error number.
std::string causaIlegible(int numero)
{
    switch (numero) {
    case ENOENT:
    case ENOTDIR: return "no se encuentra el archivo.";
    case EACCES:
    case EPERM: return "no hay permiso para leer el archivo.";
    default: return "no se puede leer el archivo.";
    }
}

/// Bounds-checked reads of numbers stored in a file's bytes: every read
/// past the end gives 0 and leaves the reader spent, so a walk over a
/// damaged file ends instead of reading what is not there.
class Bytes
{
public:
    Bytes(const unsigned char* datos, std::size_t largo)
        : d_(datos)
        , n_(largo)
    {
    }

    std::size_t largo() const { return n_; }
    bool hay(std::size_t i, std::size_t cuantos) const { return i <= n_ && cuantos <= n_ - i; }
    std::uint32_t u8(std::size_t i) const { return hay(i, 1) ? d_[i] : 0; }
    std::uint32_t be16(std::size_t i) const { return hay(i, 2) ? (u8(i) << 8) | u8(i + 1) : 0; }
    std::uint32_t be32(std::size_t i) const { return hay(i, 4) ? (be16(i) << 16) | be16(i + 2) : 0; }
    std::uint64_t be64(std::size_t i) const
    {
        return hay(i, 8) ? (static_cast<std::uint64_t>(be32(i)) << 32) | be32(i + 4) : 0;
    }
    /// A big-endian number of 0, 4 or 8 bytes, as HEIF's item locations
    /// give their sizes.
    std::uint64_t beN(std::size_t i, unsigned bytes) const
    {
        switch (bytes) {
        case 4: return be32(i);
        case 8: return be64(i);
        default: return 0;
        }
    }
    std::uint32_t le16(std::size_t i) const { return hay(i, 2) ? u8(i) | (u8(i + 1) << 8) : 0; }
    std::uint32_t le24(std::size_t i) const { return hay(i, 3) ? le16(i) | (u8(i + 2) << 16) : 0; }
    std::uint32_t le32(std::size_t i) const { return hay(i, 4) ? le16(i) | (le16(i + 2) << 16) : 0; }
    bool es(std::size_t i, const char* texto) const
    {
        const std::size_t k = std::strlen(texto);
        return hay(i, k) && std::memcmp(d_ + i, texto, k) == 0;
    }
    const unsigned char* en(std::size_t i) const { return d_ + i; }

private:
    const unsigned char* d_;
    std::size_t n_;
};

Bytes bytesDe(const std::string& datos)
{
    return {reinterpret_cast<const unsigned char*>(datos.data()), datos.size()};
}

// ---- HEIF (ISO base media file format boxes) ------------------------------

/// The brands of a HEIF file whose pictures are HEVC (HEIC) or AV1 (AVIF),
/// and those of HEIF itself, which say nothing of the codec.
bool marcaHEIC(const Bytes& b, std::size_t i)
{
    for (const char* m : {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"})
        if (b.es(i, m))
            return true;
    return false;
}

bool marcaAVIF(const Bytes& b, std::size_t i)
{
    return b.es(i, "avif") || b.es(i, "avis");
}

bool marcaHEIF(const Bytes& b, std::size_t i)
{
    return b.es(i, "mif1") || b.es(i, "msf1") || b.es(i, "mif2") || b.es(i, "miaf");
}

/// The format a file type box ("ftyp" at the start of the file) names, by
/// its major brand first, then its compatible ones.
FormatoFoto formatoHEIF(const Bytes& b)
{
    const std::uint64_t largo = b.be32(0);
    if (!b.es(4, "ftyp") || largo < 16 || largo > b.largo())
        return FormatoFoto::Ninguno;
    if (marcaAVIF(b, 8))
        return FormatoFoto::AVIF;
    if (marcaHEIC(b, 8))
        return FormatoFoto::HEIC;
    bool heif = marcaHEIF(b, 8);
    bool avif = false;
    bool heic = false;
    for (std::size_t i = 16; i + 4 <= largo; i += 4) {
        avif = avif || marcaAVIF(b, i);
        heic = heic || marcaHEIC(b, i);
        heif = heif || marcaHEIF(b, i);
    }
    if (avif && !heic)
        return FormatoFoto::AVIF;
    return heic || heif ? FormatoFoto::HEIC : FormatoFoto::Ninguno;
}

/// One box: where its contents start and end, and its type.
struct Caja
{
    std::size_t inicio = 0;  // first byte of the contents
    std::size_t fin = 0;     // one past the last byte, within the bytes read
    std::uint64_t finDeclarado = 0;  // where the box says it ends
    std::size_t tipo = 0;    // position of the four-letter type
};

/// Reads the header of the box at `i`, inside a parent that ends at
/// `limite`. False when no box header fits there or its size is
/// impossible; a box that declares more bytes than there are is read up
/// to the end (finDeclarado says how far it should go).
bool leeCaja(const Bytes& b, std::size_t i, std::size_t limite, Caja& c)
{
    if (!b.hay(i, 8) || i + 8 > limite)
        return false;
    std::uint64_t largo = b.be32(i);
    std::size_t cabecera = 8;
    if (largo == 1) {
        if (!b.hay(i, 16) || i + 16 > limite)
            return false;
        largo = b.be64(i + 8);
        cabecera = 16;
    } else if (largo == 0) {
        largo = limite - i;  // to the end of its parent
    }
    if (largo < cabecera)
        return false;
    c.tipo = i + 4;
    c.inicio = i + cabecera;
    c.finDeclarado = static_cast<std::uint64_t>(i) + largo;
    c.fin = static_cast<std::size_t>(std::min<std::uint64_t>(c.finDeclarado, limite));
    return true;
}

/// The boxes inside [inicio, fin), in order; stops at the first that does
/// not fit.
std::vector<Caja> cajasEn(const Bytes& b, std::size_t inicio, std::size_t fin)
{
    std::vector<Caja> r;
    Caja c;
    // A file's few boxes, a few thousand properties at the most.
    for (std::size_t i = inicio; r.size() < 100000 && leeCaja(b, i, fin, c); i = c.fin) {
        r.push_back(c);
        if (c.finDeclarado > fin)
            break;
    }
    return r;
}

const Caja* busca(const Bytes& b, const std::vector<Caja>& cajas, const char* tipo)
{
    for (const Caja& c : cajas)
        if (b.es(c.tipo, tipo))
            return &c;
    return nullptr;
}

/// Whether every extent of every item stored in the file (construction
/// method 0) lies within the file's `largo` bytes. Unknown layouts pass:
/// the decoder then judges the file.
bool extensionesDentro(const Bytes& b, const Caja& iloc, std::uint64_t largo)
{
    const std::size_t v = iloc.inicio;
    const unsigned version = b.u8(v);
    if (version > 2)
        return true;
    std::size_t i = v + 4;
    const unsigned tamanoDesplazamiento = b.u8(i) >> 4;
    const unsigned tamanoLargo = b.u8(i) & 0x0F;
    const unsigned tamanoBase = b.u8(i + 1) >> 4;
    const unsigned tamanoIndice = version >= 1 ? b.u8(i + 1) & 0x0F : 0;
    i += 2;
    const std::uint32_t elementos = version < 2 ? b.be16(i) : b.be32(i);
    i += version < 2 ? 2 : 4;
    for (std::uint32_t e = 0; e < elementos && i < iloc.fin; ++e) {
        i += version < 2 ? 2 : 4;  // item number
        unsigned metodo = 0;
        if (version >= 1) {
            metodo = b.be16(i) & 0x0F;
            i += 2;
        }
        i += 2;  // data reference
        const std::uint64_t base = b.beN(i, tamanoBase);
        i += tamanoBase;
        const std::uint32_t extensiones = b.be16(i);
        i += 2;
        for (std::uint32_t x = 0; x < extensiones && i < iloc.fin; ++x) {
            i += tamanoIndice;
            const std::uint64_t desplazamiento = b.beN(i, tamanoDesplazamiento);
            i += tamanoDesplazamiento;
            const std::uint64_t cuanto = b.beN(i, tamanoLargo);
            i += tamanoLargo;
            if (i > iloc.fin)
                return true;  // a damaged table: the decoder says so
            if (metodo != 0)
                continue;  // inside the file's metadata, not the picture data
            const std::uint64_t desde = base + desplazamiento;
            if (desde < base || desde > largo || cuanto > largo - desde)
                return false;
        }
    }
    return true;
}

/// The size of the primary item and whether it is turned a quarter, read
/// through "pitm", "iprp"/"ipco" and "ipma" as the decoder reads them: its
/// properties in their order, the coded size ("ispe") first, then a crop
/// ("clap") and the quarter turns ("irot") that follow it (a turn before the
/// coded size changes nothing). Leaves `e` as it was when any of them is
/// missing.
void propiedadesPrimaria(const Bytes& b, const std::vector<Caja>& meta, EstructuraFoto& e)
{
    const Caja* pitm = busca(b, meta, "pitm");
    const Caja* iprp = busca(b, meta, "iprp");
    if (!pitm || !iprp)
        return;
    const std::uint32_t primaria = b.u8(pitm->inicio) == 0 ? b.be16(pitm->inicio + 4) : b.be32(pitm->inicio + 4);
    const std::vector<Caja> partes = cajasEn(b, iprp->inicio, iprp->fin);
    const Caja* ipco = busca(b, partes, "ipco");
    if (!ipco)
        return;
    const std::vector<Caja> propiedades = cajasEn(b, ipco->inicio, ipco->fin);
    // The size as the properties leave it, turns included.
    std::uint32_t ancho = 0;
    std::uint32_t alto = 0;
    bool tamano = false;
    bool vuelta = false;
    for (const Caja& ipma : partes) {
        if (!b.es(ipma.tipo, "ipma"))
            continue;
        const unsigned version = b.u8(ipma.inicio);
        const bool indiceLargo = b.u8(ipma.inicio + 3) & 1;
        std::size_t i = ipma.inicio + 4;
        const std::uint32_t entradas = b.be32(i);
        i += 4;
        for (std::uint32_t n = 0; n < entradas && i < ipma.fin; ++n) {
            const std::uint32_t elemento = version < 1 ? b.be16(i) : b.be32(i);
            i += version < 1 ? 2 : 4;
            const unsigned asociaciones = b.u8(i++);
            for (unsigned a = 0; a < asociaciones && i < ipma.fin; ++a) {
                const std::uint32_t indice = indiceLargo ? b.be16(i) & 0x7FFF : b.u8(i) & 0x7F;
                i += indiceLargo ? 2 : 1;
                if (elemento != primaria || indice == 0 || indice > propiedades.size())
                    continue;
                const Caja& p = propiedades[indice - 1];
                if (b.es(p.tipo, "ispe") && b.hay(p.inicio, 12)) {
                    ancho = b.be32(p.inicio + 4);
                    alto = b.be32(p.inicio + 8);
                    tamano = true;
                } else if (tamano && b.es(p.tipo, "clap") && b.hay(p.inicio, 16)) {
                    // The clean aperture's width and height, as fractions
                    // rounded to whole pixels.
                    const auto redondea = [](std::uint32_t n, std::uint32_t d) {
                        return d == 0 ? 0u : static_cast<std::uint32_t>((std::uint64_t(n) + d / 2) / d);
                    };
                    ancho = redondea(b.be32(p.inicio), b.be32(p.inicio + 4));
                    alto = redondea(b.be32(p.inicio + 8), b.be32(p.inicio + 12));
                } else if (tamano && b.es(p.tipo, "irot") && b.hay(p.inicio, 1) && (b.u8(p.inicio) & 0x03) % 2 == 1) {
                    std::swap(ancho, alto);
                    vuelta = !vuelta;
                }
            }
        }
    }
    if (!tamano)
        return;
    // Given as stored: before the quarter turn.
    e.ancho = static_cast<int>(std::min<std::uint32_t>(vuelta ? alto : ancho, 0x7FFFFFFF));
    e.alto = static_cast<int>(std::min<std::uint32_t>(vuelta ? ancho : alto, 0x7FFFFFFF));
    e.cuartoDeVuelta = vuelta;
}

EstructuraFoto recorreHEIF(const Bytes& b)
{
    EstructuraFoto e;
    const std::vector<Caja> cajas = cajasEn(b, 0, b.largo());
    if (cajas.empty() || !b.es(cajas.front().tipo, "ftyp"))
        return e;
    // Whole when the top-level boxes reach the end of the file exactly, none
    // going past it (bytes left over that make no box are a cut header),
    // and no item's picture data lies beyond it.
    // A file type box alone is a file cut right after its signature.
    e.completa = cajas.size() > 1 && cajas.back().fin == b.largo() && cajas.back().finDeclarado <= b.largo();
    // The metadata describe the picture: a whole file without them is no
    // HEIF, one cut before them is a file cut short.
    const Caja* meta = busca(b, cajas, "meta");
    e.valida = meta ? b.hay(meta->inicio, 4) : !e.completa;
    if (!meta || !e.valida)
        return e;
    const std::vector<Caja> contenido = cajasEn(b, meta->inicio + 4, meta->fin);  // after version and flags
    if (const Caja* iloc = busca(b, contenido, "iloc"))
        e.completa = e.completa && extensionesDentro(b, *iloc, b.largo());
    propiedadesPrimaria(b, contenido, e);
    return e;
}

// ---- PNG ------------------------------------------------------------------

constexpr unsigned char firmaPNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

EstructuraFoto recorrePNG(const Bytes& b)
{
    EstructuraFoto e;
    // The header chunk comes first: 13 bytes, the size in it. Bytes that
    // stop before it are a file cut short.
    if (!b.hay(8, 8)) {
        e.valida = true;
        return e;
    }
    if (b.be32(8) != 13 || !b.es(12, "IHDR"))
        return e;
    e.valida = true;
    if (!b.hay(8, 8 + 13 + 4))
        return e;
    e.ancho = static_cast<int>(std::min<std::uint32_t>(b.be32(16), 0x7FFFFFFF));
    e.alto = static_cast<int>(std::min<std::uint32_t>(b.be32(20), 0x7FFFFFFF));
    // Length, type, data, checksum, up to the end chunk.
    for (std::size_t i = 8; b.hay(i, 12);) {
        const std::uint64_t largo = b.be32(i);
        if (largo > 0x7FFFFFFF || !b.hay(i + 8, static_cast<std::size_t>(largo) + 4))
            return e;  // cut short
        if (b.es(i + 4, "eXIf") && e.orientacionExif == 0)
            e.orientacionExif = orientacionTIFF(b.en(i + 8), static_cast<std::size_t>(largo));
        if (b.es(i + 4, "IEND")) {
            e.completa = true;
            return e;
        }
        i += 12 + static_cast<std::size_t>(largo);
    }
    return e;
}

// ---- WebP (RIFF chunks) ---------------------------------------------------

EstructuraFoto recorreWebP(const Bytes& b)
{
    EstructuraFoto e;
    // "RIFF", the length of what follows, "WEBP", chunks padded to even.
    const std::uint64_t fin = std::uint64_t(8) + b.le32(4);
    e.completa = fin <= b.largo();
    const std::size_t limite = static_cast<std::size_t>(std::min<std::uint64_t>(fin, b.largo()));
    // Bytes that stop before the first chunk's header are a file cut short;
    // a whole file without one is no WebP.
    if (limite < 12 + 8) {
        e.valida = !e.completa;
        return e;
    }
    bool primero = true;
    for (std::size_t i = 12; i + 8 <= limite;) {
        const std::uint64_t largo = b.le32(i + 4);
        const std::size_t datos = i + 8;
        const bool entero = largo <= limite - datos;
        if (primero) {
            primero = false;
            // The bytes that give the size: 10 of a lossy frame or of the
            // extended header, 5 of a lossless frame.
            const bool conocido = b.es(i, "VP8 ") || b.es(i, "VP8L") || b.es(i, "VP8X");
            if (conocido && !b.hay(datos, b.es(i, "VP8L") ? 5 : 10)) {
                // Cut before the picture's description ends.
                e.valida = true;
                e.completa = false;
                return e;
            }
            if (b.es(i, "VP8 ") && b.u8(datos + 3) == 0x9D && b.u8(datos + 4) == 0x01 && b.u8(datos + 5) == 0x2A) {
                e.ancho = static_cast<int>(b.le16(datos + 6) & 0x3FFF);
                e.alto = static_cast<int>(b.le16(datos + 8) & 0x3FFF);
            } else if (b.es(i, "VP8L") && b.u8(datos) == 0x2F) {
                const std::uint32_t bits = b.le32(datos + 1);
                e.ancho = static_cast<int>(bits & 0x3FFF) + 1;
                e.alto = static_cast<int>((bits >> 14) & 0x3FFF) + 1;
            } else if (b.es(i, "VP8X")) {
                e.ancho = static_cast<int>(b.le24(datos + 4)) + 1;
                e.alto = static_cast<int>(b.le24(datos + 7)) + 1;
            } else {
                return e;  // not the picture's description: not a WebP
            }
            e.valida = true;
        }
        if (!entero) {
            e.completa = false;
            break;
        }
        if (b.es(i, "EXIF") && e.orientacionExif == 0)
            e.orientacionExif = orientacionTIFF(b.en(datos), static_cast<std::size_t>(largo));
        i = datos + static_cast<std::size_t>(largo) + (largo & 1);
    }
    return e;
}

} // namespace

FormatoFoto formatoFoto(const std::string& datos)
{
    const Bytes b = bytesDe(datos);
    if (b.u8(0) == 0xFF && b.u8(1) == 0xD8 && b.u8(2) == 0xFF && b.largo() >= 3)
        return FormatoFoto::JPEG;
    if (b.hay(0, sizeof firmaPNG) && std::memcmp(b.en(0), firmaPNG, sizeof firmaPNG) == 0)
        return FormatoFoto::PNG;
    if (b.es(0, "RIFF") && b.es(8, "WEBP"))
        return FormatoFoto::WebP;
    return formatoHEIF(b);
}

const char* nombreFormato(FormatoFoto formato)
{
    switch (formato) {
    case FormatoFoto::JPEG: return "JPEG";
    case FormatoFoto::PNG: return "PNG";
    case FormatoFoto::WebP: return "WebP";
    case FormatoFoto::HEIC: return "HEIC";
    case FormatoFoto::AVIF: return "AVIF";
    case FormatoFoto::Ninguno: break;
    }
    return "";
}

std::string leeArchivoFoto(const std::string& ruta, std::string& datos, std::size_t maximo)
{
    datos.clear();
    // Read without waiting: a named pipe or a device is refused, never
    // waited on; nothing but a regular file is read.
    LecturaCorriente lectura = leeArchivoCorriente(ruta, maximo);
    const bool falla = lectura.error != 0;
    // Only a failed open names its cause; a failed look or read is just
    // "cannot be read".
    if (falla && lectura.pasoFallido == PasoLectura::Abrir)
        return textoNoSeCarga(ruta, causaIlegible(lectura.error));
    if (falla && lectura.pasoFallido == PasoLectura::Examinar)
        return textoNoSeCarga(ruta, "no se puede leer el archivo.");
    if (lectura.tipo != TipoEntrada::Corriente)
        return textoNoSeCarga(ruta, causaNoCorriente(lectura.tipo));
    if (lectura.tamano == 0)
        return textoNoSeCarga(ruta, "el archivo está vacío.");
    if (falla)
        return textoNoSeCarga(ruta, "no se puede leer el archivo.");
    if (lectura.datos.empty())
        return textoNoSeCarga(ruta, "el archivo está vacío.");
    datos = std::move(lectura.datos);
    if (formatoFoto(datos) == FormatoFoto::Ninguno) {
        datos.clear();
        return textoNoSeCarga(ruta, causaNoEsFoto);
    }
    return {};
}

EstructuraFoto recorreFoto(const std::string& datos, FormatoFoto formato)
{
    const Bytes b = bytesDe(datos);
    switch (formato) {
    case FormatoFoto::PNG: return recorrePNG(b);
    case FormatoFoto::WebP: return recorreWebP(b);
    case FormatoFoto::HEIC:
    case FormatoFoto::AVIF: return recorreHEIF(b);
    case FormatoFoto::JPEG:
    case FormatoFoto::Ninguno: break;
    }
    return {};
}

int orientacionTIFF(const unsigned char* datos, std::size_t largo)
{
    Bytes b(datos, largo);
    std::size_t t = 0;
    if (b.es(0, "Exif") && b.u8(4) == 0 && b.u8(5) == 0)
        t = 6;
    const bool intel = b.es(t, "II");
    if (!intel && !b.es(t, "MM"))
        return 0;
    const auto u16 = [&](std::size_t i) { return intel ? b.le16(t + i) : b.be16(t + i); };
    const auto u32 = [&](std::size_t i) { return intel ? b.le32(t + i) : b.be32(t + i); };
    if (u16(2) != 42)
        return 0;
    const std::size_t directorio = u32(4);
    const std::uint32_t entradas = u16(directorio);
    for (std::uint32_t k = 0; k < entradas && k < 1000; ++k) {
        const std::size_t e = directorio + 2 + 12 * static_cast<std::size_t>(k);
        if (!b.hay(t + e, 12))
            return 0;
        // Orientation: one SHORT, kept in the entry itself.
        if (u16(e) == 0x0112) {
            const std::uint32_t o = u16(e + 2) == 3 ? u16(e + 8) : 0;
            return o >= 1 && o <= 8 ? static_cast<int>(o) : 0;
        }
    }
    return 0;
}

} // namespace tes
