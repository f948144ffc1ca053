// SPDX-License-Identifier: GPL-3.0-or-later
// A photo's preview from a smaller picture already made of it: the
// desktop's shared thumbnail cache and the photo's own EXIF thumbnail.
// Each small picture has colours the photo does not have, so the preview
// shows where it came from; whenever it must not be used, the preview is
// exactly the one the photo's own decode gives.
#include "FotosPrueba.h"
#include "tests/qt/Ayudas.h"

#include "qt/FuenteDibujoQt.h"
#include "qt/MiniaturaJPEG.h"
#include "qt/TrabajosQt.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>

namespace tes {
namespace {

using namespace prueba;

constexpr int lado = 256;  // the browser's preview
const QRgb magenta = qRgb(255, 0, 255);
const QRgb cian = qRgb(0, 255, 255);

QImage lisa(int ancho, int alto, QRgb color)
{
    QImage i(ancho, alto, QImage::Format_RGB32);
    i.fill(color);
    return i;
}

/// Four quadrants of four colours: any turn or mirroring shows.
QImage cuadrantes(int ancho, int alto, QRgb a, QRgb b, QRgb c, QRgb d)
{
    QImage i(ancho, alto, QImage::Format_RGB32);
    QPainter p(&i);
    p.fillRect(0, 0, ancho / 2, alto / 2, QColor(a));
    p.fillRect(ancho / 2, 0, ancho - ancho / 2, alto / 2, QColor(b));
    p.fillRect(0, alto / 2, ancho / 2, alto - alto / 2, QColor(c));
    p.fillRect(ancho / 2, alto / 2, ancho - ancho / 2, alto - alto / 2, QColor(d));
    return i;
}

QImage reducida(const QImage& i, int ladoMayor)
{
    return i.scaled(ladoMayor, ladoMayor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage imagenDe(const DibujoCargado& r)
{
    return FuenteDibujoQt::de(r.dibujo)->imagen().convertToFormat(QImage::Format_RGB32);
}

/// The preview the photo's own decode gives: with an empty cache, of a
/// copy without its EXIF thumbnail when it has one.
DibujoCargado vistaSinMiniaturas(const QString& foto)
{
    const CacheTemporal vacia;
    return cargaDibujoEscalado(foto.toStdString(), lado);
}

// --- The thumbnail cache ----------------------------------------------------

/// A 600 × 400 photo and what a case puts in the cache for it.
struct Escena
{
    const CacheTemporal& cache;
    QString foto;
    QString uri;
    QString mtime;
    QString otra;  // another folder of the test's own

    bool guarda(const QString& carpeta, const QImage& imagen) const
    {
        return guardaEntradaCache(imagen, cache.entrada(carpeta, foto), uri, mtime);
    }
};

struct CasoCache
{
    const char* nombre;
    std::function<bool(const Escena&)> prepara;
    /// The colour the preview shows when an entry is used; 0: the photo's own.
    QRgb color;
};

std::ostream& operator<<(std::ostream& o, const CasoCache& c)
{
    return o << c.nombre;
}

class Cache : public ::testing::TestWithParam<CasoCache>
{};

TEST_P(Cache, SeUsaSoloUnaEntradaValida)
{
    const CasoCache& caso = GetParam();
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(600, 400, 7), foto));
    const DibujoCargado propia = vistaSinMiniaturas(foto);
    ASSERT_TRUE(propia.error.empty()) << propia.error;

    const CacheTemporal cache;
    const Escena escena{cache, foto, uriMiniatura(foto), mtimeMiniatura(foto), fotos.filePath(QStringLiteral("otra"))};
    ASSERT_TRUE(QDir().mkpath(escena.otra));
    ASSERT_TRUE(caso.prepara(escena));

    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.anchoOriginal, 600);
    EXPECT_EQ(r.altoOriginal, 400);
    const QImage vista = imagenDe(r);
    ASSERT_EQ(vista.size(), QSize(256, 171));
    if (caso.color)
        EXPECT_EQ(diferenciaMedia(vista, lisa(256, 171, caso.color)), 0.0);
    else
        EXPECT_EQ(vista, imagenDe(propia));
}

/// A valid large entry written elsewhere first, then its bytes changed.
bool entradaAlterada(const Escena& e, const std::function<QByteArray(QByteArray)>& cambia)
{
    const QString aparte = e.otra + QStringLiteral("/entrada.png");
    if (!guardaEntradaCache(lisa(256, 171, magenta), aparte, e.uri, e.mtime))
        return false;
    return escribe(e.cache.entrada(QStringLiteral("large"), e.foto), cambia(leeTodo(aparte)));
}

INSTANTIATE_TEST_SUITE_P(
    Miniaturas, Cache,
    ::testing::Values(
        CasoCache{"grande", [](const Escena& e) { return e.guarda("large", lisa(256, 171, magenta)); }, magenta},
        CasoCache{"extragrande_reducida",
                  [](const Escena& e) { return e.guarda("x-large", lisa(512, 341, magenta)); }, magenta},
        CasoCache{"la_menor_que_basta",
                  [](const Escena& e) {
                      return e.guarda("xx-large", lisa(1024, 683, cian)) && e.guarda("large", lisa(256, 171, magenta));
                  },
                  magenta},
        CasoCache{"la_menor_no_vale_y_sirve_la_siguiente",
                  [](const Escena& e) {
                      return guardaEntradaCache(lisa(256, 171, cian), e.cache.entrada("large", e.foto), e.uri,
                                                QString::number(e.mtime.toLongLong() - 1))
                             && e.guarda("x-large", lisa(512, 341, magenta));
                  },
                  magenta},
        CasoCache{"redondeo_de_un_pixel", [](const Escena& e) { return e.guarda("large", lisa(256, 170, magenta)); },
                  magenta},
        CasoCache{"sin_entradas", [](const Escena&) { return true; }, 0},
        CasoCache{"mtime_distinta",
                  [](const Escena& e) {
                      return guardaEntradaCache(lisa(256, 171, magenta), e.cache.entrada("large", e.foto), e.uri,
                                                QString::number(e.mtime.toLongLong() + 1));
                  },
                  0},
        CasoCache{"mtime_no_numerica",
                  [](const Escena& e) {
                      return guardaEntradaCache(lisa(256, 171, magenta), e.cache.entrada("large", e.foto), e.uri,
                                                e.mtime + QStringLiteral("x"));
                  },
                  0},
        CasoCache{"uri_de_otro_archivo",
                  [](const Escena& e) {
                      return guardaEntradaCache(lisa(256, 171, magenta), e.cache.entrada("large", e.foto),
                                                uriMiniatura(e.otra + QStringLiteral("/foto.jpg")), e.mtime);
                  },
                  0},
        CasoCache{"sin_uri",
                  [](const Escena& e) {
                      return guardaEntradaCache(lisa(256, 171, magenta), e.cache.entrada("large", e.foto), {}, e.mtime);
                  },
                  0},
        CasoCache{"sin_mtime",
                  [](const Escena& e) {
                      return guardaEntradaCache(lisa(256, 171, magenta), e.cache.entrada("large", e.foto), e.uri, {});
                  },
                  0},
        CasoCache{"solo_normal_demasiado_pequena",
                  [](const Escena& e) { return e.guarda("normal", lisa(128, 85, magenta)); }, 0},
        CasoCache{"grande_pero_pequena", [](const Escena& e) { return e.guarda("large", lisa(200, 133, magenta)); }, 0},
        CasoCache{"mayor_que_su_carpeta",
                  [](const Escena& e) { return e.guarda("large", lisa(300, 200, magenta)); }, 0},
        CasoCache{"cuadrada_con_bandas", [](const Escena& e) { return e.guarda("large", lisa(256, 256, magenta)); }, 0},
        CasoCache{"otras_proporciones", [](const Escena& e) { return e.guarda("large", lisa(256, 192, magenta)); }, 0},
        CasoCache{"de_una_miniatura_fallida",
                  [](const Escena& e) { return e.guarda("fail/teselario", lisa(256, 171, magenta)); }, 0},
        CasoCache{"enlace_a_una_entrada_valida",
                  [](const Escena& e) {
                      const QString aparte = e.otra + QStringLiteral("/entrada.png");
                      const QString nombre = e.cache.entrada("large", e.foto);
                      return guardaEntradaCache(lisa(256, 171, magenta), aparte, e.uri, e.mtime)
                             && QDir().mkpath(QFileInfo(nombre).path()) && QFile::link(aparte, nombre);
                  },
                  0},
        CasoCache{"tuberia",
                  [](const Escena& e) {
                      const QString nombre = e.cache.entrada("large", e.foto);
                      return QDir().mkpath(QFileInfo(nombre).path())
                             && mkfifo(QFile::encodeName(nombre).constData(), 0600) == 0;
                  },
                  0},
        CasoCache{"carpeta",
                  [](const Escena& e) { return QDir().mkpath(e.cache.entrada("large", e.foto)); }, 0},
        CasoCache{"png_cortado",
                  [](const Escena& e) {
                      return entradaAlterada(e, [](QByteArray b) { return b.left(b.size() / 2); });
                  },
                  0},
        CasoCache{"png_con_datos_danados",
                  [](const Escena& e) {
                      return entradaAlterada(e, [](QByteArray b) {
                          // Inside the compressed pixels (after the keys).
                          const qsizetype datos = b.indexOf("IDAT");
                          for (qsizetype i = datos + 8; i < b.size() - 16; ++i)
                              b[i] = static_cast<char>(b[i] ^ 0x5A);
                          return b;
                      });
                  },
                  0},
        CasoCache{"no_es_png",
                  [](const Escena& e) {
                      return escribe(e.cache.entrada("large", e.foto), bytesJPEG(lisa(256, 171, magenta)));
                  },
                  0},
        CasoCache{"mas_de_8_MiB",
                  [](const Escena& e) {
                      return entradaAlterada(e, [](QByteArray b) { return b + QByteArray((8 << 20) + 1, '\0'); });
                  },
                  0}),
    [](const ::testing::TestParamInfo<CasoCache>& i) { return std::string(i.param.nombre); });

// An entry made from the photo as a file manager makes it: the preview
// looks as the photo's own decode.
TEST(Miniaturas, UnaEntradaHechaDeLaFotoSeVeComoSuDecodificacion)
{
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    const QImage original = fotoSintetica(1200, 800, 5);
    ASSERT_TRUE(guardaJPEG(original, foto));
    const DibujoCargado propia = vistaSinMiniaturas(foto);
    const CacheTemporal cache;
    ASSERT_TRUE(guardaEntradaCache(reducida(QImageReader(foto).read(), 256), cache.entrada("large", foto),
                                   uriMiniatura(foto), mtimeMiniatura(foto)));
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), QSize(1200, 800));
    ASSERT_EQ(imagenDe(r).size(), imagenDe(propia).size());
    EXPECT_NE(imagenDe(r), imagenDe(propia));  // not the decode's own pixels
    EXPECT_LT(diferenciaMedia(imagenDe(r), imagenDe(propia)), 4.0);
}

// Markers that take more than the first read (a phone's metadata before
// the frame header): the read goes on until the first scan.
TEST(Miniaturas, LasMarcasLargasSeLeenHastaElPrimerBarrido)
{
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(600, 400, 7), foto));
    QByteArray bytes = leeTodo(foto);
    QByteArray relleno;
    for (int k = 0; k < 8; ++k) {
        // APP2 segments of 60000 bytes: 480 KB before the frame header.
        relleno += QByteArray("\xFF\xE2", 2);
        relleno += static_cast<char>(60000 >> 8);
        relleno += static_cast<char>(60000 & 0xFF);
        relleno += QByteArray(60000 - 2, static_cast<char>('a' + k));
    }
    bytes.insert(2, relleno);
    ASSERT_TRUE(escribe(foto, bytes));
    const DibujoCargado propia = vistaSinMiniaturas(foto);
    ASSERT_TRUE(propia.error.empty()) << propia.error;
    const CacheTemporal cache;
    ASSERT_TRUE(guardaEntradaCache(lisa(256, 171, magenta), cache.entrada("large", foto), uriMiniatura(foto),
                                   mtimeMiniatura(foto)));
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), QSize(600, 400));
    EXPECT_EQ(diferenciaMedia(imagenDe(r), lisa(256, 171, magenta)), 0.0);
}

// Nothing is shown for a file that is not a regular file with a photo's
// signature, whatever the cache holds for it; a click already superseded
// shows nothing either.
TEST(Miniaturas, UnArchivoQueNoEsUnJPEGSeRechazaAunqueHayaEntrada)
{
    QTemporaryDir fotos;
    const CacheTemporal cache;
    struct Caso
    {
        const char* nombre;
        std::function<bool(const QString&)> crea;
        const char* causa;
        bool abandonado = false;
    };
    const Caso casos[] = {
        {"bmp", [](const QString& r) { return lisa(600, 400, magenta).save(r, "bmp"); },
         "no es una imagen JPEG, PNG, WebP, HEIC ni AVIF"},
        {"tuberia", [](const QString& r) { return mkfifo(QFile::encodeName(r).constData(), 0600) == 0; },
         "tubería con nombre"},
        {"carpeta", [](const QString& r) { return QDir().mkpath(r); }, "es una carpeta"},
        {"abandonada", [](const QString& r) { return guardaJPEG(fotoSintetica(600, 400, 3), r); }, "abandonada", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString foto = fotos.filePath(QString::fromLatin1(c.nombre) + QStringLiteral(".jpg"));
        ASSERT_TRUE(c.crea(foto));
        ASSERT_TRUE(guardaEntradaCache(lisa(256, 171, magenta), cache.entrada("large", foto), uriMiniatura(foto),
                                       mtimeMiniatura(foto)));
        const std::atomic<bool> abandono{c.abandonado};
        const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado, &abandono);
        EXPECT_NE(r.error.find(c.causa), std::string::npos) << r.error;
        EXPECT_TRUE(r.dibujo.vacio());
    }
}

// --- Orientation -----------------------------------------------------------

struct CasoGiro
{
    int orientacion;
    bool entradaDerecha;  // the entry upright; else as the photo is stored
    bool usada;
};

std::ostream& operator<<(std::ostream& o, const CasoGiro& c)
{
    return o << c.orientacion << (c.entradaDerecha ? " derecha" : " como se guarda");
}

class GiroCache : public ::testing::TestWithParam<CasoGiro>
{};

// The photo: red, green, blue and yellow quadrants, 600 × 400 as stored.
// Its twin in other colours (magenta, cyan, white, black) makes the entry,
// upright as the toolkit's reader turns it, or as stored.
TEST_P(GiroCache, SoloSeUsaSiSusProporcionesDicenComoEstaGuardada)
{
    const CasoGiro& caso = GetParam();
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(cuadrantes(600, 400, qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)),
                           foto, 95)
                && anadeOrientacion(foto, caso.orientacion));
    const QImage gemelaGuardada = cuadrantes(600, 400, magenta, cian, qRgb(255, 255, 255), qRgb(0, 0, 0));
    const QString gemela = fotos.filePath(QStringLiteral("gemela.jpg"));
    ASSERT_TRUE(guardaJPEG(gemelaGuardada, gemela, 100) && anadeOrientacion(gemela, caso.orientacion));
    QImageReader lector(gemela);
    lector.setAutoTransform(true);
    const QImage gemelaDerecha = lector.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(gemelaDerecha.isNull());
    const DibujoCargado propia = vistaSinMiniaturas(foto);

    const CacheTemporal cache;
    const QImage entrada = reducida(caso.entradaDerecha ? gemelaDerecha : gemelaGuardada, 256);
    ASSERT_TRUE(guardaEntradaCache(entrada, cache.entrada("large", foto), uriMiniatura(foto), mtimeMiniatura(foto)));
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), gemelaDerecha.size());
    const QImage vista = imagenDe(r);
    ASSERT_EQ(vista.size(), imagenDe(propia).size());
    if (caso.usada)
        EXPECT_LT(diferenciaMedia(vista, gemelaDerecha.scaled(vista.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  4.0);
    else
        EXPECT_EQ(vista, imagenDe(propia));
}

INSTANTIATE_TEST_SUITE_P(Miniaturas, GiroCache,
                         ::testing::Values(CasoGiro{1, true, true},    // no turn
                                           CasoGiro{6, true, true},    // a quarter turn, the entry upright
                                           CasoGiro{6, false, true},   // a quarter turn, the entry as stored
                                           CasoGiro{8, true, true},    // the other quarter turn
                                           CasoGiro{8, false, true},
                                           CasoGiro{3, true, false},   // a half turn: the proportions cannot tell
                                           CasoGiro{3, false, false},
                                           CasoGiro{2, false, false},  // mirrored: nor here
                                           CasoGiro{5, true, false},   // mirrored and turned
                                           CasoGiro{7, false, false}));

// A square photo turned a quarter: the proportions cannot tell how the
// entry lies.
TEST(Miniaturas, UnaFotoCuadradaGiradaNoUsaLaCache)
{
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(400, 400, 9), foto) && anadeOrientacion(foto, 6));
    const DibujoCargado propia = vistaSinMiniaturas(foto);
    const CacheTemporal cache;
    ASSERT_TRUE(guardaEntradaCache(lisa(256, 256, magenta), cache.entrada("large", foto), uriMiniatura(foto),
                                   mtimeMiniatura(foto)));
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(imagenDe(r), imagenDe(propia));
}

// --- The EXIF thumbnail ----------------------------------------------------

struct CasoExif
{
    const char* nombre;
    int orientacion;
    std::function<QByteArray()> miniatura;
    bool usada;
};

std::ostream& operator<<(std::ostream& o, const CasoExif& c)
{
    return o << c.nombre;
}

class Exif : public ::testing::TestWithParam<CasoExif>
{};

/// The photo's twin in other colours, as stored.
QImage gemelaGuardada(int ancho, int alto)
{
    return cuadrantes(ancho, alto, magenta, cian, qRgb(255, 255, 255), qRgb(0, 0, 0));
}

// The photo (600 × 400 as stored, red, green, blue and yellow quadrants)
// carries a thumbnail of its twin in other colours, stored as the photo is.
TEST_P(Exif, SeUsaSiBastaYTieneLasProporcionesDeLaFoto)
{
    const CasoExif& caso = GetParam();
    QTemporaryDir fotos;
    const QImage cuatro = cuadrantes(600, 400, qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0));
    // The same photo without the thumbnail gives the photo's own preview.
    const QString sola = fotos.filePath(QStringLiteral("sola.jpg"));
    ASSERT_TRUE(guardaJPEG(cuatro, sola, 95) && (caso.orientacion == 1 || anadeOrientacion(sola, caso.orientacion)));
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(cuatro, foto, 95) && anadeMiniaturaExif(foto, caso.miniatura(), caso.orientacion));
    const DibujoCargado propia = vistaSinMiniaturas(sola);
    ASSERT_TRUE(propia.error.empty()) << propia.error;
    const QString gemela = fotos.filePath(QStringLiteral("gemela.jpg"));
    ASSERT_TRUE(guardaJPEG(gemelaGuardada(600, 400), gemela, 100) && anadeOrientacion(gemela, caso.orientacion));
    QImageReader lector(gemela);
    lector.setAutoTransform(true);
    const QImage gemelaDerecha = lector.read().convertToFormat(QImage::Format_RGB32);

    const CacheTemporal cache;  // empty
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), gemelaDerecha.size());
    const QImage vista = imagenDe(r);
    ASSERT_EQ(vista.size(), imagenDe(propia).size());
    if (caso.usada)
        EXPECT_LT(diferenciaMedia(vista, gemelaDerecha.scaled(vista.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  4.0);
    else
        EXPECT_EQ(vista, imagenDe(propia));
}

INSTANTIATE_TEST_SUITE_P(
    Miniaturas, Exif,
    ::testing::Values(
        CasoExif{"bastante_grande", 1, [] { return bytesJPEG(gemelaGuardada(300, 200), 95); }, true},
        CasoExif{"justa", 1, [] { return bytesJPEG(gemelaGuardada(256, 171), 95); }, true},
        CasoExif{"girada_un_cuarto", 6, [] { return bytesJPEG(gemelaGuardada(300, 200), 95); }, true},
        CasoExif{"girada_media_vuelta", 3, [] { return bytesJPEG(gemelaGuardada(300, 200), 95); }, true},
        CasoExif{"espejada_y_girada", 7, [] { return bytesJPEG(gemelaGuardada(300, 200), 95); }, true},
        CasoExif{"la_de_casi_todas_las_camaras", 1, [] { return bytesJPEG(gemelaGuardada(160, 120), 95); }, false},
        CasoExif{"pequena_con_sus_proporciones", 1, [] { return bytesJPEG(gemelaGuardada(160, 107), 95); }, false},
        CasoExif{"grande_con_bandas", 1, [] { return bytesJPEG(gemelaGuardada(320, 240), 95); }, false},
        CasoExif{"cortada",
                 1,
                 [] {
                     const QByteArray b = bytesJPEG(gemelaGuardada(300, 200), 95);
                     return b.left(b.size() / 2);
                 },
                 false},
        CasoExif{"no_es_un_jpeg", 1, [] { return QByteArray("\xFF\xD8\xFF\xE0 esto no es una miniatura"); },
                 false}),
    [](const ::testing::TestParamInfo<CasoExif>& i) { return std::string(i.param.nombre); });

// A valid cache entry comes before the EXIF thumbnail.
TEST(Miniaturas, LaCacheVaAntesQueLaMiniaturaExif)
{
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(600, 400, 7), foto)
                && anadeMiniaturaExif(foto, bytesJPEG(lisa(300, 200, cian)), 1));
    const CacheTemporal cache;
    {
        const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_LT(diferenciaMedia(imagenDe(r), lisa(256, 171, cian)), 2.0);
    }
    ASSERT_TRUE(guardaEntradaCache(lisa(256, 171, magenta), cache.entrada("large", foto), uriMiniatura(foto),
                                   mtimeMiniatura(foto)));
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(diferenciaMedia(imagenDe(r), lisa(256, 171, magenta)), 0.0);
}

// --- The markers, read without decoding -----------------------------------

// The size from the frame header and the thumbnail's place, through the
// camera's markers; a file cut before its first scan asks for more bytes.
TEST(Miniaturas, LasMarcasDanElTamanoYLaMiniatura)
{
    QTemporaryDir fotos;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    const QByteArray miniatura = bytesJPEG(lisa(300, 200, cian));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(640, 480, 2), foto) && anadeMiniaturaExif(foto, miniatura, 6));
    const QByteArray bytes = leeTodo(foto);
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
    CabeceraJPEG c;
    ASSERT_EQ(leeCabeceraJPEG(d, static_cast<std::size_t>(bytes.size()), c), LecturaCabecera::Completa);
    EXPECT_EQ(c.guardado, QSize(640, 480));
    ASSERT_EQ(c.largoMiniatura, static_cast<std::size_t>(miniatura.size()));
    EXPECT_EQ(bytes.mid(static_cast<qsizetype>(c.inicioMiniatura), miniatura.size()), miniatura);
    EXPECT_EQ(leeCabeceraJPEG(d, c.largo - 1, c), LecturaCabecera::FaltanDatos);
    EXPECT_EQ(leeCabeceraJPEG(d, 100, c), LecturaCabecera::FaltanDatos);
    QByteArray roto = bytes;
    roto[2] = 'x';  // no marker where one must be
    EXPECT_EQ(leeCabeceraJPEG(reinterpret_cast<const unsigned char*>(roto.constData()),
                              static_cast<std::size_t>(roto.size()), c),
              LecturaCabecera::NoValida);
}

// --- No small picture made of the photo -------------------------------------

// A JPEG without a thumbnail still gets a quick preview, decoded at its
// decoder's own small scale: upright, the size the preview box asks for,
// and looking as the photo's own decode at that size. Other formats, whose
// decoders cannot scale as they go, get none: the picture in play brings
// their preview.
TEST(Miniaturas, SinMiniaturaUnJPEGSeDecodificaEnPequenoYLosDemasEsperan)
{
    const CacheTemporal vacia;
    QTemporaryDir fotos;
    const QString jpeg = fotos.filePath(QStringLiteral("foto.jpg"));
    const QImage original = cuadrantes(1600, 1000, qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200),
                                       qRgb(220, 220, 40));
    ASSERT_TRUE(guardaJPEG(original, jpeg) && anadeOrientacion(jpeg, 6));  // turned a quarter to the right

    const DibujoCargado r = cargaMiniatura(jpeg.toStdString(), lado, nullptr);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.dibujo.vacio());
    EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), QSize(1000, 1600));
    const DibujoCargado propia = cargaDibujoEscalado(jpeg.toStdString(), lado);
    ASSERT_EQ(imagenDe(r).size(), QSize(160, 256));
    ASSERT_EQ(imagenDe(r).size(), imagenDe(propia).size());
    EXPECT_LT(diferenciaMedia(imagenDe(r), imagenDe(propia)), 4.0);
    // Upright: what was the top left corner is now the top right one.
    const QRgb arribaDerecha = imagenDe(r).pixel(150, 10);
    EXPECT_GT(qRed(arribaDerecha), 150);
    EXPECT_LT(qGreen(arribaDerecha), 90);

    const QString png = fotos.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(original.save(png, "PNG"));
    const DibujoCargado otra = cargaMiniatura(png.toStdString(), lado, nullptr);
    EXPECT_TRUE(otra.dibujo.vacio());
    EXPECT_TRUE(otra.error.empty()) << otra.error;

    // Abandoned before it starts: nothing, and no error for the player.
    const std::atomic<bool> abandono{true};
    const DibujoCargado abandonada = cargaMiniatura(jpeg.toStdString(), lado, &abandono);
    EXPECT_TRUE(abandonada.dibujo.vacio());
    EXPECT_TRUE(abandonada.error.empty()) << abandonada.error;
}

} // namespace
} // namespace tes
