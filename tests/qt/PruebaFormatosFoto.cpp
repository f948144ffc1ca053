// SPDX-License-Identifier: GPL-3.0-or-later
// Photos in PNG, WebP, HEIC and AVIF decoded as JPEG photos are: the same
// picture, the same size in play, the same orientation, told by their bytes
// whatever their name, abandoned when nobody waits for them, a tiled HEIC
// as phones store it, and transparency laid over white.
#include "tests/picture/FotosFormatos.h"
#include "tests/picture/FotosPrueba.h"
#include "tests/qt/Ayudas.h"

#include "engine/TamanoEnJuego.h"
#include "platform/RevisionFoto.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/TrabajosQt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace tes {
namespace {

using namespace prueba;

std::string nombreDe(FormatoPrueba f)
{
    return extension(f);
}

QImage pixelesDe(const DibujoCargado& r)
{
    return r.dibujo.vacio() ? QImage() : FuenteDibujoQt::pixeles(r.dibujo).convertToFormat(QImage::Format_RGB32);
}

/// How far a decode may stray from the picture coded: none for PNG,
/// what a lossy coder at quality 90 leaves for the others.
double tolerancia(FormatoPrueba f)
{
    return f == FormatoPrueba::PNG ? 0.0 : 6.0;
}

class FormatosFoto : public ::testing::TestWithParam<FormatoPrueba>
{
protected:
    void SetUp() override
    {
        if (const std::string sin = sinCodificador(GetParam()); !sin.empty())
            GTEST_SKIP() << sin;
        ASSERT_TRUE(dir.isValid());
    }
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    /// The picture written in the case's format under `nombre`.
    std::string escribe(const QImage& imagen, const QString& nombre, int orientacion = 1)
    {
        const QString r = ruta(nombre);
        EXPECT_TRUE(guardaFoto(imagen, GetParam(), r, orientacion)) << "no fixture " << nombre.toStdString();
        return r.toStdString();
    }
    QTemporaryDir dir;
};

// Decoded whole: the picture that was coded, at its size (odd sizes too).
TEST_P(FormatosFoto, SeDecodificaLaImagenCodificada)
{
    for (const QSize tamano : {QSize(333, 250), QSize(240, 321)}) {
        SCOPED_TRACE(std::to_string(tamano.width()) + " x " + std::to_string(tamano.height()));
        const QImage fuente = fotoSintetica(tamano.width(), tamano.height(), 21);
        const std::string foto = escribe(fuente, QStringLiteral("foto.") + extension(GetParam()));
        const DibujoCargado r = cargaDibujoEscalado(foto, 0);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), tamano);
        const QImage decodificada = pixelesDe(r);
        ASSERT_EQ(decodificada.size(), tamano);
        EXPECT_LE(diferenciaMedia(decodificada, fuente), tolerancia(GetParam()));
        EXPECT_EQ(decodificada.format(), QImage::Format_RGB32);
    }
}

// For play, a photo comes out at the size a JPEG of the same size gives on
// the same screens: the screens here are small, so that small pictures
// cross every branch (a JPEG's eighths, the screens' size, whole).
TEST_P(FormatosFoto, EnJuegoTieneElTamanoDeUnJPEG)
{
    const TamanoPixeles pantalla{320, 240};
    struct Caso
    {
        const char* nombre;
        int ancho, alto;
    };
    const Caso casos[] = {
        {"cinco octavos", 1008, 756},
        {"vertical sin octavo", 700, 1000},
        {"cabe entera", 500, 400},
        {"casi cuadrada", 1301, 1300},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QImage fuente = fotoSintetica(c.ancho, c.alto, 5);
        const std::string foto = escribe(fuente, QStringLiteral("foto.") + extension(GetParam()));
        const QString jpeg = ruta(QStringLiteral("foto.jpg"));
        ASSERT_TRUE(guardaJPEG(fuente, jpeg, 90));
        const DibujoCargado comoJPEG = cargaDibujoEscalado(jpeg.toStdString(), 0, nullptr, pantalla);
        const DibujoCargado r = cargaDibujoEscalado(foto, 0, nullptr, pantalla);
        ASSERT_TRUE(comoJPEG.error.empty()) << comoJPEG.error;
        ASSERT_TRUE(r.error.empty()) << r.error;
        const TamanoPixeles esperado = tamanoFotoEnJuego({c.ancho, c.alto}, pantalla);
        EXPECT_EQ(r.dibujo.ancho(), comoJPEG.dibujo.ancho());
        EXPECT_EQ(r.dibujo.alto(), comoJPEG.dibujo.alto());
        EXPECT_EQ(r.dibujo.ancho(), esperado.ancho);
        EXPECT_EQ(r.dibujo.alto(), esperado.alto);
        // The whole photo's size, for the working file.
        EXPECT_EQ(r.anchoOriginal, c.ancho);
        EXPECT_EQ(r.altoOriginal, c.alto);
        EXPECT_EQ(r.ruta, foto);
        // The same picture, scaled.
        EXPECT_LE(diferenciaMedia(pixelesDe(r), pixelesDe(comoJPEG)), 8.0);
    }
}

// Every orientation the file gives (an EXIF block in a PNG or WebP, HEIF's
// rotation and mirroring) turns the picture as the same EXIF orientation
// turns a JPEG: quadrants of four colours show any turn or mirroring done
// the wrong way.
TEST_P(FormatosFoto, SeEnderezaComoUnJPEG)
{
    const QImage cuadrantes = prueba::cuadrantes();
    for (int orientacion = 1; orientacion <= 8; ++orientacion) {
        SCOPED_TRACE(orientacion);
        const QString jpeg = ruta(QStringLiteral("o%1.jpg").arg(orientacion));
        ASSERT_TRUE(guardaJPEG(cuadrantes, jpeg, 95) && anadeOrientacion(jpeg, orientacion));
        const DibujoCargado esperada = cargaDibujoEscalado(jpeg.toStdString(), 0);
        ASSERT_TRUE(esperada.error.empty()) << esperada.error;

        const std::string foto =
            escribe(cuadrantes, QStringLiteral("o%1.%2").arg(orientacion).arg(extension(GetParam())), orientacion);
        const DibujoCargado r = cargaDibujoEscalado(foto, 0);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), QSize(esperada.anchoOriginal, esperada.altoOriginal));
        EXPECT_LT(diferenciaMedia(pixelesDe(r), pixelesDe(esperada)), 6.0);

        // The same turn for play and for a preview.
        const DibujoCargado enJuego = cargaDibujoEscalado(foto, 0, nullptr, {40, 40});
        const DibujoCargado jpegEnJuego = cargaDibujoEscalado(jpeg.toStdString(), 0, nullptr, {40, 40});
        ASSERT_TRUE(enJuego.error.empty()) << enJuego.error;
        EXPECT_EQ(QSize(enJuego.dibujo.ancho(), enJuego.dibujo.alto()),
                  QSize(jpegEnJuego.dibujo.ancho(), jpegEnJuego.dibujo.alto()));
        EXPECT_LT(diferenciaMedia(pixelesDe(enJuego), pixelesDe(jpegEnJuego)), 12.0);
        const DibujoCargado vista = cargaDibujoEscalado(foto, 24);
        ASSERT_TRUE(vista.error.empty()) << vista.error;
        const QImage pequena = pixelesDe(vista);
        EXPECT_EQ(std::max(pequena.width(), pequena.height()), 24);
        EXPECT_EQ(pequena.width() > pequena.height(), esperada.anchoOriginal > esperada.altoOriginal);
    }
}

// A decode nobody waits for any more gives nothing but its abandonment.
TEST_P(FormatosFoto, UnaDecodificacionAbandonadaNoDaNada)
{
    const std::string foto = escribe(fotoSintetica(640, 480, 9), QStringLiteral("foto.") + extension(GetParam()));
    const std::atomic<bool> abandono{true};
    for (int lado : {0, 64}) {
        const DibujoCargado r = cargaDibujoEscalado(foto, lado, &abandono, lado ? TamanoPixeles{} : TamanoPixeles{320, 240});
        EXPECT_NE(r.error.find("abandonada"), std::string::npos) << r.error;
        EXPECT_TRUE(r.dibujo.vacio());
    }
    const std::atomic<bool> sigue{false};
    EXPECT_TRUE(cargaDibujoEscalado(foto, 0, &sigue).error.empty());
}

// Transparent parts are laid over white, whatever was stored under them.
TEST_P(FormatosFoto, LoTransparenteQuedaBlanco)
{
    QImage con(64, 48, QImage::Format_ARGB32);
    con.fill(QColor(20, 40, 200));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            con.setPixel(x, y, qRgba(0, 0, 0, 0));
    const std::string foto = escribe(con, QStringLiteral("alfa.") + extension(GetParam()));
    const DibujoCargado r = cargaDibujoEscalado(foto, 0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    const QImage i = pixelesDe(r);
    ASSERT_EQ(i.size(), QSize(64, 48));
    const QColor transparente = i.pixelColor(8, 24);
    const QColor opaca = i.pixelColor(56, 24);
    EXPECT_GT(transparente.red(), 230);
    EXPECT_GT(transparente.green(), 230);
    EXPECT_GT(transparente.blue(), 230);
    EXPECT_LT(opaca.red(), 60);
    EXPECT_GT(opaca.blue(), 160);
}

// The format is told by the bytes: a file named as another format (or as
// a JPEG, as the browser lists it) loads as what it is.
TEST_P(FormatosFoto, ElContenidoMandaSobreElNombre)
{
    const QImage fuente = fotoSintetica(200, 150, 17);
    for (const char* nombre : {"foto.jpg", "foto.png", "foto.heic", "foto.webp", "foto.avif", "foto"}) {
        SCOPED_TRACE(nombre);
        const std::string foto = escribe(fuente, QString::fromLatin1(nombre));
        const DibujoCargado r = cargaDibujoEscalado(foto, 0);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_LE(diferenciaMedia(pixelesDe(r), fuente), tolerancia(GetParam()));
    }
}

// The working file is the whole upright photo at its own size, as the
// whole decode gives it.
TEST_P(FormatosFoto, ElArchivoDeTrabajoTieneLaFotoEntera)
{
    PlataformaQt plataforma;
    const std::string foto =
        escribe(fotoSintetica(300, 200, 4), QStringLiteral("girada.") + extension(GetParam()), 6);
    const DibujoCargado entera = cargaDibujoEscalado(foto, 0);
    ASSERT_TRUE(entera.error.empty()) << entera.error;
    ASSERT_EQ(QSize(entera.dibujo.ancho(), entera.dibujo.alto()), QSize(200, 300));
    const std::string bmp = ruta(QStringLiteral("Imagen_temporal.bmp")).toStdString();
    plataforma.guardaBMPDeFoto(foto, {200, 300}, bmp);
    const Dibujo archivo = plataforma.cargaDibujo(bmp);
    ASSERT_EQ(QSize(archivo.ancho(), archivo.alto()), QSize(200, 300));
    EXPECT_EQ(diferenciaMedia(FuenteDibujoQt::pixeles(archivo), pixelesDe(entera)), 0.0);
    // A photo that changed size since it was clicked is not written.
    EXPECT_THROW(plataforma.guardaBMPDeFoto(foto, {300, 200}, bmp), FotoNoDisponible);
}

// The walk over a file's parts, before any decoder: a good file is valid
// and whole with its size and orientation; each damaged copy is refused
// for what it is, and the one only a decoder can refuse passes it.
TEST_P(FormatosFoto, ElRecorridoVeCadaDano)
{
    const QByteArray buena = bytesFoto(fotoSintetica(320, 240, 12), GetParam(), 8);
    ASSERT_FALSE(buena.isEmpty());
    const FormatoFoto formato = formatoFoto(buena.toStdString());
    const FormatoFoto esperado[] = {FormatoFoto::PNG, FormatoFoto::WebP, FormatoFoto::HEIC, FormatoFoto::AVIF};
    ASSERT_EQ(formato, esperado[static_cast<int>(GetParam())]);
    const EstructuraFoto e = recorreFoto(buena.toStdString(), formato);
    EXPECT_TRUE(e.valida);
    EXPECT_TRUE(e.completa);
    // Orientation 8 turns it a quarter: the size the decoder gives upright.
    EXPECT_EQ(e.traspuesta() ? QSize(e.alto, e.ancho) : QSize(e.ancho, e.alto), QSize(240, 320));
    if (!esHEIF(formato)) {
        EXPECT_EQ(QSize(e.ancho, e.alto), QSize(320, 240));
        EXPECT_EQ(e.orientacionExif, 8);
    }
    // And the same as libheif reads it.
    if (esHEIF(formato)) {
        const DibujoCargado r = cargaDibujoEscalado(escribe(fotoSintetica(320, 240, 12), QStringLiteral("o8.heif"), 8), 0);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), QSize(240, 320));
    }

    const QByteArray paraDanar = bytesFoto(fotoSintetica(320, 240, 12), GetParam());
    for (const FotoDanada& d : fotosDanadas(GetParam(), paraDanar)) {
        SCOPED_TRACE(d.nombre);
        const std::string bytes = d.bytes.toStdString();
        if (d.nombre == "vacio") {
            EXPECT_EQ(formatoFoto(bytes), FormatoFoto::Ninguno);
            continue;
        }
        ASSERT_EQ(formatoFoto(bytes), formato);
        const EstructuraFoto r = recorreFoto(bytes, formato);
        if (d.causa == "incompleto") {
            EXPECT_TRUE(r.valida);
            EXPECT_FALSE(r.completa);
        } else if (d.nombre == "cabecera_corrupta") {
            EXPECT_FALSE(r.valida);
        } else if (d.nombre == "datos_que_el_decodificador_rechaza") {
            EXPECT_TRUE(r.valida);
            EXPECT_TRUE(r.completa);
            EXPECT_LE(static_cast<long long>(r.ancho) * r.alto, 320 * 240);
        } else if (d.nombre == "dimensiones_enormes") {
            EXPECT_TRUE(r.valida);
            EXPECT_GT(static_cast<long long>(r.ancho) * r.alto, 100LL * 1024 * 1024);
        } else {
            ADD_FAILURE() << "a damage this test does not know";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formatos, FormatosFoto, ::testing::ValuesIn(formatosPrueba),
                         [](const auto& i) { return nombreDe(i.param); });

// A HEIC as phones store one: tiles of a grid, each a picture of its own,
// the last row and column cropped by the grid.
TEST(HEICEnTeselas, SeDecodificaEnteraYDerecha)
{
    if (const std::string sin = sinCodificador(FormatoPrueba::HEIC); !sin.empty())
        GTEST_SKIP() << sin;
    QTemporaryDir dir;
    const QImage fuente = fotoSintetica(1100, 700, 33);
    const QByteArray heic = bytesHEICEnTeselas(fuente, 256);
    ASSERT_FALSE(heic.isEmpty());
    const QString r = dir.filePath(QStringLiteral("teselas.heic"));
    ASSERT_TRUE(escribeBytes(r, heic));
    const DibujoCargado entera = cargaDibujoEscalado(r.toStdString(), 0);
    ASSERT_TRUE(entera.error.empty()) << entera.error;
    EXPECT_LE(diferenciaMedia(pixelesDe(entera), fuente), 8.0);
    const DibujoCargado enJuego = cargaDibujoEscalado(r.toStdString(), 0, nullptr, {320, 240});
    ASSERT_TRUE(enJuego.error.empty()) << enJuego.error;
    const TamanoPixeles esperado = tamanoFotoEnJuego({1100, 700}, {320, 240});
    EXPECT_EQ(QSize(enJuego.dibujo.ancho(), enJuego.dibujo.alto()), QSize(esperado.ancho, esperado.alto));
}

} // namespace
} // namespace tes
