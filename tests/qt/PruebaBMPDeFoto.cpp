// SPDX-License-Identifier: GPL-3.0-or-later
// The working file written straight from a photo's file, a band of rows at a
// time: the same bytes as the whole photo decoded and saved, whatever the
// photo; a photo that is stored turned, gone or changed is told apart; a
// file of the game's own is never read through a pipe put at its name.
#include "tests/picture/FotosPrueba.h"
#include "tests/picture/TuberiaVigilada.h"

#include "qt/BMPRapido.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/TrabajosQt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tes {
namespace {

using namespace prueba;

struct CasoFoto
{
    const char* nombre;
    int ancho, alto;
    std::function<bool(const QString&)> crea;
};

const CasoFoto casos[] = {
    {"color", 1003, 751, [](const QString& r) { return guardaJPEG(fotoSintetica(1003, 751, 7), r, 85); }},
    {"gris", 640, 480,
     [](const QString& r) {
         return guardaJPEG(fotoSintetica(640, 480, 8).convertToFormat(QImage::Format_Grayscale8), r, 90);
     }},
    {"cmyk", 320, 240, [](const QString& r) { return guardaJPEGCMYK(320, 240, r); }},
    {"con reinicios", 800, 600,
     [](const QString& r) {
         OpcionesJPEG o;
         o.filasPorReinicio = 1;
         return guardaJPEGConOpciones(fotoSintetica(800, 600, 9), r, o);
     }},
    {"girada", 600, 400,  // stored 400 x 600, shown turned
     [](const QString& r) { return guardaJPEG(fotoSintetica(400, 600, 10), r) && anadeOrientacion(r, 6); }},
};

class BMPDeFoto : public ::testing::TestWithParam<CasoFoto>
{
protected:
    QString ruta(const char* n) const { return dir.filePath(QString::fromLatin1(n)); }
    QTemporaryDir dir;
    PlataformaQt plataforma;
};

TEST_P(BMPDeFoto, DaLosMismosBytesQueLaFotoEnteraGuardada)
{
    const CasoFoto& c = GetParam();
    ASSERT_TRUE(c.crea(ruta("foto.jpg"))) << "no fixture";
    const std::string foto = ruta("foto.jpg").toStdString();
    // What the game wrote before: the whole photo decoded, then saved.
    const DibujoCargado entera = cargaDibujoEscalado(foto, 0);
    ASSERT_TRUE(entera.error.empty()) << entera.error;
    ASSERT_EQ(entera.dibujo.ancho(), c.ancho);
    ASSERT_EQ(entera.dibujo.alto(), c.alto);
    plataforma.guardaBMP(entera.dibujo, ruta("entera.bmp").toStdString());

    plataforma.guardaBMPDeFoto(foto, {c.ancho, c.alto}, ruta("directa.bmp").toStdString());
    QFile a(ruta("entera.bmp")), b(ruta("directa.bmp"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

INSTANTIATE_TEST_SUITE_P(Fotos, BMPDeFoto, ::testing::ValuesIn(casos), [](const auto& i) {
    std::string n;
    for (char ch : std::string(i.param.nombre))
        n += ch == ' ' ? '_' : ch;
    return n;
});

class BMPDeFotoQt : public ::testing::Test
{
protected:
    QString ruta(const char* n) const { return dir.filePath(QString::fromLatin1(n)); }
    QTemporaryDir dir;
    PlataformaQt plataforma;
};

// A photo gone, or of another size than when it was clicked, is told apart
// (the game then writes the picture in play), and nothing is left at the name.
TEST_F(BMPDeFotoQt, UnaFotoQueYaNoEsLaMismaSeDice)
{
    ASSERT_TRUE(guardaJPEG(fotoSintetica(640, 480, 3), ruta("foto.jpg")));
    const std::string destino = ruta("trabajo.bmp").toStdString();
    EXPECT_THROW(plataforma.guardaBMPDeFoto(ruta("foto.jpg").toStdString(), {800, 600}, destino), FotoNoDisponible);
    EXPECT_FALSE(QFile::exists(ruta("trabajo.bmp")));
    EXPECT_THROW(plataforma.guardaBMPDeFoto(ruta("no-existe.jpg").toStdString(), {640, 480}, destino),
                 FotoNoDisponible);
    EXPECT_FALSE(QFile::exists(ruta("trabajo.bmp")));
}

// A pipe put where the game's own bitmap was is never opened the waiting way:
// reading it back gives up at once.
TEST_F(BMPDeFotoQt, ReleerNuncaEsperaEnUnaTuberia)
{
    const QImage imagen = fotoSintetica(64, 48, 4).convertToFormat(QImage::Format_RGB32);
    const QString bmp = ruta("trabajo.bmp");
    ASSERT_TRUE(guardaBMP32(imagen, imagen.rect(), bmp).isEmpty());
    ASSERT_TRUE(mismoBMP32(bmp, imagen, imagen.rect()));
    prueba::TuberiaVigilada tuberia(bmp.toStdString());
    EXPECT_FALSE(mismoBMP32(bmp, imagen, imagen.rect()));
    EXPECT_FALSE(leeBMP(bmp, 1 << 20).has_value());
    EXPECT_THROW(plataforma.cargaDibujo(bmp.toStdString()), ErrorPlataforma);
    EXPECT_FALSE(tuberia.atascada()) << "a pipe at the name was waited on";
}

} // namespace
} // namespace tes
