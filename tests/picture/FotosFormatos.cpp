// SPDX-License-Identifier: GPL-3.0-or-later
#include "FotosFormatos.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <libheif/heif.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tes::prueba {

namespace {

// ---- Bytes ------------------------------------------------------------------

void ponBE16(QByteArray& b, std::uint32_t v)
{
    // Writes only the low 16 bits of v, high byte first. ponBE32 writes the high half and then the
    // low half through it, so 0x0102 becomes the bytes 01 02.
    b.append(static_cast<char>((v >> 8) & 0xFF));
    b.append(static_cast<char>(v & 0xFF));
}

void ponBE32(QByteArray& b, std::uint32_t v)
{
    ponBE16(b, v >> 16);
    ponBE16(b, v & 0xFFFF);
}

// The little-endian writers put the low byte first. ponLE24 writes the three-byte fields that VP8X
// uses for canvas sizes.
void ponLE16(QByteArray& b, std::uint32_t v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

void ponLE24(QByteArray& b, std::uint32_t v)
{
    ponLE16(b, v & 0xFFFF);
    b.append(static_cast<char>((v >> 16) & 0xFF));
}

void ponLE32(QByteArray& b, std::uint32_t v)
{
    ponLE16(b, v & 0xFFFF);
    ponLE16(b, v >> 16);
}

// An index outside the buffer reads as 0, so every reader built on u8 yields zeros past the end
// instead of reading out of bounds. A truncated file therefore parses as zero sizes and counts.
std::uint32_t u8(const QByteArray& b, qsizetype i)
{
    return i >= 0 && i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
}

std::uint32_t be16(const QByteArray& b, qsizetype i)
{
    return (u8(b, i) << 8) | u8(b, i + 1);
}

std::uint32_t be32(const QByteArray& b, qsizetype i)
{
    return (be16(b, i) << 16) | be16(b, i + 2);
}

std::uint32_t le16(const QByteArray& b, qsizetype i)
{
    return u8(b, i) | (u8(b, i + 1) << 8);
}

std::uint32_t le32(const QByteArray& b, qsizetype i)
{
    return le16(b, i) | (le16(b, i + 2) << 16);
}

std::uint64_t beN(const QByteArray& b, qsizetype i, unsigned n)
{
    // Only widths 4 and 8 are read. Any other width, including the 0 a HEIF field may declare,
    // gives 0.
    return n == 4 ? be32(b, i) : n == 8 ? (static_cast<std::uint64_t>(be32(b, i)) << 32) | be32(b, i + 4) : 0;
}

/// The CRC of a PNG chunk (ISO 3309, as zlib computes it).
std::uint32_t crcPNG(const QByteArray& datos)
{
    // The table is built once, on first use, by a static initialised from the lambda. Each entry
    // is one byte run through eight shift-and-xor steps.
    static const std::array<std::uint32_t, 256> tabla = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts all ones and the result is inverted at the end. The caller passes the
    // chunk type followed by its data, as a PNG chunk's CRC covers them.
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : datos)
        c = tabla[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

/// A little-endian TIFF header and one directory holding the orientation.
QByteArray tiffConOrientacion(int orientacion)
{
    // The result is 26 bytes: an 8-byte header, a 2-byte entry count, one 12-byte entry and a
    // 4-byte next-directory link. The first directory's offset 8 counts from the start of this
    // header.
    QByteArray t("II*\0", 4);
    ponLE32(t, 8);        // the first directory
    ponLE16(t, 1);        // one entry
    ponLE16(t, 0x0112);   // Orientation
    ponLE16(t, 3);        // SHORT
    ponLE32(t, 1);        // one of them
    // A single SHORT fits inside the entry's 4-byte value field, so it is stored there
    // left-aligned and padded with a zero SHORT.
    ponLE16(t, static_cast<std::uint32_t>(orientacion));
    ponLE16(t, 0);
    ponLE32(t, 0);        // no next directory
    return t;
}

// ---- libheif ----------------------------------------------------------------

/// While it lives, the leak checker of a sanitizer build does not count what
/// is allocated; nothing elsewhere.
#if defined(__SANITIZE_ADDRESS__)
using SinContarFugas = __lsan::ScopedDisabler;
#else
// Without the sanitizer this is an empty type, so the scoped declaration in codificaHEIF compiles
// the same way and does nothing.
struct SinContarFugas
{
};
#endif

// These deleters let unique_ptr call libheif's matching release function for each handle on every
// early return.
struct LiberaContexto
{
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct LiberaCodificador
{
    void operator()(heif_encoder* e) const { heif_encoder_release(e); }
};
struct LiberaImagen
{
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct LiberaOpciones
{
    void operator()(heif_encoding_options* o) const { heif_encoding_options_free(o); }
};

// This is the libheif writer callback. The void pointer is the QByteArray passed to
// heif_context_write, and each block libheif emits is appended in order.
heif_error escribeEn(heif_context*, const void* datos, size_t largo, void* destino)
{
    static_cast<QByteArray*>(destino)->append(static_cast<const char*>(datos), static_cast<qsizetype>(largo));
    return {heif_error_Ok, heif_suberror_Unspecified, "Success"};
}

heif_compression_format compresion(FormatoPrueba formato)
{
    // AVIF maps to AV1; every other format, HEIC included, maps to HEVC.
    return formato == FormatoPrueba::AVIF ? heif_compression_AV1 : heif_compression_HEVC;
}

/// The picture coded by libheif as a file of its own: HEVC or AV1, the
/// orientation as rotation and mirroring boxes.
QByteArray codificaHEIF(const QImage& imagen, FormatoPrueba formato, int orientacion, int calidad)
{
    // A null picture or a missing encoder ends the work before any libheif object is made; every
    // failure below also returns an empty array.
    if (imagen.isNull() || !heif_have_encoder_for_format(compresion(formato)))
        return {};
    const std::unique_ptr<heif_context, LiberaContexto> contexto(heif_context_alloc());
    heif_encoder* e = nullptr;
    if (heif_context_get_encoder_for_format(contexto.get(), compresion(formato), &e).code != heif_error_Ok)
        return {};
    // The encoder is wrapped after the context. Locals are destroyed in reverse order, so it is
    // released before the context is freed.
    const std::unique_ptr<heif_encoder, LiberaCodificador> codificador(e);
    // libheif takes lossy quality on a 0 to 100 scale; calidad is passed through unchecked.
    heif_encoder_set_lossy_quality(e, calidad);
    // The quickest settings each encoder has: the tests' pictures are small
    // and many. A parameter an encoder lacks is left at its default.
    if (formato == FormatoPrueba::HEIC)
        heif_encoder_set_parameter(e, "preset", "fast");
    else
        heif_encoder_set_parameter(e, "speed", "6");

    const bool alfa = imagen.hasAlphaChannel();
    // RGBA8888 and RGB888 lay out bytes as R, G, B(, A), which matches the interleaved chroma
    // chosen just below. Any other Qt format is converted first.
    const QImage fuente = imagen.convertToFormat(alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    heif_image* i = nullptr;
    if (heif_image_create(fuente.width(), fuente.height(), heif_colorspace_RGB,
                          alfa ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &i)
            .code
        != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image, LiberaImagen> img(i);
    if (heif_image_add_plane(i, heif_channel_interleaved, fuente.width(), fuente.height(), 8).code != heif_error_Ok)
        return {};
    // libheif may pad its rows, so paso can exceed the picture's row width. Rows are therefore
    // copied one at a time: for example, 100 RGB pixels copy 300 bytes into each row that starts
    // paso bytes after the previous one.
    int paso = 0;
    std::uint8_t* plano = heif_image_get_plane(i, heif_channel_interleaved, &paso);
    const int bytesFila = fuente.width() * (alfa ? 4 : 3);
    for (int y = 0; y < fuente.height(); ++y)
        std::memcpy(plano + static_cast<std::ptrdiff_t>(y) * paso, fuente.constScanLine(y),
                    static_cast<std::size_t>(bytesFila));

    const std::unique_ptr<heif_encoding_options, LiberaOpciones> opciones(heif_encoding_options_alloc());
    // Orientation 1 needs no options field. For any other value, an options struct below version 5
    // has no image_orientation field, so the encoding fails rather than silently dropping the
    // turn.
    if (orientacion != 1) {
        if (opciones->version < 5)
            return {};
        opciones->image_orientation = static_cast<heif_orientation>(orientacion);
    }
    {
        // The HEVC encoder keeps a little of each encoder's memory after it
        // is closed: a leak of that library, not of the game, which never
        // encodes. What is allocated while encoding is not counted.
        [[maybe_unused]] const SinContarFugas sinContar;
        // The disabler lives only for this block, so allocations made by the writing step below
        // are still counted.
        if (heif_context_encode_image(contexto.get(), i, e, opciones.get(), nullptr).code != heif_error_Ok)
            return {};
    }
    QByteArray salida;
    // The first member is the writer API version.
    heif_writer escritor{1, escribeEn};
    if (heif_context_write(contexto.get(), &escritor, &salida).code != heif_error_Ok)
        return {};
    return salida;
}

// ---- HEIF boxes, for the tiled HEIC ---------------------------------------

struct CajaP
{
    // inicio, datos and fin are absolute offsets in the whole buffer, not relative to the parent
    // box. datos is inicio + 8, since 64-bit sizes are not handled.
    QByteArray tipo;
    qsizetype inicio = 0;  // its header
    qsizetype datos = 0;   // its contents
    qsizetype fin = 0;
};

std::vector<CajaP> cajas(const QByteArray& b, qsizetype desde, qsizetype hasta)
{
    std::vector<CajaP> r;
    // This walks sibling boxes in [desde, hasta). A size below 8 ends the walk, including the 0
    // and 1 that mean "to the end" and "64-bit size", as does a box that would overrun hasta.
    // Boxes read up to that point are kept.
    for (qsizetype i = desde; i + 8 <= hasta;) {
        const qsizetype largo = be32(b, i);
        if (largo < 8 || i + largo > hasta)
            break;
        r.push_back({b.mid(i + 4, 4), i, i + 8, i + largo});
        i += largo;
    }
    return r;
}

// Returns the first box of that type; later duplicates are ignored.
std::optional<CajaP> caja(const std::vector<CajaP>& cs, const char* tipo)
{
    for (const CajaP& c : cs)
        if (c.tipo == tipo)
            return c;
    return std::nullopt;
}

QByteArray cajaCon(const char* tipo, const QByteArray& contenido)
{
    QByteArray b;
    // The 32-bit size counts the 8-byte header too, so 8 bytes of contents give a size of 16.
    ponBE32(b, static_cast<std::uint32_t>(8 + contenido.size()));
    b.append(tipo, 4);
    b.append(contenido);
    return b;
}

/// A full box: version and flags before its contents.
QByteArray cajaCompleta(const char* tipo, unsigned version, std::uint32_t banderas, const QByteArray& contenido)
{
    QByteArray v;
    // The version goes in the top byte and the flags in the low 24 bits of the same big-endian
    // word.
    ponBE32(v, (version << 24) | (banderas & 0xFFFFFF));
    return cajaCon(tipo, v + contenido);
}

/// What a single-picture HEIC that libheif wrote holds for its picture:
/// its properties (whole boxes, each with whether it is essential) and its
/// coded data.
struct PiezaHEIC
{
    // Each property is stored as the whole box, header included, so its bytes can be copied
    // unchanged into another file's ipco and compared byte for byte.
    std::vector<std::pair<QByteArray, bool>> propiedades;
    QByteArray datos;
};

std::optional<PiezaHEIC> leePieza(const QByteArray& b)
{
    const std::vector<CajaP> nivel = cajas(b, 0, b.size());
    const auto meta = caja(nivel, "meta");
    if (!meta)
        return std::nullopt;
    // meta is a full box, so its children start 4 bytes after its contents begin, past the version
    // and flags.
    const std::vector<CajaP> m = cajas(b, meta->datos + 4, meta->fin);
    const auto pitm = caja(m, "pitm");
    const auto iloc = caja(m, "iloc");
    const auto iprp = caja(m, "iprp");
    if (!pitm || !iloc || !iprp)
        return std::nullopt;
    // A version 0 pitm holds a 16-bit item ID after the version and flags; any other version is
    // read as a 32-bit ID.
    const std::uint32_t primaria = u8(b, pitm->datos) == 0 ? be16(b, pitm->datos + 4) : be32(b, pitm->datos + 4);

    PiezaHEIC p;
    // Its data: the extents iloc gives it.
    const unsigned version = u8(b, iloc->datos);
    qsizetype i = iloc->datos + 4;
    // The two bytes after the version and flags pack four nibbles: offset size, length size,
    // base-offset size, and (from version 1) index size. For example, 0x44 0x00 means 4-byte
    // offsets and lengths, with no base offset and no index.
    const unsigned tamDesp = u8(b, i) >> 4, tamLargo = u8(b, i) & 15, tamBase = u8(b, i + 1) >> 4,
                   tamIndice = version >= 1 ? u8(b, i + 1) & 15 : 0;
    i += 2;
    const std::uint32_t elementos = version < 2 ? be16(b, i) : be32(b, i);
    i += version < 2 ? 2 : 4;
    for (std::uint32_t e = 0; e < elementos; ++e) {
        const std::uint32_t id = version < 2 ? be16(b, i) : be32(b, i);
        i += version < 2 ? 2 : 4;
        // From version 1 each item has a 16-bit field whose low 4 bits are the construction
        // method. The skip after it passes the 16-bit data reference index.
        unsigned metodo = 0;
        if (version >= 1) {
            metodo = be16(b, i) & 15;
            i += 2;
        }
        i += 2;
        const std::uint64_t base = beN(b, i, tamBase);
        i += tamBase;
        const std::uint32_t extensiones = be16(b, i);
        i += 2;
        for (std::uint32_t x = 0; x < extensiones; ++x) {
            i += tamIndice;
            const std::uint64_t desp = beN(b, i, tamDesp);
            i += tamDesp;
            const std::uint64_t largo = beN(b, i, tamLargo);
            i += tamLargo;
            // Only extents of the primary item with construction method 0 are read, as absolute
            // file offsets base + desp. They are concatenated in order, so data split across
            // several extents comes out as one block.
            if (id == primaria && metodo == 0)
                p.datos += b.mid(static_cast<qsizetype>(base + desp), static_cast<qsizetype>(largo));
        }
    }
    // Its properties, in the order ipma gives them.
    const std::vector<CajaP> partes = cajas(b, iprp->datos, iprp->fin);
    const auto ipco = caja(partes, "ipco");
    const auto ipma = caja(partes, "ipma");
    if (!ipco || !ipma || p.datos.isEmpty())
        return std::nullopt;
    const std::vector<CajaP> props = cajas(b, ipco->datos, ipco->fin);
    const unsigned vma = u8(b, ipma->datos);
    // Bit 0 of the ipma flags selects 16-bit associations (a 15-bit index plus an essential bit)
    // over 8-bit ones (7 bits plus the essential bit).
    const bool largos = u8(b, ipma->datos + 3) & 1;
    i = ipma->datos + 4;
    const std::uint32_t entradas = be32(b, i);
    i += 4;
    for (std::uint32_t n = 0; n < entradas; ++n) {
        const std::uint32_t id = vma < 1 ? be16(b, i) : be32(b, i);
        i += vma < 1 ? 2 : 4;
        const unsigned cuantas = u8(b, i++);
        for (unsigned a = 0; a < cuantas; ++a) {
            const std::uint32_t v = largos ? be16(b, i) : u8(b, i);
            i += largos ? 2 : 1;
            const std::uint32_t indice = v & (largos ? 0x7FFF : 0x7F);
            const bool esencial = v & (largos ? 0x8000 : 0x80);
            // Property indices are 1-based into ipco, with 0 meaning none, so an index is kept
            // only when it names an existing box. Entries for items other than the primary item
            // are skipped but still read past.
            if (id == primaria && indice >= 1 && indice <= props.size()) {
                const CajaP& c = props[indice - 1];
                p.propiedades.emplace_back(b.mid(c.inicio, c.fin - c.inicio), esencial);
            }
        }
    }
    return p;
}

} // namespace

const char* extension(FormatoPrueba formato)
{
    switch (formato) {
    case FormatoPrueba::PNG: return "png";
    case FormatoPrueba::WebP: return "webp";
    case FormatoPrueba::HEIC: return "heic";
    case FormatoPrueba::AVIF: return "avif";
    }
    return "";
}

std::string sinCodificador(FormatoPrueba formato)
{
    switch (formato) {
    case FormatoPrueba::PNG:
    case FormatoPrueba::WebP:
        if (!QImageWriter::supportedImageFormats().contains(extension(formato)))
            return std::string("the toolkit has no ") + extension(formato) + " writer here";
        return {};
    case FormatoPrueba::HEIC:
        if (!heif_have_encoder_for_format(heif_compression_HEVC))
            return "this system's libheif has no HEVC encoder: no HEIC test file can be made";
        return {};
    case FormatoPrueba::AVIF:
        if (!heif_have_encoder_for_format(heif_compression_AV1))
            return "this system's libheif has no AV1 encoder: no AVIF test file can be made";
        return {};
    }
    return "unknown format";
}

QByteArray conOrientacionExif(const QByteArray& foto, int orientacion)
{
    const QByteArray tiff = tiffConOrientacion(orientacion);
    if (foto.startsWith("\x89PNG\r\n\x1a\n") && foto.mid(12, 4) == "IHDR") {
        // After the header chunk (8 + 4 + 4 + 13 + 4 bytes).
        QByteArray cuerpo = QByteArray("eXIf") + tiff;
        QByteArray trozo;
        // The chunk length counts only the data (the TIFF block), not the type or CRC. The CRC, by
        // contrast, covers the type together with the data.
        ponBE32(trozo, static_cast<std::uint32_t>(tiff.size()));
        trozo += cuerpo;
        ponBE32(trozo, crcPNG(cuerpo));
        QByteArray r = foto;
        r.insert(33, trozo);
        return r;
    }
    if (foto.startsWith("RIFF") && foto.mid(8, 4) == "WEBP") {
        // trozos holds every chunk after the 12-byte RIFF/size/WEBP header, so the RIFF size can
        // be recomputed once chunks are added.
        QByteArray trozos = foto.mid(12);
        QByteArray exif("EXIF", 4);
        ponLE32(exif, static_cast<std::uint32_t>(tiff.size()));
        exif += tiff;
        // RIFF chunks are padded to an even length, and the pad byte is not counted in the chunk's
        // size field. The 26-byte TIFF block built here needs no pad.
        if (tiff.size() % 2)
            exif.append('\0');
        if (trozos.startsWith("VP8X")) {
            // Offset 8 is the first byte of the VP8X data, which holds the feature flags; 0x08 is
            // OR-ed in and the other flags stay as they were.
            trozos[8] = static_cast<char>(trozos[8] | 0x08);  // it has an EXIF chunk
        } else {
            // A simple WebP becomes an extended one: its canvas from its frame.
            int ancho = 0, alto = 0;
            bool alfa = false;
            if (trozos.startsWith("VP8 ")) {
                // In a VP8 chunk the frame's width and height sit 6 and 8 bytes into the frame
                // data, after the 3-byte frame tag and 3-byte start code. Each is 14 bits, with
                // the top 2 bits holding a scale that is dropped here.
                ancho = static_cast<int>(le16(trozos, 8 + 6) & 0x3FFF);
                alto = static_cast<int>(le16(trozos, 8 + 8) & 0x3FFF);
            } else if (trozos.startsWith("VP8L")) {
                // After the VP8L signature byte come 14 bits of width minus one, 14 bits of height
                // minus one, then the alpha bit. A 640 by 480 picture gives 639 and 479.
                const std::uint32_t bits = le32(trozos, 8 + 1);
                ancho = static_cast<int>(bits & 0x3FFF) + 1;
                alto = static_cast<int>((bits >> 14) & 0x3FFF) + 1;
                alfa = (bits >> 28) & 1;
            } else {
                return {};
            }
            QByteArray vp8x("VP8X", 4);
            // The VP8X data is 10 bytes: the flags byte (EXIF, plus alpha when VP8L says so),
            // three reserved bytes, then the canvas width and height minus one in 24 bits each.
            ponLE32(vp8x, 10);
            vp8x.append(static_cast<char>(0x08 | (alfa ? 0x10 : 0)));
            vp8x.append(3, '\0');
            ponLE24(vp8x, static_cast<std::uint32_t>(ancho - 1));
            ponLE24(vp8x, static_cast<std::uint32_t>(alto - 1));
            trozos.prepend(vp8x);
        }
        trozos += exif;
        QByteArray r("RIFF", 4);
        // The RIFF size counts the "WEBP" tag plus every chunk, but not the 8-byte RIFF header.
        ponLE32(r, static_cast<std::uint32_t>(4 + trozos.size()));
        r += "WEBP";
        r += trozos;
        return r;
    }
    return {};
}

QByteArray bytesFoto(const QImage& imagen, FormatoPrueba formato, int orientacion, int calidad)
{
    // HEIC and AVIF take the libheif path, which stores the orientation in the file itself. PNG
    // and WebP are written by Qt and get EXIF added afterwards.
    if (formato == FormatoPrueba::HEIC || formato == FormatoPrueba::AVIF)
        return codificaHEIF(imagen, formato, orientacion, calidad);
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    // Only WebP is given the quality; PNG gets -1, Qt's default, since it is lossless.
    if (!imagen.save(&b, extension(formato), formato == FormatoPrueba::WebP ? calidad : -1))
        return {};
    b.close();
    // If the writer's output is neither a PNG nor a WebP as recognised, conOrientacionExif returns
    // empty, so the whole call reports failure.
    return orientacion == 1 ? datos : conOrientacionExif(datos, orientacion);
}

namespace {

/// Replaces every four-letter `tipo` of a HEIF file's boxes by `por`.
QByteArray cambiaTipos(QByteArray b, const char* tipo, const char* por)
{
    // This searches the raw bytes, not the box tree, so the same four bytes inside coded data are
    // changed too. The walk ends at the first miss, or at a match before index 4, where no box
    // size could come before it.
    for (qsizetype i = b.indexOf(tipo); i >= 4; i = b.indexOf(tipo, i + 4))
        b.replace(i, 4, por, 4);
    return b;
}

// Overwrites four bytes in place with v big-endian; the array keeps its size.
void ponBE32En(QByteArray& b, qsizetype i, std::uint32_t v)
{
    QByteArray n;
    ponBE32(n, v);
    b.replace(i, 4, n);
}

} // namespace

std::vector<FotoDanada> fotosDanadas(FormatoPrueba formato, const QByteArray& buena)
{
    const std::string vacio = "vacío";
    const std::string incompleto = "incompleto";
    const std::string noValidos = "no son válidos";
    const std::string enorme = "demasiado grande";
    // firma is how many leading bytes the "solo_la_firma" copy keeps: the PNG signature, the
    // RIFF/WEBP header, or the whole ftyp box for HEIF.
    qsizetype firma = 0;
    QByteArray cabecera, datos, tamano;
    switch (formato) {
    case FormatoPrueba::PNG: {
        if (!buena.startsWith("\x89PNG\r\n\x1a\n") || buena.mid(12, 4) != "IHDR")
            return {};
        firma = 8;
        cabecera = buena;
        // Renaming the chunk type makes IHDR unrecognisable while leaving its length and CRC as
        // they were.
        cabecera.replace(12, 4, "IHDX", 4);
        // A bit depth PNG does not have (the header's checksum no longer
        // matches either).
        datos = buena;
        // Offset 24 is IHDR's bit-depth byte, just after the 4-byte width at 16 and the 4-byte
        // height at 20.
        datos[24] = 7;
        tamano = buena;
        // Both dimensions become 20000, giving 400 million pixels declared, while the data and CRC
        // stay those of the small picture.
        ponBE32En(tamano, 16, 20000);
        ponBE32En(tamano, 20, 20000);
        break;
    }
    case FormatoPrueba::WebP: {
        if (!buena.startsWith("RIFF") || buena.mid(8, 4) != "WEBP" || buena.mid(12, 4) != "VP8 ")
            return {};
        firma = 12;
        cabecera = buena;
        cabecera.replace(12, 4, "VP9 ", 4);
        // The first partition said to be longer than the whole file.
        datos = buena;
        // Bytes 20 to 22 are the VP8 frame tag. Its top 19 bits are the first partition's size, so
        // these writes make that size 524287 whatever it was.
        datos[20] = static_cast<char>(datos[20] | 0xE0);
        datos[21] = static_cast<char>(0xFF);
        datos[22] = static_cast<char>(0xFF);
        // The frame's size: 14 bits each way, kept with its scale bits.
        tamano = buena;
        // Width and height start at offsets 26 and 28. Each becomes 0x3FFF, or 16383 pixels, and
        // the 0xC0 mask keeps the two scale bits.
        for (qsizetype i : {26, 28}) {
            tamano[i] = static_cast<char>(0xFF);
            tamano[i + 1] = static_cast<char>((tamano[i + 1] & 0xC0) | 0x3F);
        }
        break;
    }
    case FormatoPrueba::HEIC:
    case FormatoPrueba::AVIF: {
        if (buena.mid(4, 4) != "ftyp" || buena.indexOf("meta") < 0)
            return {};
        // For HEIF the first box is ftyp, and its size field says how long it is, so the cut keeps
        // exactly that box.
        firma = be32(buena, 0);
        cabecera = cambiaTipos(buena, "meta", "mxta");
        // Without the codec's settings the picture cannot be decoded.
        datos = formato == FormatoPrueba::HEIC ? cambiaTipos(buena, "hvcC", "hvcX") : cambiaTipos(buena, "av1C", "av1X");
        tamano = buena;
        // In each ispe, width and height follow the type (4 bytes), version and flags (4 bytes).
        // Every ispe gets 40000 by 40000, so a grid and its tiles all claim the huge size.
        for (qsizetype i = tamano.indexOf("ispe"); i >= 4; i = tamano.indexOf("ispe", i + 4)) {
            ponBE32En(tamano, i + 8, 40000);
            ponBE32En(tamano, i + 12, 40000);
        }
        break;
    }
    }
    // Every format that passes its check gets the same seven cases in this order; each copy starts
    // from the unchanged good bytes.
    return {
        {"vacio", {}, vacio},
        {"solo_la_firma", buena.left(firma), incompleto},
        {"cortado_a_la_mitad", buena.left(buena.size() / 2), incompleto},
        {"sin_el_ultimo_byte", buena.left(buena.size() - 1), incompleto},
        {"cabecera_corrupta", cabecera, noValidos},
        {"datos_que_el_decodificador_rechaza", datos, noValidos},
        {"dimensiones_enormes", tamano, enorme},
    };
}

bool escribeBytes(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    // A short write counts as failure, so a partly written file still returns false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

bool guardaFoto(const QImage& imagen, FormatoPrueba formato, const QString& ruta, int orientacion, int calidad)
{
    const QByteArray datos = bytesFoto(imagen, formato, orientacion, calidad);
    // An empty result from bytesFoto stops the call before any file is created or truncated.
    return !datos.isEmpty() && escribeBytes(ruta, datos);
}

QByteArray bytesHEICEnTeselas(const QImage& imagen, int lado, int calidad)
{
    // Tiles smaller than 64 pixels are refused, as is a system without a HEVC encoder.
    if (imagen.isNull() || lado < 64 || !heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    // This is rounding-up division: a 1000 by 700 picture with 512-pixel tiles gives 2 columns and
    // 2 rows.
    const int columnas = (imagen.width() + lado - 1) / lado;
    const int filas = (imagen.height() + lado - 1) / lado;
    // The grid stores rows minus one and columns minus one in one byte each, so 256 is the most
    // either can be.
    if (columnas > 256 || filas > 256)
        return {};
    // Each tile coded on its own; properties shared when they are the same
    // bytes (the codec's settings are the same for every tile).
    std::vector<QByteArray> propiedades;
    std::map<QByteArray, std::uint32_t> indices;
    std::vector<std::vector<std::pair<std::uint32_t, bool>>> asociaciones;
    std::vector<QByteArray> datos;
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c) {
            // The tile is filled black first, so the part past the picture's edge is black. In the
            // 1000 by 700 example the right column gets 24 black columns and the bottom row 324
            // black rows. RGB32 has no alpha, so each tile is coded as RGB.
            QImage tesela(lado, lado, QImage::Format_RGB32);
            tesela.fill(Qt::black);
            QPainter pintor(&tesela);
            pintor.drawImage(0, 0, imagen, c * lado, f * lado, lado, lado);
            pintor.end();
            const std::optional<PiezaHEIC> pieza =
                leePieza(codificaHEIF(tesela, FormatoPrueba::HEIC, 1, calidad));
            if (!pieza)
                return {};
            std::vector<std::pair<std::uint32_t, bool>> suyas;
            for (const auto& [caja, esencial] : pieza->propiedades) {
                // Equal property bytes map to the index given the first time they were seen, so
                // identical hvcC and ispe boxes are stored once. Indices are 1-based, as ipma
                // expects.
                auto [it, nueva] = indices.emplace(caja, static_cast<std::uint32_t>(propiedades.size() + 1));
                if (nueva)
                    propiedades.push_back(caja);
                suyas.emplace_back(it->second, esencial);
            }
            asociaciones.push_back(std::move(suyas));
            datos.push_back(pieza->datos);
        }
    const auto n = static_cast<std::uint32_t>(datos.size());
    // Item IDs are written as 16-bit fields in pitm, iinf, iloc, iref and ipma.
    const std::uint32_t grid = 1;  // the grid's item; tiles are 2 .. n + 1

    QByteArray ispe;
    ponBE32(ispe, static_cast<std::uint32_t>(imagen.width()));
    ponBE32(ispe, static_cast<std::uint32_t>(imagen.height()));
    propiedades.push_back(cajaCompleta("ispe", 0, 0, ispe));
    const auto indiceIspe = static_cast<std::uint32_t>(propiedades.size());

    QByteArray hdlr;
    // The hdlr contents are a zero pre-defined field, the handler type, 12 reserved bytes and an
    // empty name ending in its null.
    ponBE32(hdlr, 0);
    hdlr += "pict";
    hdlr.append(12, '\0');
    hdlr.append('\0');
    QByteArray pitm;
    ponBE16(pitm, grid);
    QByteArray iinf;
    ponBE16(iinf, n + 1);
    // infe version 2 holds a 16-bit item ID, a 16-bit protection index, the four-letter item type
    // and a null-terminated empty name.
    const auto infe = [](std::uint32_t id, const char* tipo, std::uint32_t banderas) {
        QByteArray e;
        ponBE16(e, id);
        ponBE16(e, 0);
        e.append(tipo, 4);
        e.append('\0');
        return cajaCompleta("infe", 2, banderas, e);
    };
    iinf += infe(grid, "grid", 0);
    for (std::uint32_t k = 0; k < n; ++k)
        iinf += infe(2 + k, "hvc1", 1);  // hidden: only the grid is shown
    QByteArray dimg;
    ponBE16(dimg, grid);
    ponBE16(dimg, n);
    for (std::uint32_t k = 0; k < n; ++k)
        ponBE16(dimg, 2 + k);
    QByteArray ipco;
    for (const QByteArray& p : propiedades)
        ipco += p;
    QByteArray ipma;
    // There is one ipma entry for the grid plus one per tile; flag 1 on the box selects 16-bit
    // associations with bit 15 as essential.
    ponBE32(ipma, n + 1);
    ponBE16(ipma, grid);
    // The grid has a single association, to the ispe with the full picture's size added after all
    // tile properties.
    ipma.append(static_cast<char>(1));
    ponBE16(ipma, indiceIspe);
    for (std::uint32_t k = 0; k < n; ++k) {
        ponBE16(ipma, 2 + k);
        // The association count is one byte, so it is taken from the tile's list as leePieza read
        // it.
        ipma.append(static_cast<char>(asociaciones[k].size()));
        for (const auto& [indice, esencial] : asociaciones[k])
            ponBE16(ipma, indice | (esencial ? 0x8000 : 0));
    }
    // The grid's description: rows, columns and the picture's size.
    QByteArray rejilla;
    rejilla.append('\0');
    rejilla.append('\0');
    // Version 0 and flags 0 come first; flags without bit 0 mean the output size that follows is
    // 16 bits each way.
    rejilla.append(static_cast<char>(filas - 1));
    rejilla.append(static_cast<char>(columnas - 1));
    ponBE16(rejilla, static_cast<std::uint32_t>(imagen.width()));
    ponBE16(rejilla, static_cast<std::uint32_t>(imagen.height()));

    // The item locations point into the media data that follows the
    // metadata: made twice, the second time with the offsets known (their
    // size does not change).
    const auto iloc = [&](std::uint32_t inicioDatos) {
        QByteArray l;
        l.append(static_cast<char>(0x44));  // 4-byte offsets and lengths
        l.append(static_cast<char>(0x00));  // no base offset, no index
        ponBE16(l, n + 1);
        ponBE16(l, grid);
        ponBE16(l, 1);  // in the metadata's own data box
        ponBE16(l, 0);
        ponBE16(l, 1);
        ponBE32(l, 0);
        ponBE32(l, static_cast<std::uint32_t>(rejilla.size()));
        // Construction method 0 with no base offset makes these absolute file offsets. Tile k
        // starts where tile k - 1 ended, so tiles are laid out in mdat in the same order as datos.
        std::uint32_t desp = inicioDatos;
        for (std::uint32_t k = 0; k < n; ++k) {
            ponBE16(l, 2 + k);
            ponBE16(l, 0);
            ponBE16(l, 0);
            ponBE16(l, 1);
            ponBE32(l, desp);
            ponBE32(l, static_cast<std::uint32_t>(datos[k].size()));
            desp += static_cast<std::uint32_t>(datos[k].size());
        }
        return cajaCompleta("iloc", 1, 0, l);
    };
    // The ftyp contents are major brand heic, minor version 0, and compatible brands mif1 and
    // heic: 16 bytes, or a 24-byte box.
    QByteArray ftyp("heic", 4);
    ponBE32(ftyp, 0);
    ftyp += "mif1heic";
    const QByteArray cabecera = cajaCon("ftyp", ftyp);
    const auto meta = [&](std::uint32_t inicioDatos) {
        return cajaCompleta("meta", 0, 0,
                            cajaCompleta("hdlr", 0, 0, hdlr) + cajaCompleta("pitm", 0, 0, pitm)
                                + iloc(inicioDatos) + cajaCompleta("iinf", 0, 0, iinf)
                                + cajaCompleta("iref", 0, 0, cajaCon("dimg", dimg))
                                + cajaCon("iprp", cajaCon("ipco", ipco) + cajaCompleta("ipma", 0, 1, ipma))
                                + cajaCon("idat", rejilla));
    };
    // The media data begins after ftyp, the whole meta box and mdat's 8-byte header. meta(0) has
    // the same size as meta(inicio), since every offset in iloc is a fixed 4 bytes.
    const auto inicio = static_cast<std::uint32_t>(cabecera.size() + meta(0).size() + 8);
    QByteArray mdat;
    for (const QByteArray& d : datos)
        mdat += d;
    return cabecera + meta(inicio) + cajaCon("mdat", mdat);
}

} // namespace tes::prueba
