// SPDX-License-Identifier: GPL-3.0-or-later
// JPEGs with restart markers decoded in strips side by side: pixel for
// pixel what one pass gives, at every scale and sampling; files that cannot
// be cut, and damaged ones, exactly as one pass leaves them.
#include "tests/picture/FotosPrueba.h"

#include "qt/DecodificaFranjas.h"
#include "qt/DecodificaJPEG.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace tes {
namespace {

using prueba::MuestreoJPEG;
using prueba::OpcionesJPEG;

// Encodes a synthetic photo with the given encoder options into a temporary directory, optionally
// adds an EXIF orientation, and reads the file back. Any failing step gives an empty array, which
// callers reject with ASSERT_FALSE(isEmpty()). The bytes must be read before returning, because
// the QTemporaryDir deletes the file when it goes out of scope.
QByteArray jpegCon(int ancho, int alto, const OpcionesJPEG& o, int orientacion = 0, std::uint32_t semilla = 5)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.jpg"));
    if (!prueba::guardaJPEGConOpciones(prueba::fotoSintetica(ancho, alto, semilla), ruta, o))
        return {};
    // An orientation of 0 adds no EXIF block; any other value is written as the file's
    // orientation.
    if (orientacion && !prueba::anadeOrientacion(ruta, orientacion))
        return {};
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets only the sampling and a restart interval counted in MCU rows, leaving every other option at
// its default; porMCUs below counts the interval in MCUs instead.
OpcionesJPEG porFilas(MuestreoJPEG m, int filas)
{
    OpcionesJPEG o;
    o.muestreo = m;
    o.filasPorReinicio = filas;
    return o;
}

OpcionesJPEG porMCUs(MuestreoJPEG m, int mcus)
{
    OpcionesJPEG o;
    o.muestreo = m;
    o.mcusPorReinicio = mcus;
    return o;
}

/// What a decode gave: a picture, nothing, or an error's message.
struct Salida
{
    // Empty when decodificaJPEG threw ErrorPlataforma; error then holds its message and is
    // otherwise empty.
    std::optional<JPEGDecodificado> jpeg;
    std::string error;
};

// Wraps decodificaJPEG so that two decodes can be compared as values, failures included. Only
// ErrorPlataforma is caught, so any other exception fails the test. For franjas, the tests pass 1
// for a single pass and 0 to let the decoder choose the strip count.
Salida decodifica(const QByteArray& datos, int lado, int franjas, const std::atomic<bool>* abandono = nullptr)
{
    Salida s;
    try {
        s.jpeg = decodificaJPEG(datos, "prueba.jpg", lado, abandono, franjas);
    } catch (const ErrorPlataforma& e) {
        s.error = e.what();
    }
    return s;
}

::testing::AssertionResult mismosPixeles(const QImage& a, const QImage& b)
{
    // The format is compared as well as the size, because the row loop below counts 4 bytes a
    // pixel for both pictures.
    if (a.size() != b.size() || a.format() != b.format())
        return ::testing::AssertionFailure() << "sizes " << a.width() << "×" << a.height() << " and " << b.width()
                                             << "×" << b.height();
    const auto bytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return ::testing::AssertionFailure() << "first different row: " << y << " of " << a.height();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult mismaSalida(const Salida& a, const Salida& b)
{
    // Error messages are compared first, so two failed decodes match only if their text is
    // identical.
    if (a.error != b.error)
        return ::testing::AssertionFailure() << "errors \"" << a.error << "\" and \"" << b.error << "\"";
    if (a.jpeg.has_value() != b.jpeg.has_value())
        return ::testing::AssertionFailure() << "a picture only from " << (a.jpeg ? "the first" : "the second");
    // Both decodes failed with the same message, which counts as the same output.
    if (!a.jpeg)
        return ::testing::AssertionSuccess();
    // The stored size, orientation and cut-short flag must match before any pixel is compared.
    if (a.jpeg->guardado != b.jpeg->guardado || a.jpeg->orientacion != b.jpeg->orientacion
        || a.jpeg->incompleto != b.jpeg->incompleto)
        return ::testing::AssertionFailure() << "size as stored, orientation or cut-short flag differ";
    return mismosPixeles(a.jpeg->imagen, b.jpeg->imagen);
}

// ---- Every layout against one pass ------------------------------------------

struct CasoFranjas
{
    const char* nombre;
    int ancho;
    int alto;
    OpcionesJPEG opciones;
    // Whether the decoder is expected to split this file into more than one strip; when false,
    // exactly one strip must be reported.
    bool seCorta;
    // 0 means no EXIF orientation is added to the file.
    int orientacion = 0;
};

// Lets gtest print a parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const CasoFranjas& c, std::ostream* os)
{
    *os << c.nombre;
}

class FranjasJPEG : public ::testing::TestWithParam<CasoFranjas>
{
};

TEST_P(FranjasJPEG, DanLoMismoQueUnaPasada)
{
    const CasoFranjas& c = GetParam();
    const QByteArray datos = jpegCon(c.ancho, c.alto, c.opciones, c.orientacion);
    ASSERT_FALSE(datos.isEmpty());
    // Asking for a fraction of the longest side is expected to select the decoder's matching 1/2,
    // 1/4 or 1/8 scale.
    const int lado = std::max(c.ancho, c.alto);
    // Whole, then scaled by the decoder to 1/2, 1/4 and 1/8.
    const int lados[] = {0, lado / 2, lado / 4, lado / 8};
    const int denominadores[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        const Salida una = decodifica(datos, lados[i], 1);
        ASSERT_TRUE(una.jpeg.has_value()) << una.error;
        ASSERT_EQ(una.jpeg->franjas, 1);
        const int d = denominadores[i];
        // Scaled sizes round up: for 333 × 250 at 1/8 this gives (333 + 7) / 8 = 42 by (250 + 7) /
        // 8 = 32.
        ASSERT_EQ(una.jpeg->imagen.size(), QSize((c.ancho + d - 1) / d, (c.alto + d - 1) / d));
        for (int pedidas : {2, 3, 5}) {
            SCOPED_TRACE("1/" + std::to_string(d) + ", " + std::to_string(pedidas) + " strips");
            const Salida franjas = decodifica(datos, lados[i], pedidas);
            ASSERT_TRUE(franjas.jpeg.has_value()) << franjas.error;
            if (c.seCorta) {
                EXPECT_GT(franjas.jpeg->franjas, 1);
                // The decoder may use fewer strips than asked, but never more; a 40 × 40 picture
                // in 4:2:0 has only 3 MCU rows.
                EXPECT_LE(franjas.jpeg->franjas, pedidas);
            } else {
                EXPECT_EQ(franjas.jpeg->franjas, 1);
            }
            // The single-pass decode at the same scale is the reference that every strip count
            // must match exactly.
            EXPECT_TRUE(mismaSalida(franjas, una));
        }
    }
}

// Progressive, with a restart every row; the parameter table expects it to stay one pass.
OpcionesJPEG progresiva()
{
    OpcionesJPEG o = porFilas(MuestreoJPEG::Y420, 1);
    o.progresiva = true;
    return o;
}

// Arithmetic coding, with a restart every row; the parameter table also expects one pass.
OpcionesJPEG aritmetica()
{
    OpcionesJPEG o = porFilas(MuestreoJPEG::Y420, 1);
    o.aritmetica = true;
    return o;
}

// Each case's name becomes its test name through the lambda below. Only intervals that divide an
// MCU row (7 into 21) or cover whole rows (42 = 2 × 21) are expected to cut. Intervals of 5 and 31
// MCUs start partway through rows.
INSTANTIATE_TEST_SUITE_P(
    Muestreos, FranjasJPEG,
    ::testing::Values(
        // 333 × 250 in 4:2:0: 21 MCUs a row, 16 MCU rows, the last one short.
        CasoFranjas{"y420_cada_fila", 333, 250, porFilas(MuestreoJPEG::Y420, 1), true},
        CasoFranjas{"y420_cada_2_filas", 333, 250, porFilas(MuestreoJPEG::Y420, 2), true},
        CasoFranjas{"y420_cada_3_filas", 333, 250, porFilas(MuestreoJPEG::Y420, 3), true},
        CasoFranjas{"y420_medida_justa", 320, 240, porFilas(MuestreoJPEG::Y420, 1), true},
        CasoFranjas{"y420_tres_filas_de_mcu", 40, 40, porFilas(MuestreoJPEG::Y420, 1), true},
        CasoFranjas{"y422", 401, 203, porFilas(MuestreoJPEG::Y422, 1), true},
        CasoFranjas{"y440", 250, 333, porFilas(MuestreoJPEG::Y440, 1), true},
        CasoFranjas{"y444", 257, 129, porFilas(MuestreoJPEG::Y444, 1), true},
        CasoFranjas{"gris", 300, 211, porFilas(MuestreoJPEG::Gris, 1), true},
        CasoFranjas{"gris_cada_2_filas", 300, 211, porFilas(MuestreoJPEG::Gris, 2), true},
        CasoFranjas{"cmyk", 290, 170, porFilas(MuestreoJPEG::CMYK, 1), true},
        CasoFranjas{"ycck", 290, 170, porFilas(MuestreoJPEG::YCCK, 1), true},
        // A row is three intervals of 7 MCUs: every row still starts one.
        CasoFranjas{"tres_intervalos_por_fila", 333, 250, porMCUs(MuestreoJPEG::Y420, 7), true},
        CasoFranjas{"intervalo_de_dos_filas_en_mcus", 333, 250, porMCUs(MuestreoJPEG::Y420, 42), true},
        // Intervals of 5 MCUs start in the middle of rows: one pass.
        CasoFranjas{"intervalo_a_media_fila", 333, 250, porMCUs(MuestreoJPEG::Y420, 5), false},
        CasoFranjas{"intervalo_de_fila_y_media", 333, 250, porMCUs(MuestreoJPEG::Y420, 31), false},
        CasoFranjas{"sin_reinicios", 333, 250, OpcionesJPEG{}, false},
        CasoFranjas{"progresiva", 333, 250, progresiva(), false},
        CasoFranjas{"aritmetica", 333, 250, aritmetica(), false},
        CasoFranjas{"girada", 333, 250, porFilas(MuestreoJPEG::Y420, 1), true, 6}),
    [](const ::testing::TestParamInfo<CasoFranjas>& i) { return std::string(i.param.nombre); });

// ---- The cut itself ---------------------------------------------------------

/// The restart markers' codes in a stream's compressed data, in order, and
/// whether the data end at an end marker.
struct Marcas
{
    // The restart numbers 0–7, in the order they appear in the scan.
    std::vector<int> reinicios;
    bool fin = false;
    // Height from the SOF0 frame header; it stays 0 if the stream has none.
    int alto = 0;
};

// Walks the header segments from byte 2, just past SOI, using each segment's big-endian length,
// and stops after the SOS segment. It then scans the compressed data for marker bytes.
Marcas marcasDe(const QByteArray& d)
{
    Marcas m;
    const auto b = [&d](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    qsizetype i = 2;
    while (i + 4 <= d.size()) {
        const unsigned char codigo = b(i + 1);
        const qsizetype largo = (b(i + 2) << 8) | b(i + 3);
        if (codigo == 0xC0)
            m.alto = (b(i + 5) << 8) | b(i + 6);
        // A segment's length counts its own two length bytes but not the two marker bytes, hence 2
        // + largo.
        i += 2 + largo;
        if (codigo == 0xDA)
            break;
    }
    for (; i + 1 < d.size(); ++i) {
        // 0xFF followed by 0x00 is a stuffed data byte, not a marker.
        if (b(i) != 0xFF || b(i + 1) == 0x00)
            continue;
        if (b(i + 1) >= 0xD0 && b(i + 1) <= 0xD7) {
            m.reinicios.push_back(b(i + 1) - 0xD0);
        } else if (b(i + 1) == 0xD9) {
            // fin is true only when EOI is the stream's last two bytes; anything after it leaves
            // fin false.
            m.fin = i + 2 == d.size();
            break;
        }
    }
    return m;
}

// Strips that cover the picture's MCU rows once, each stream starting one
// restart step above its strip with its markers numbered from RST0, and
// each decoding alone to its own height.
TEST(CorteEnFranjas, CubrenLaFotoYCadaFlujoEsUnJPEG)
{
    const QByteArray datos = jpegCon(333, 250, porFilas(MuestreoJPEG::Y420, 1));
    ASSERT_FALSE(datos.isEmpty());
    CabeceraFranjas c;
    c.ancho = 333;
    c.alto = 250;
    // 4:2:0 samples chroma at half height, so one MCU row is 16 pixels tall; 250 pixels give 16
    // rows.
    c.altoMCU = 16;
    // 333 / 16 rounded up is 21 MCUs a row, and an interval of 21 gives one restart per MCU row.
    c.mcusPorFila = 21;
    c.intervalo = 21;
    for (int pedidas : {2, 5, 16, 40}) {
        SCOPED_TRACE(pedidas);
        const std::vector<FranjaJPEG> franjas = cortaEnFranjas(datos, c, pedidas);
        // At most one strip per MCU row, so asking for 40 strips yields 16.
        ASSERT_EQ(static_cast<int>(franjas.size()), std::min(pedidas, 16));
        int siguiente = 0;
        for (std::size_t s = 0; s < franjas.size(); ++s) {
            const FranjaJPEG& f = franjas[s];
            EXPECT_EQ(f.desde, siguiente);
            EXPECT_GT(f.hasta, f.desde);
            // Every strip after the first starts its stream one MCU row above its own first row.
            EXPECT_EQ(f.primera, s == 0 ? 0 : f.desde - 1);
            siguiente = f.hasta;
            const bool ultima = s + 1 == franjas.size();
            // Streams other than the last run one row past hasta. A last strip with primera 7 has
            // 16 − 7 = 9 rows and a height of 250 − 112 = 138.
            const int filasMCU = (ultima ? 16 : f.hasta + 1) - f.primera;
            // The picture's last MCU row is short (250 = 15 × 16 + 10).
            const int alto = std::min(250, 16 * (f.primera + filasMCU)) - 16 * f.primera;
            const Marcas m = marcasDe(f.flujo);
            EXPECT_EQ(m.alto, alto);
            EXPECT_TRUE(m.fin);
            // There is one marker between each pair of rows and none after the last, renumbered
            // from RST0 and wrapping after RST7.
            ASSERT_EQ(static_cast<int>(m.reinicios.size()), filasMCU - 1);
            for (std::size_t k = 0; k < m.reinicios.size(); ++k)
                EXPECT_EQ(m.reinicios[k], static_cast<int>(k % 8));
            // Each strip's stream must decode alone to a full, uncut picture of its computed
            // height.
            const Salida sola = decodifica(f.flujo, 0, 1);
            ASSERT_TRUE(sola.jpeg.has_value());
            EXPECT_EQ(sola.jpeg->imagen.size(), QSize(333, alto));
            EXPECT_FALSE(sola.jpeg->incompleto);
        }
        // The strips together must end exactly at the picture's last MCU row.
        EXPECT_EQ(siguiente, 16);
    }
    // Intervals that do not start rows, or none at all: no cut.
    c.intervalo = 5;
    EXPECT_TRUE(cortaEnFranjas(datos, c, 4).empty());
    // An interval of 0 means the file has no restart markers.
    c.intervalo = 0;
    EXPECT_TRUE(cortaEnFranjas(datos, c, 4).empty());
    // A header read differently from the file's: no cut.
    c.intervalo = 42;
    // The file's markers come every 21 MCUs, so a header claiming 42 does not match them.
    EXPECT_TRUE(cortaEnFranjas(datos, c, 4).empty());
}

// A photo of a million pixels is cut without being asked, into as many
// strips as there are processors (up to eight).
TEST(CorteEnFranjas, UnaFotoGrandeSeCortaSola)
{
    // 1280 × 832 is 1,064,960 pixels, above a million; the 1000 × 800 file below has 800,000.
    const QByteArray datos = jpegCon(1280, 832, porFilas(MuestreoJPEG::Y420, 1));
    ASSERT_FALSE(datos.isEmpty());
    // The expected strip count is the thread count clamped to between 1 and 8.
    const int procesadores = std::clamp(QThread::idealThreadCount(), 1, 8);
    for (int lado : {0, 256}) {
        const Salida sola = decodifica(datos, lado, 0);
        const Salida una = decodifica(datos, lado, 1);
        ASSERT_TRUE(sola.jpeg.has_value()) << sola.error;
        EXPECT_EQ(sola.jpeg->franjas, procesadores);
        EXPECT_TRUE(mismaSalida(sola, una));
    }
    // Below a million pixels, one pass.
    const Salida pequena = decodifica(jpegCon(1000, 800, porFilas(MuestreoJPEG::Y420, 1)), 0, 0);
    ASSERT_TRUE(pequena.jpeg.has_value());
    EXPECT_EQ(pequena.jpeg->franjas, 1);
}

// A click decodes the preview and the whole picture side by side: both in
// strips at once, each gives what one pass gives.
TEST(CorteEnFranjas, LaVistaYLaFotoEnteraALaVez)
{
    const QByteArray datos = jpegCon(1280, 832, porFilas(MuestreoJPEG::Y420, 1));
    ASSERT_FALSE(datos.isEmpty());
    const Salida vistaUna = decodifica(datos, 256, 1);
    const Salida enteraUna = decodifica(datos, 0, 1);
    // Four rounds give overlapping runs more chances to interfere.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        SCOPED_TRACE(vuelta);
        Salida vista;
        Salida entera;
        // The preview decodes on another thread while this thread decodes the whole picture, each
        // in 3 strips, so their strip work overlaps.
        std::thread hilo([&] { vista = decodifica(datos, 256, 3); });
        entera = decodifica(datos, 0, 3);
        // Joining before reading vista means the other thread's write is complete and visible.
        hilo.join();
        ASSERT_TRUE(vista.jpeg.has_value() && entera.jpeg.has_value());
        EXPECT_EQ(vista.jpeg->franjas, 3);
        EXPECT_EQ(entera.jpeg->franjas, 3);
        EXPECT_TRUE(mismaSalida(vista, vistaUna));
        EXPECT_TRUE(mismaSalida(entera, enteraUna));
    }
}

// A decode nobody waits for stops in every strip.
TEST(CorteEnFranjas, ElAbandonoDetieneLasFranjas)
{
    const QByteArray datos = jpegCon(333, 250, porFilas(MuestreoJPEG::Y420, 1));
    // The flag is already set when the call starts, so the decode must report abandonment instead
    // of returning any picture.
    std::atomic<bool> abandonada{true};
    for (int lado : {0, 64}) {
        const Salida s = decodifica(datos, lado, 4, &abandonada);
        EXPECT_FALSE(s.jpeg.has_value());
        EXPECT_NE(s.error.find("abandonada"), std::string::npos) << s.error;
    }
}

// ---- Damaged files: exactly what one pass gives -----------------------------

/// Offsets of the restart markers' code bytes in a file's scan.
std::vector<qsizetype> codigosDeReinicio(const QByteArray& d)
{
    // Returns the offset of each marker's second byte, not its 0xFF, so callers can rewrite or
    // remove the code directly.
    std::vector<qsizetype> r;
    const qsizetype sos = d.indexOf(QByteArray("\xFF\xDA", 2));
    // If no SOS marker is found, indexOf gives -1 and i starts at 1, so the i >= 2 test skips the
    // loop.
    for (qsizetype i = sos + 2; i >= 2 && i + 1 < d.size(); ++i)
        if (static_cast<unsigned char>(d[i]) == 0xFF && (static_cast<unsigned char>(d[i + 1]) & 0xF8) == 0xD0)
            r.push_back(i + 1);
    return r;
}

/// Writes a new restart interval into the file's DRI segment.
QByteArray conIntervalo(QByteArray d, int intervalo)
{
    // Looks for the DRI marker with its fixed length of 4; a file without one gives an empty
    // array, which the test rejects.
    const qsizetype dri = d.indexOf(QByteArray("\xFF\xDD\x00\x04", 4));
    if (dri < 0)
        return {};
    // The interval is stored big-endian in the two bytes after the length.
    d[dri + 4] = static_cast<char>(intervalo >> 8);
    d[dri + 5] = static_cast<char>(intervalo & 0xFF);
    return d;
}

// Rewrites the SOF0 frame height at the same offsets marcasDe reads it from.
QByteArray conAlto(QByteArray d, int alto)
{
    const qsizetype sof = d.indexOf(QByteArray("\xFF\xC0", 2));
    d[sof + 5] = static_cast<char>(alto >> 8);
    d[sof + 6] = static_cast<char>(alto & 0xFF);
    return d;
}

struct CasoDanado
{
    const char* nombre;
    // Takes the good file and returns the damaged copy.
    std::function<QByteArray(const QByteArray&)> dana;
};

TEST(FranjasDanadas, DanLoMismoQueUnaPasada)
{
    // 4:2:0 with a restart every MCU row: 16 rows, 15 markers.
    const QByteArray buena = jpegCon(333, 250, porFilas(MuestreoJPEG::Y420, 1));
    // Asserting 15 markers ensures the marker indices up to 11 used below exist.
    ASSERT_EQ(codigosDeReinicio(buena).size(), 15u);
    const std::vector<CasoDanado> casos = {
        {"cortada_en_la_primera_franja", [](const QByteArray& d) { return d.left(d.size() * 3 / 10); }},
        {"cortada_en_la_ultima_franja", [](const QByteArray& d) { return d.left(d.size() - 100); }},
        {"cortada_tras_un_reinicio", [](const QByteArray& d) { return d.left(codigosDeReinicio(d)[7] + 1); }},
        {"sin_marcador_de_fin", [](const QByteArray& d) { return d.left(d.size() - 2); }},
        {"reinicio_fuera_de_orden",
         [](const QByteArray& d) {
             QByteArray r = d;
             // The fifth marker would be RST4 in the 0–7 cycle; RST7 breaks the sequence.
             r[codigosDeReinicio(d)[4]] = static_cast<char>(0xD0 + 7);
             return r;
         }},
        {"reinicio_hecho_relleno",
         [](const QByteArray& d) {
             QByteArray r = d;
             // Zeroing the code turns the marker into a stuffed 0xFF 0x00 data byte.
             r[codigosDeReinicio(d)[9]] = 0;
             return r;
         }},
        {"reinicio_quitado",
         [](const QByteArray& d) {
             QByteArray r = d;
             // Removes the seventh marker's 0xFF and code byte together.
             return r.remove(codigosDeReinicio(d)[6] - 1, 2);
         }},
        {"reinicio_de_mas",
         [](const QByteArray& d) {
             QByteArray r = d;
             const auto c = codigosDeReinicio(d);
             // Inserts an extra RST3 in the compressed data halfway between the third and fourth
             // markers.
             return r.insert((c[2] + c[3]) / 2, QByteArray("\xFF\xD3", 2));
         }},
        {"marcador_ajeno_en_los_datos",
         [](const QByteArray& d) {
             QByteArray r = d;
             const auto c = codigosDeReinicio(d);
             // Inserts a short APP1 segment (marker, length 4, two bytes) into the scan between
             // the 11th and 12th markers.
             return r.insert((c[10] + c[11]) / 2, QByteArray("\xFF\xE1\x00\x04" "ab", 6));
         }},
        {"intervalo_cero", [](const QByteArray& d) { return conIntervalo(d, 0); }},
        {"intervalo_uno", [](const QByteArray& d) { return conIntervalo(d, 1); }},
        {"intervalo_de_dos_filas", [](const QByteArray& d) { return conIntervalo(d, 42); }},
        {"intervalo_a_media_fila", [](const QByteArray& d) { return conIntervalo(d, 10); }},
        {"intervalo_enorme", [](const QByteArray& d) { return conIntervalo(d, 65535); }},
        {"marco_mas_alto", [](const QByteArray& d) { return conAlto(d, 300); }},
        {"marco_mas_bajo", [](const QByteArray& d) { return conAlto(d, 100); }},
        {"marco_sin_alto", [](const QByteArray& d) { return conAlto(d, 0); }},
    };
    for (const CasoDanado& c : casos) {
        const QByteArray mala = c.dana(buena);
        ASSERT_FALSE(mala.isEmpty()) << c.nombre;
        for (int lado : {0, 64}) {
            SCOPED_TRACE(std::string(c.nombre) + ", side " + std::to_string(lado));
            // Four strips and one pass must agree exactly, whether that means the same picture or
            // the same error message, both whole and at side 64.
            EXPECT_TRUE(mismaSalida(decodifica(mala, lado, 4), decodifica(mala, lado, 1)));
        }
    }
}

// Bytes changed at random, in the headers and in the compressed data: the
// strips give what one pass gives, and where the damage left the markers
// alone they are still used.
TEST(FranjasDanadas, BytesCambiadosAlAzar)
{
    // A 4:2:2 file here, unlike the 4:2:0 cases above.
    const QByteArray buena = jpegCon(333, 250, porFilas(MuestreoJPEG::Y422, 1));
    ASSERT_FALSE(buena.isEmpty());
    // The SOS segment of a three-component scan is 2 marker bytes plus a 12-byte length, so the
    // compressed data starts 14 bytes after the marker.
    const qsizetype datos = buena.indexOf(QByteArray("\xFF\xDA", 2)) + 14;
    // A xorshift32 generator with a fixed seed changes the same bytes on every run.
    std::uint32_t x = 2024;
    const auto azar = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    int cortadas = 0;
    for (int vuelta = 0; vuelta < 60; ++vuelta) {
        QByteArray mala = buena;
        // One in four changes the headers too.
        if (vuelta % 4 == 3)
            mala[2 + static_cast<qsizetype>(azar() % static_cast<std::uint32_t>(datos - 2))] = static_cast<char>(azar());
        for (int k = 0; k < 3; ++k) {
            // The range stops two bytes before the end, leaving the closing marker untouched.
            const auto donde = datos + static_cast<qsizetype>(azar() % static_cast<std::uint32_t>(buena.size() - 2 - datos));
            mala[donde] = static_cast<char>(azar());
        }
        for (int lado : {0, 64}) {
            SCOPED_TRACE("round " + std::to_string(vuelta) + ", side " + std::to_string(lado));
            const Salida franjas = decodifica(mala, lado, 3);
            EXPECT_TRUE(mismaSalida(franjas, decodifica(mala, lado, 1)));
            // Counts decodes that still used strips, showing that damage away from the markers
            // does not force a single pass.
            if (franjas.jpeg && franjas.jpeg->franjas > 1)
                ++cortadas;
        }
    }
    // Most changes fall inside an interval's data and leave the cut possible.
    EXPECT_GT(cortadas, 0);
}

} // namespace
} // namespace tes
