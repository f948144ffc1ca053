// SPDX-License-Identifier: GPL-3.0-or-later
// A photo's format told by its first bytes, and the EXIF orientation read
// from a TIFF block, without the toolkit: the same checks both platform
// layers make before any decoder sees a file.
#include "platform/RevisionFoto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tes {
namespace {

// Builds four bytes in big-endian order, most significant first: be32(24) gives the bytes 0, 0, 0,
// 24.
std::string be32(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>(v & 0xFF)};
}

/// A file type box with its major brand and compatible ones.
std::string ftyp(const std::string& mayor, const std::vector<std::string>& compatibles)
{
    // The major brand is followed by four zero bytes for the minor version, and then by each
    // compatible brand in order.
    std::string contenido = mayor + std::string(4, '\0');
    for (const std::string& c : compatibles)
        contenido += c;
    // The size counts the 8 bytes of size and type as well. For ftyp("heic", {"mif1", "heic"}) the
    // contents are 4 + 4 + 8 = 16 bytes, so the size written is 24.
    return be32(static_cast<std::uint32_t>(8 + contenido.size())) + "ftyp" + contenido;
}

// One row of the format table: the label shown on failure, the leading bytes, and the format
// formatoFoto must return for them.
struct CasoFormato
{
    const char* nombre;
    std::string bytes;
    FormatoFoto formato;
};

TEST(FormatoFoto, SeDistingueSoloPorLosPrimerosBytes)
{
    // The RIFF, ftyp and truncated rows check containers as well as magic bytes. A WAV is RIFF but
    // not WebP, and an MP4 is ftyp with no image brand. An ftyp box that claims 64 bytes when only
    // 12 are present is refused. Two of the JPEG row's four bytes are not enough.
    const CasoFormato casos[] = {
        {"JPEG", std::string("\xFF\xD8\xFF\xE0", 4), FormatoFoto::JPEG},
        {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), FormatoFoto::PNG},
        {"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), FormatoFoto::WebP},
        {"RIFF que no es WebP (un WAV)", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), FormatoFoto::Ninguno},
        {"HEIC de un teléfono", ftyp("heic", {"mif1", "heic"}), FormatoFoto::HEIC},
        {"HEIC por su marca compatible", ftyp("mif1", {"mif1", "heix"}), FormatoFoto::HEIC},
        {"HEIF sin marca de códec", ftyp("mif1", {"mif1"}), FormatoFoto::HEIC},
        {"AVIF", ftyp("avif", {"mif1", "miaf"}), FormatoFoto::AVIF},
        {"AVIF por su marca compatible", ftyp("mif1", {"avif", "mif1", "miaf"}), FormatoFoto::AVIF},
        {"secuencia AVIF", ftyp("avis", {"avis", "msf1"}), FormatoFoto::AVIF},
        {"vídeo MP4", ftyp("mp42", {"isom", "mp42"}), FormatoFoto::Ninguno},
        {"caja ftyp más larga que el archivo", be32(64) + "ftypheic", FormatoFoto::Ninguno},
        {"BMP", std::string("BM\x36\0\0\0", 6), FormatoFoto::Ninguno},
        {"GIF", "GIF89a", FormatoFoto::Ninguno},
        {"texto", "hola, no soy una foto", FormatoFoto::Ninguno},
        {"vacío", "", FormatoFoto::Ninguno},
        {"dos bytes de JPEG", std::string("\xFF\xD8", 2), FormatoFoto::Ninguno},
    };
    for (const CasoFormato& c : casos) {
        // SCOPED_TRACE labels any failure with the row's name, and the loop goes on to the next
        // row after an EXPECT fails.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(formatoFoto(c.bytes), c.formato);
    }
}

/// A TIFF block (after an optional "Exif\0\0") whose first directory holds
/// `entradas` entries, the orientation (type `tipo`) the last of them.
std::string tiff(bool intel, int orientacion, int entradas = 1, int tipo = 3, bool prefijo = false)
{
    // Writes 16 bits low byte first when intel is set and high byte first otherwise, so u16(42)
    // gives 42,0 for "II" and 0,42 for "MM".
    const auto u16 = [intel](unsigned v) {
        return intel ? std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}
                     : std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    };
    // Builds 32 bits from two 16-bit halves, low half first for Intel order. So u32(8) gives
    // 8,0,0,0 for Intel and 0,0,0,8 for Motorola.
    const auto u32 = [&](unsigned v) { return intel ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    // With prefijo set, six bytes come before the TIFF header, and the directory offset below
    // still counts from the "II"/"MM" mark.
    std::string t = prefijo ? std::string("Exif\0\0", 6) : std::string();
    t += intel ? "II" : "MM";
    // After the byte-order mark come 42 and the offset 8 of the first directory, which sits right
    // after this 8-byte header, and then the directory's entry count.
    t += u16(42) + u32(8) + u16(static_cast<unsigned>(entradas));
    // Adds entradas - 1 filler entries ahead of the orientation. Each is 12 bytes: tag, type 2,
    // count 4, and its four bytes inline.
    for (int k = 1; k < entradas; ++k)
        t += u16(0x010F) + u16(2) + u32(4) + std::string("Cam\0", 4);  // Make, as a camera writes it
    // The orientation entry has count 1. Its two-byte value fills the first half of the 4-byte
    // value field and the rest is zero.
    t += u16(0x0112) + u16(static_cast<unsigned>(tipo)) + u32(1) + u16(static_cast<unsigned>(orientacion)) + u16(0);
    // A zero next-directory offset ends the directory chain.
    t += u32(0);
    return t;
}

struct CasoTIFF
{
    const char* nombre;
    std::string bytes;
    int orientacion;
};

// Zero stands for no usable orientation: a value outside 1..8, an entry of type 4, a block cut
// short, or no TIFF header at all.
TEST(OrientacionTIFF, SeLeeDelPrimerDirectorio)
{
    // In "cortado antes de la entrada", the header (8) and entry count (2) end at byte 10 and the
    // 12-byte entry would end at 22. Keeping 14 bytes cuts the entry in its middle.
    const CasoTIFF casos[] = {
        {"Intel", tiff(true, 6), 6},
        {"Motorola", tiff(false, 8), 8},
        {"tras otras entradas", tiff(true, 3, 4), 3},
        {"con el prefijo de JPEG", tiff(false, 5, 1, 3, true), 5},
        {"valor fuera de 1..8", tiff(true, 9), 0},
        {"de tipo que no es SHORT", tiff(true, 6, 1, 4), 0},
        {"cortado antes de la entrada", tiff(true, 6).substr(0, 14), 0},
        {"sin cabecera TIFF", "no es un bloque EXIF", 0},
        {"vacío", "", 0},
    };
    for (const CasoTIFF& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(orientacionTIFF(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.orientacion);
    }
}

// ---- The walk over a file's parts -----------------------------------------

std::string caja(const std::string& tipo, const std::string& contenido)
{
    // A plain box: a 32-bit big-endian size that includes its own 8 header bytes, then the
    // four-letter type and the contents.
    return be32(static_cast<std::uint32_t>(8 + contenido.size())) + tipo + contenido;
}

/// A full box: version and flags, then its contents.
std::string cajaCompleta(const std::string& tipo, const std::string& contenido, unsigned version = 0)
{
    // A full box adds a version byte and three zero flag bytes in front of the contents, which
    // caja then counts in the size.
    return caja(tipo, std::string{static_cast<char>(version), 0, 0, 0} + contenido);
}

std::string be16(unsigned v)
{
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

/// A HEIF file with one picture (item 1) whose properties are `propiedades`
/// in that order, its data `datos` bytes long in the media data box, which
/// holds `enMdat` bytes.
std::string heif(const std::vector<std::string>& propiedades, std::uint32_t datos, std::uint32_t enMdat)
{
    std::string ipco;
    // ipma is built with one entry (be32(1)) for item 1 (be16(1)), then a one-byte count of its
    // associations.
    std::string ipma = be32(1) + be16(1) + std::string(1, static_cast<char>(propiedades.size()));
    for (std::size_t i = 0; i < propiedades.size(); ++i) {
        ipco += propiedades[i];
        // Each association byte has the top bit set and the property's 1-based index in ipco below
        // it, so the first property becomes 0x81 and the second 0x82.
        ipma += std::string(1, static_cast<char>(0x80 | (i + 1)));
    }
    const std::string cabecera = ftyp("heic", {"mif1", "heic"});
    // meta takes the data offset so it can be built twice: once with 0 to measure it, then with
    // the real offset. Every field is fixed-width, so both builds have the same size.
    const auto meta = [&](std::uint32_t desplazamiento) {
        // iloc version 0: 4-byte offsets and lengths, no base offset.
        const std::string iloc = std::string("\x44\x00", 2) + be16(1) + be16(1) + be16(0) + be16(1)
                                 + be32(desplazamiento) + be32(datos);
        // infe version 2 carries item ID 1, protection index 0, item type "hvc1" and an empty
        // name.
        const std::string infe = cajaCompleta("infe", be16(1) + be16(0) + "hvc1" + std::string(1, '\0'), 2);
        // The meta box holds a "pict" handler, primary item 1, the item's location, its info, and
        // the property container with its associations.
        return cajaCompleta("meta", cajaCompleta("hdlr", be32(0) + "pict" + std::string(13, '\0'))
                                        + cajaCompleta("pitm", be16(1)) + cajaCompleta("iloc", iloc)
                                        + cajaCompleta("iinf", be16(1) + infe)
                                        + caja("iprp", caja("ipco", ipco) + cajaCompleta("ipma", ipma)));
    };
    // The data starts right after ftyp (24 bytes), meta, and the 8-byte mdat header, which is
    // where mdat's contents begin.
    const auto inicio = static_cast<std::uint32_t>(cabecera.size() + meta(0).size() + 8);
    // mdat holds enMdat bytes. When datos is larger, the item's extent runs past the end of the
    // file, as in the "salen del archivo" row.
    return cabecera + meta(inicio) + caja("mdat", std::string(enMdat, 'x'));
}

std::string ispe(std::uint32_t ancho, std::uint32_t alto)
{
    // Width then height, each 32-bit big-endian, after the full-box header.
    return cajaCompleta("ispe", be32(ancho) + be32(alto));
}

std::string irot(int cuartos)
{
    // One byte holding the number of quarter turns. The rows expect 1 and 3 to transpose the
    // picture and 2 not to.
    return caja("irot", std::string(1, static_cast<char>(cuartos)));
}

std::string clap(std::uint32_t ancho, std::uint32_t alto)
{
    // Width and height, each as numerator and denominator 1, then both offsets as 0/1.
    return caja("clap", be32(ancho) + be32(1) + be32(alto) + be32(1) + be32(0) + be32(1) + be32(0) + be32(1));
}

std::string png(const std::vector<std::string>& trozos)
{
    std::string r("\x89PNG\r\n\x1a\n", 8);
    for (const std::string& t : trozos)
        r += be32(static_cast<std::uint32_t>(t.size() - 4)) + t + be32(0);  // the checksum is not looked at
    return r;
}

std::string le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

std::string webp(const std::string& trozos, std::uint32_t sobra = 0)
{
    // The RIFF size counts "WEBP" plus the chunks. Adding sobra makes the header claim that many
    // bytes more than the file holds.
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + trozos.size() + sobra)) + "WEBP" + trozos;
}

/// A lossless WebP frame's chunk of that size.
std::string vp8l(std::uint32_t ancho, std::uint32_t alto)
{
    // The width minus one goes in the low 14 bits and the height minus one from bit 14 up. For
    // 800x600 that is 799 | (599 << 14) = 9814815.
    const std::uint32_t bits = (ancho - 1) | ((alto - 1) << 14);
    // The chunk length 6 covers the one byte before the bits, the four bytes of bits, and one
    // trailing zero byte.
    return "VP8L" + le32(6) + std::string(1, '\x2F') + le32(bits) + std::string(1, '\0');
}

// The expected walk result: whether the structure is recognised, whether all its data is present,
// the size reported, and whether the picture comes out transposed.
struct CasoRecorrido
{
    const char* nombre;
    std::string bytes;
    bool valida, completa;
    int ancho, alto;
    bool traspuesta;
};

TEST(RecorreFoto, CadaFormatoDiceSuTamanoYSiEstaEntero)
{
    // An IHDR chunk for 640x480, followed by the five header bytes after the size.
    const std::string ihdr = "IHDR" + be32(640) + be32(480) + std::string("\x08\x02\0\0\0", 5);
    // A big-endian TIFF with orientation 6, which the PNG row expects to transpose the picture.
    const std::string exif = "eXIf" + tiff(false, 6);
    // The HEIF rows expect the size from ispe, or from clap when there is one, with any turn
    // reported apart as traspuesta. A turn listed before ispe is expected not to transpose.
    const CasoRecorrido casos[] = {
        // HEIF: the coded size, then a turn after it.
        {"HEIF", heif({ispe(4032, 3024)}, 100, 100), true, true, 4032, 3024, false},
        {"HEIF girada", heif({ispe(4032, 3024), irot(3)}, 100, 100), true, true, 4032, 3024, true},
        {"HEIF con el giro antes del tamaño", heif({irot(1), ispe(3024, 4032)}, 100, 100), true, true, 3024, 4032,
         false},
        {"HEIF media vuelta", heif({ispe(400, 300), irot(2)}, 10, 10), true, true, 400, 300, false},
        {"HEIF recortada y girada", heif({ispe(4096, 3072), clap(4032, 3024), irot(1)}, 10, 10), true, true, 4032,
         3024, true},
        {"HEIF cuyos datos salen del archivo", heif({ispe(400, 300)}, 100, 50), true, false, 400, 300, false},
        {"HEIF con la caja de datos cortada", heif({ispe(400, 300)}, 100, 100).substr(0, 300), true, false, 400, 300,
         false},
        {"HEIF sin metadatos", ftyp("heic", {"mif1"}) + caja("free", "nada"), false, true, 0, 0, false},
        // PNG: its header chunk, an EXIF block, its end chunk.
        {"PNG", png({ihdr, "IDAT" + std::string(10, 'x'), "IEND"}), true, true, 640, 480, false},
        {"PNG girada por su EXIF", png({ihdr, exif, "IDAT" + std::string(10, 'x'), "IEND"}), true, true, 640, 480,
         true},
        {"PNG sin final", png({ihdr, "IDAT" + std::string(10, 'x')}), true, false, 640, 480, false},
        {"PNG con otro trozo primero", png({"IDAT" + std::string(13, 'x'), "IEND"}), false, false, 0, 0, false},
        // WebP: the first chunk describes the picture; the header's length.
        {"WebP", webp(vp8l(800, 600)), true, true, 800, 600, false},
        {"WebP más corta de lo que dice", webp(vp8l(800, 600), 100), true, false, 800, 600, false},
        {"WebP ampliada con EXIF",
         webp("VP8X" + le32(10) + std::string("\x08\0\0\0", 4) + std::string("\x1f\x03\0\x57\x02\0", 6)
              + vp8l(800, 600) + "EXIF" + le32(26) + tiff(true, 8)),
         true, true, 800, 600, true},
        {"WebP con un trozo desconocido primero", webp("ABCD" + le32(2) + "xy"), false, true, 0, 0, false},
    };
    for (const CasoRecorrido& c : casos) {
        SCOPED_TRACE(c.nombre);
        const FormatoFoto formato = formatoFoto(c.bytes);
        // ASSERT_NE returns from the whole test, so a row whose format is not recognised stops
        // every later row from being checked.
        ASSERT_NE(formato, FormatoFoto::Ninguno);
        const EstructuraFoto e = recorreFoto(c.bytes, formato);
        EXPECT_EQ(e.valida, c.valida);
        // Once a structure is refused, its other fields are not compared.
        if (!c.valida)
            continue;
        EXPECT_EQ(e.completa, c.completa);
        EXPECT_EQ(e.ancho, c.ancho);
        EXPECT_EQ(e.alto, c.alto);
        EXPECT_EQ(e.traspuesta(), c.traspuesta);
    }
}

// A walk over any prefix of a file, or any byte changed, stays inside its
// bytes and ends: a damaged file is only ever refused.
TEST(RecorreFoto, NingunTrozoNiByteCambiadoLaHaceLeerFuera)
{
    const std::string ihdr = "IHDR" + be32(64) + be32(48) + std::string("\x08\x02\0\0\0", 5);
    // One file per format, each with a turn or orientation and, for HEIF, a crop, so the walk
    // passes through every kind of property.
    const std::string archivos[] = {
        heif({ispe(4096, 3072), clap(4032, 3024), irot(3)}, 40, 40),
        png({ihdr, "eXIf" + tiff(true, 6), "IDAT" + std::string(10, 'x'), "IEND"}),
        webp("VP8X" + le32(10) + std::string(10, '\0') + vp8l(64, 48) + "EXIF" + le32(26) + tiff(true, 8)),
    };
    for (const std::string& a : archivos) {
        const FormatoFoto formato = formatoFoto(a);
        // Covers every prefix length, from the empty string up to the whole file.
        for (std::size_t n = 0; n <= a.size(); ++n) {
            const EstructuraFoto e = recorreFoto(a.substr(0, n), formato);
            // Only strictly shorter prefixes must not be reported both valid and complete. The
            // full-length prefix is walked but not checked.
            if (n < a.size()) {
                EXPECT_FALSE(e.valida && e.completa) << n;
            }
        }
        // Each byte in turn is set to five boundary values. The only checks are that the reported
        // width and height never go negative.
        for (std::size_t i = 0; i < a.size(); ++i)
            for (unsigned char v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                std::string b = a;
                b[i] = static_cast<char>(v);
                const EstructuraFoto e = recorreFoto(b, formato);
                EXPECT_GE(e.ancho, 0);
                EXPECT_GE(e.alto, 0);
            }
    }
}

} // namespace
} // namespace tes
