// SPDX-License-Identifier: GPL-3.0-or-later
// The browser on the real widgets: clicks on the file list, decoding of
// colour, greyscale, CMYK, turned and big photos, bad files.
#include "FotosPrueba.h"
#include "tests/qt/Ayudas.h"
#include "TuberiaVigilada.h"

#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "engine/TamanoEnJuego.h"
#include "platform/Carpetas.h"
#include "platform/ListaArchivosComun.h"
#include "picture/F_carga_grafico.h"
#include "qt/CacheEscalado.h"
#include "qt/VentanaQt.h"
#include "qt/LienzoQt.h"
#include "qt/EscenaQt.h"
#include "qt/SuperficieQt.h"
#include "qt/DecodificaJPEG.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/ListasQt.h"
#include "qt/PlataformaQt.h"
#include "qt/TrabajosQt.h"
#include "qt/VentanaQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>

namespace tes {
namespace {

using namespace prueba;

class NavegadorQt : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());  // the lists start here
        programa = Main(plataforma);
        auto* splash = dynamic_cast<VentanaQt&>(programa->presentacion()->ventana()).superficie();
        ASSERT_NE(splash, nullptr);
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
        t = programa->teselario();
        ASSERT_NE(t, nullptr);
        QCoreApplication::processEvents();  // the splash goes
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                mensajes.push_back(caja->text());
                iconos.push_back(caja->icon());
                caja->accept();
            }
        });
        vigia.start(10);
    }

    void TearDown() override
    {
        plataforma.esperaTrabajos();
        programa.reset();
    }

    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    F_carga_grafico& f() { return t->CargaGrafico(); }
    QListWidget* listaArchivos() { return dynamic_cast<ListaArchivosQt&>(f().File1()).lista(); }

    void clic(const QString& nombre, bool doble = false)
    {
        QListWidget* l = listaArchivos();
        const auto items = l->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        l->scrollToItem(items.front());
        const QPoint p = l->visualItemRect(items.front()).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        if (doble)  // after the click of its first press
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    }

    void esperaLibre() { ASSERT_TRUE(QTest::qWaitFor([this] { return !f().ocupado(); }, 60000)); }

    /// Opens the browser from the menu command and plays `guion` in it.
    void abre(std::function<void()> guion)
    {
        // The browser was loaded before the test made its files: list again.
        f().File1().ruta(dir.path().toStdString());
        QTimer::singleShot(0, [guion] { guion(); });
        // A script that went wrong must not leave the window open for ever.
        QTimer guardian;
        guardian.setSingleShot(true);
        QObject::connect(&guardian, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the browser was still open";
            if (f().ventana().visible())
                cierra();
        });
        guardian.start(60000);
        t->Carga_gráfico_Click();
    }

    /// Click, wait for the picture, "CARGAR"; or close the browser when the
    /// click was refused.
    void cargaConClics(const QString& nombre)
    {
        abre([this, nombre] {
            clic(nombre);
            esperaLibre();
            auto* boton = dynamic_cast<BotonQt&>(f().Command1()).boton();
            if (boton->isVisible() && mensajes.isEmpty())
                QTest::mouseClick(boton, Qt::LeftButton);
            else
                cierra();
        });
        // The game starts at once; the working file is written behind it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !f().ocupado() && !f().escribiendo(); }, 60000));
    }

    void cierra() { dynamic_cast<VentanaQt&>(f().ventana()).widget()->close(); }

    QImage imagenPuzle() const { return FuenteDibujoQt::pixeles(t->PictureClip1().Picture()); }

    QByteArray bytesTemporal() const
    {
        QFile a(QString::fromStdString(t->rutaImagenTemporal()));
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    PlataformaQt plataforma;
    std::unique_ptr<Programa> programa;
    Teselario* t = nullptr;
    QTimer vigia;
    QStringList mensajes;
    QList<QMessageBox::Icon> iconos;
};

TEST_F(NavegadorQt, LaListaMuestraJPGEnCualquierCasoYNoJPEG)
{
    for (const char* n : {"a.jpg", "B.JPG", "c.jpeg", "d.png"})
        ASSERT_TRUE(guardaJPEG(fotoSintetica(64, 48, 1), ruta(n)));
    ASSERT_TRUE(QDir(dir.path()).mkdir("e.jpg"));
    abre([this] {
        QStringList vistos;
        for (int i = 0; i < listaArchivos()->count(); ++i)
            vistos << listaArchivos()->item(i)->text();
        EXPECT_EQ(vistos, (QStringList{"a.jpg", "B.JPG"}));
        EXPECT_FALSE(f().Command1().visible());
        cierra();
    });
}

struct CasoFoto
{
    const char* nombre;
    std::function<bool(const QString&)> crea;
    int ancho, alto;  // upright
    Orientacion orientacion;
};

class FotosQt : public NavegadorQt, public ::testing::WithParamInterface<CasoFoto>
{
};

TEST_P(FotosQt, SeCarganDerechasYLaPartidaLasUsa)
{
    const CasoFoto& c = GetParam();
    ASSERT_TRUE(c.crea(ruta("foto.jpg"))) << "no fixture";
    cargaConClics("foto.jpg");
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("|").toStdString();
    EXPECT_FALSE(f().ventana().visible());
    EXPECT_EQ(t->PictureClip1().Width(), c.ancho);
    EXPECT_EQ(t->PictureClip1().Height(), c.alto);
    EXPECT_EQ(t->estado().Orientacion, c.orientacion);
    const bool horizontal = c.ancho > c.alto;
    EXPECT_EQ(f().Imagen_a_cargar().ancho(), (horizontal ? 256 : 192) * plataforma.twipsPorPixel());
    EXPECT_EQ(f().Imagen_a_cargar().alto(), (horizontal ? 192 : 256) * plataforma.twipsPorPixel());
    // The working file holds the whole upright picture.
    QImageReader bmp(QString::fromStdString(t->rutaImagenTemporal()));
    EXPECT_EQ(bmp.size(), QSize(c.ancho, c.alto));
    const QImage puzle = imagenPuzle();
    if (std::string(c.nombre) == "girada") {
        // Stored red on the left, blue on the right, turned a quarter
        // clockwise: red on top, blue below.
        const QColor arriba = puzle.pixelColor(puzle.width() / 2, 5);
        const QColor abajo = puzle.pixelColor(puzle.width() / 2, puzle.height() - 5);
        EXPECT_GT(arriba.red(), 200);
        EXPECT_LT(arriba.blue(), 60);
        EXPECT_GT(abajo.blue(), 200);
        EXPECT_LT(abajo.red(), 60);
    } else if (std::string(c.nombre) == "cmyk") {
        const QColor izq = puzle.pixelColor(5, puzle.height() / 2);
        const QColor der = puzle.pixelColor(puzle.width() - 5, puzle.height() / 2);
        EXPECT_LT(izq.red(), 80);   // cyan
        EXPECT_GT(izq.blue(), 180);
        EXPECT_GT(der.red(), 180);  // yellow
        EXPECT_LT(der.blue(), 80);
    } else if (std::string(c.nombre) == "gris") {
        const QColor p = puzle.pixelColor(puzle.width() / 3, puzle.height() / 3);
        EXPECT_EQ(p.red(), p.green());
        EXPECT_EQ(p.green(), p.blue());
    }
    // A game of the new picture is on the board.
    EXPECT_EQ(dynamic_cast<LienzoQt&>(*t->form().Picture1).enJuego().fuente(), t->PictureClip1().Picture().fuente());
}

bool mitadesRojoAzul(const QString& r)
{
    QImage i(400, 300, QImage::Format_RGB32);
    QPainter p(&i);
    p.fillRect(0, 0, 200, 300, Qt::red);
    p.fillRect(200, 0, 200, 300, Qt::blue);
    p.end();
    return guardaJPEG(i, r) && anadeOrientacion(r, 6);
}

INSTANTIATE_TEST_SUITE_P(
    NavegadorQt, FotosQt,
    ::testing::Values(
        CasoFoto{"paisaje", [](const QString& r) { return guardaJPEG(fotoSintetica(640, 480, 7), r); }, 640, 480,
                 Orientacion::Horizontal},
        CasoFoto{"retrato", [](const QString& r) { return guardaJPEG(fotoSintetica(480, 640, 8), r); }, 480, 640,
                 Orientacion::Vertical},
        CasoFoto{"cuadrada", [](const QString& r) { return guardaJPEG(fotoSintetica(500, 500, 9), r); }, 500, 500,
                 Orientacion::Vertical},
        CasoFoto{"gris",
                 [](const QString& r) {
                     return guardaJPEG(fotoSintetica(640, 480, 10).convertToFormat(QImage::Format_Grayscale8), r);
                 },
                 640, 480, Orientacion::Horizontal},
        CasoFoto{"cmyk", [](const QString& r) { return guardaJPEGCMYK(480, 320, r); }, 480, 320,
                 Orientacion::Horizontal},
        CasoFoto{"girada", mitadesRojoAzul, 300, 400, Orientacion::Vertical},
        CasoFoto{"con_video_detras",
                 [](const QString& r) {
                     return guardaJPEG(fotoSintetica(640, 480, 12), r) && anadeColaDeVideo(r, 300 * 1024);
                 },
                 640, 480, Orientacion::Horizontal},
        // Listed for its name, loaded for its bytes.
        CasoFoto{"png_llamada_jpg", [](const QString& r) { return fotoSintetica(640, 480, 14).save(r, "png"); }, 640,
                 480, Orientacion::Horizontal},
        CasoFoto{"con_cola_corta",
                 [](const QString& r) {
                     return guardaJPEG(fotoSintetica(480, 640, 13), r) && anadeColaDeVideo(r, 5000);
                 },
                 480, 640, Orientacion::Vertical}),
    [](const ::testing::TestParamInfo<CasoFoto>& i) { return std::string(i.param.nombre); });

struct CasoMaloQt
{
    const char* nombre;
    std::function<bool(const QString& ruta)> crea;
    const char* causa = "";  // part of the message, when it is checked
};

QByteArray jpegBueno()
{
    QTemporaryDir d;
    const QString r = d.filePath("b.jpg");
    guardaJPEG(fotoSintetica(320, 240, 3), r);
    QFile f(r);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class MalosQt : public NavegadorQt, public ::testing::WithParamInterface<CasoMaloQt>
{
};

TEST_P(MalosQt, AvisaYLaPartidaSigueIgual)
{
    const CasoMaloQt& c = GetParam();
    ASSERT_TRUE(c.crea(ruta("malo.jpg")));
    if (std::string(c.nombre) == "sin_permiso" && geteuid() == 0)
        GTEST_SKIP() << "as root every file can be read; the in-memory tests cover this case";
    // A reader stuck on a named pipe is let go after a while, and noted.
    std::unique_ptr<TuberiaVigilada> vigia;
    if (std::filesystem::is_fifo(ruta("malo.jpg").toStdString()))
        vigia = std::make_unique<TuberiaVigilada>(ruta("malo.jpg").toStdString());
    const Dibujo antes = t->PictureClip1().Picture();
    const QByteArray bytes = bytesTemporal();
    const auto contenido = t->tablero().Contenido();
    abre([this, contenido] {
        clic("malo.jpg");
        esperaLibre();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !mensajes.isEmpty(); }, 20000));
        EXPECT_TRUE(f().ventana().visible());  // still usable
        EXPECT_FALSE(f().Command1().visible());
        EXPECT_EQ(t->tablero().Contenido(), contenido);
        cierra();
    });
    if (vigia) {
        EXPECT_FALSE(vigia->atascada()) << "the named pipe was opened and waited on";
    }
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.front().contains("malo.jpg")) << mensajes.front().toStdString();
    EXPECT_TRUE(mensajes.front().contains(QString::fromUtf8(c.causa))) << mensajes.front().toStdString();
    EXPECT_EQ(iconos.front(), QMessageBox::Warning);
    EXPECT_EQ(t->PictureClip1().Picture(), antes);
    EXPECT_EQ(bytesTemporal(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    NavegadorQt, MalosQt,
    ::testing::Values(
        CasoMaloQt{"vacio", [](const QString& r) { return escribe(r, {}); }},
        CasoMaloQt{"cortado", [](const QString& r) { const QByteArray b = jpegBueno(); return escribe(r, b.left(b.size() / 2)); },
                   "incompleto"},
        CasoMaloQt{"corrupto",
                   [](const QString& r) {
                       QByteArray b = jpegBueno();
                       for (int i = 2; i < 200; ++i)
                           b[i] = static_cast<char>(0x5A ^ i);
                       return escribe(r, b);
                   }},
        CasoMaloQt{"bmp", [](const QString& r) { return fotoSintetica(32, 32, 4).save(r, "bmp"); },
                   "no es una imagen JPEG, PNG, WebP, HEIC ni AVIF"},
        CasoMaloQt{"texto", [](const QString& r) { return escribe(r, "esto no es una foto\n"); }},
        CasoMaloQt{"forjada", [](const QString& r) { return escribe(r, jpegBueno()) && falsificaTamano(r, 60000, 60000); }},
        CasoMaloQt{"sin_permiso",
                   [](const QString& r) {
                       return escribe(r, jpegBueno())
                              && QFile::setPermissions(r, QFileDevice::WriteOwner);
                   }},
        CasoMaloQt{"tuberia", [](const QString& r) { return mkfifo(QFile::encodeName(r).constData(), 0600) == 0; },
                   "no es un archivo corriente sino una tubería con nombre"},
        CasoMaloQt{"muchos_barridos", [](const QString& r) { return guardaJPEGMuchosBarridos(320, 240, r) > 1000; },
                   "tiene más de 1000 barridos"}),
    [](const ::testing::TestParamInfo<CasoMaloQt>& i) { return std::string(i.param.nombre); });

// Every EXIF orientation, whole and as a preview, against the toolkit's own
// upright reading of the same file: quadrants of four colours show any turn
// or mirroring done the wrong way.
TEST(OrientacionesQt, CadaOrientacionQuedaComoLaLeeElLectorDeQt)
{
    QTemporaryDir dir;
    PlataformaQt plataforma;
    const QImage cuadrantes = prueba::cuadrantes();
    for (int orientacion = 1; orientacion <= 8; ++orientacion) {
        SCOPED_TRACE(orientacion);
        const QString r = dir.filePath(QStringLiteral("o%1.jpg").arg(orientacion));
        ASSERT_TRUE(guardaJPEG(cuadrantes, r, 95) && anadeOrientacion(r, orientacion));
        QImageReader qt(r);
        qt.setAutoTransform(true);
        const QImage esperada = qt.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(esperada.isNull());

        const Dibujo entera = plataforma.cargaDibujo(r.toStdString());
        ASSERT_EQ(QSize(entera.ancho(), entera.alto()), esperada.size());
        EXPECT_LT(diferenciaMedia(FuenteDibujoQt::de(entera)->imagen(), esperada), 1.0);

        const DibujoCargado vista = cargaDibujoEscalado(r.toStdString(), 24);
        ASSERT_TRUE(vista.error.empty()) << vista.error;
        EXPECT_EQ(QSize(vista.anchoOriginal, vista.altoOriginal), esperada.size());
        const QImage pequena = FuenteDibujoQt::de(vista.dibujo)->imagen();
        ASSERT_EQ(std::max(pequena.width(), pequena.height()), 24);
        EXPECT_LT(diferenciaMedia(pequena, esperada.scaled(pequena.size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation)),
                  12.0);
    }
}

TEST_F(NavegadorQt, UnaCarpetaLlamadaXjpgSeRechaza)
{
    ASSERT_TRUE(guardaJPEG(fotoSintetica(64, 48, 1), ruta("x.jpg")));
    abre([this] {
        QFile::remove(ruta("x.jpg"));
        QDir(dir.path()).mkdir("x.jpg");
        clic("x.jpg");
        ASSERT_TRUE(QTest::qWaitFor([this] { return !mensajes.isEmpty(); }, 20000));
        EXPECT_TRUE(f().ventana().visible());
        cierra();
    });
    EXPECT_TRUE(mensajes.front().contains("carpeta"));
}

TEST_F(NavegadorQt, ElDobleClicCargaComoCargar)
{
    ASSERT_TRUE(guardaJPEG(fotoSintetica(300, 400, 5), ruta("r.jpg")));
    abre([this] { clic("r.jpg", true); });
    esperaLibre();
    EXPECT_TRUE(mensajes.isEmpty());
    EXPECT_EQ(t->PictureClip1().Height(), 400);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Vertical);
    EXPECT_EQ(t->tablero().Columnas(), 3);
}

/// A gradient photo of that size with a small detailed photo in a corner,
/// loaded through the browser: the picture in play must be the size the
/// screens can show (straight from the decoder's eighths, or from a half
/// scaled the rest of the way), look like the whole photo, and the working
/// file hold the whole photo.
void compruebaFotoGrande(NavegadorQt& n, int ancho, int alto, bool directa)
{
    QImage grande(ancho, alto, QImage::Format_RGB32);
    {
        QPainter p(&grande);
        QLinearGradient g(0, 0, ancho, alto);
        g.setColorAt(0, QColor(30, 90, 160));
        g.setColorAt(1, QColor(220, 180, 60));
        p.fillRect(grande.rect(), g);
        p.drawImage(100, 100, fotoSintetica(640, 480, 2));
    }
    ASSERT_TRUE(guardaJPEG(grande, n.ruta("grande.jpg"), 80));
    // The picture as the whole photo shows it at a sample window's size.
    const QImage muestraEntera =
        QImageReader(n.ruta("grande.jpg")).read().scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    grande = QImage();
    n.t->N_piezas_Click(2);
    n.cargaConClics("grande.jpg");
    EXPECT_TRUE(n.mensajes.isEmpty()) << n.mensajes.join("|").toStdString();
    // In play at the size the screens can show; whole in the working file.
    const TamanoPixeles tope = tamanoEnJuego({ancho, alto}, n.plataforma.pixelesDispositivo());
    const int octavos = octavosEnJuego({ancho, alto}, tope);
    EXPECT_EQ(octavos > 0, directa);
    const TamanoPixeles enJuego = octavos > 0 ? aOctavos({ancho, alto}, octavos) : tope;
    ASSERT_LT(enJuego.ancho, ancho);
    EXPECT_EQ(n.t->PictureClip1().Width(), enJuego.ancho);
    EXPECT_EQ(n.t->PictureClip1().Height(), enJuego.alto);
    EXPECT_EQ(QImageReader(QString::fromStdString(n.t->rutaImagenTemporal())).size(), QSize(ancho, alto));
    // Drawn from the picture in play it looks the same: no pixel more than a
    // few levels away.
    const QImage muestra = FuenteDibujoQt::pixeles(n.t->PictureClip1().Picture())
                               .scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const QImage entera = muestraEntera.convertToFormat(QImage::Format_RGB32);
    int peor = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = muestra.pixel(x, y), b = entera.pixel(x, y);
            peor = std::max({peor, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(peor, 12);
    EXPECT_EQ(n.t->tablero().Ultima_pieza(), 191);
    EXPECT_EQ(n.t->tablero().Columnas(), 16);
}

TEST_F(NavegadorQt, UnaFotoDe48MegapixelesSeJuegaA192Piezas)
{
    compruebaFotoGrande(*this, 8000, 6000, false);
}

// On the 800 x 800 offscreen screen, five eighths of this photo fit twice the
// screen: it goes in play straight from the decoder.
TEST_F(NavegadorQt, UnaFotoQueCabeEnOctavosSeJuegaTalComoSeDecodifica)
{
    compruebaFotoGrande(*this, 2400, 1800, true);
}

// A photo of the board's orientation has its pieces scaled while its preview
// shows: the first paint of its board scales only for sizes the old board
// did not use (a piece at home is drawn a little larger).
TEST_F(NavegadorQt, LasPiezasDeLaFotoPulsadaSeEscalanMientrasSeMiraLaVista)
{
    ASSERT_TRUE(guardaJPEG(fotoSintetica(1600, 1200, 3), ruta("a.jpg")));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(1600, 1200, 4), ruta("b.jpg")));
    t->N_piezas_Click(1);
    cargaConClics("a.jpg");
    auto* tablero = dynamic_cast<LienzoQt&>(*t->form().Picture1).superficie();
    auto* principal = dynamic_cast<VentanaQt&>(t->ventana()).widget();
    principal->show();
    principal->repaint();
    CacheEscalado& cache = tablero->escena()->cache();
    // The sizes the board's pieces are drawn at. The sample window and the
    // browser's preview draw the whole picture, from caches of their own.
    const auto piezas = [this] {
        const Dibujo dibujo = t->PictureClip1().Picture();
        std::vector<QSize> r;
        for (const CacheEscalado::Destino& d : CacheEscalado::destinosDe(dibujo))
            if (d.parte != QSize(dibujo.ancho(), dibujo.alto()))
                r.push_back(d.dispositivo);
        return r;
    };
    const std::vector<QSize> antes = piezas();
    ASSERT_FALSE(antes.empty());
    const auto escalados = cache.escalados();
    abre([this] {
        clic("b.jpg");
        esperaLibre();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !f().escribiendo(); }, 60000));
        plataforma.esperaTrabajos();
        QTest::mouseClick(dynamic_cast<BotonQt&>(f().Command1()).boton(), Qt::LeftButton);
    });
    esperaLibre();
    ASSERT_TRUE(mensajes.isEmpty()) << mensajes.join("|").toStdString();
    principal->repaint();
    std::size_t nuevos = 0;
    for (QSize tamano : piezas())
        nuevos += std::find(antes.begin(), antes.end(), tamano) == antes.end();
    EXPECT_EQ(cache.escalados() - escalados, nuevos);
    // What was made for the old picture goes with it, and the copies made
    // ahead that no paint took go a moment later: a load holds one picture.
    EXPECT_EQ(cache.copiasSinFuente(), 0u);
    QTest::qWait(1300);
    EXPECT_EQ(CacheEscalado::semillasEsperando(), 0u);
}

struct CasoNombreQt
{
    const char* nombre;
    const char* carpeta;  // real bytes; "" for the starting folder
    const char* archivo;  // real bytes
    const char* texto;    // the file as the list shows it
};

class NombresQt : public NavegadorQt, public ::testing::WithParamInterface<CasoNombreQt>
{
};

// Names on disk are bytes: one written in Latin-1 shows readably, and a
// click on it (inside a folder of such a name too) loads that very file.
TEST_P(NombresQt, SeMuestranLegiblesYSeAbrenPorSusBytes)
{
    const CasoNombreQt& c = GetParam();
    namespace fs = std::filesystem;
    const fs::path carpeta = *c.carpeta ? fs::path(dir.path().toStdString()) / c.carpeta : fs::path(dir.path().toStdString());
    fs::create_directories(carpeta);
    const QString temporal = ruta("hecha.jpg");
    ASSERT_TRUE(guardaJPEG(fotoSintetica(300, 400, 14), temporal));
    fs::rename(temporal.toStdString(), carpeta / c.archivo);
    f().Dir1().ruta(dir.path().toStdString());  // lists the new folder
    abre([this, &c] {
        if (*c.carpeta) {
            QListWidget* carpetas = dynamic_cast<ListaCarpetasQt&>(f().Dir1()).lista();
            const auto items = carpetas->findItems(QString::fromUtf8(nombreLegible(c.carpeta)), Qt::MatchEndsWith);
            ASSERT_EQ(items.size(), 1);
            carpetas->scrollToItem(items.front());
            const QPoint p = carpetas->visualItemRect(items.front()).center();
            QTest::mouseClick(carpetas->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(carpetas->viewport(), Qt::LeftButton, {}, p);
        }
        EXPECT_EQ(dynamic_cast<ListaArchivosComun&>(f().File1()).nombres(), std::vector<std::string>{c.archivo});
        clic(QString::fromUtf8(c.texto));
        esperaLibre();
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("|").toStdString();
        QTest::mouseClick(dynamic_cast<BotonQt&>(f().Command1()).boton(), Qt::LeftButton);
    });
    esperaLibre();
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("|").toStdString();
    EXPECT_EQ(f().Dir1().ruta(), carpeta.string());
    EXPECT_EQ(t->PictureClip1().Height(), 400);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Vertical);
}

INSTANTIATE_TEST_SUITE_P(
    NavegadorQt, NombresQt,
    ::testing::Values(CasoNombreQt{"archivo_latin1", "", "foto\xe9.jpg", "foto\xc3\xa9.jpg"},
                      CasoNombreQt{"carpeta_latin1", "vacaciones\xe0", "ni\xf1os.jpg", "ni\xc3\xb1os.jpg"},
                      CasoNombreQt{"utf8", "a\xc3\xb1o", "ma\xc3\xb1" "ana.jpg", "ma\xc3\xb1" "ana.jpg"}),
    [](const ::testing::TestParamInfo<CasoNombreQt>& i) { return std::string(i.param.nombre); });

// The selection moved with the keyboard is what the preview shows and what
// "CARGAR" loads; Enter loads it as a double click does.
TEST_F(NavegadorQt, ElTecladoMueveLaSeleccionComoUnClic)
{
    const QSize tamanos[] = {{320, 240}, {240, 320}, {300, 300}};
    const char* nombres[] = {"a.jpg", "b.jpg", "c.jpg"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(guardaJPEG(fotoSintetica(tamanos[i].width(), tamanos[i].height(), 20 + i), ruta(nombres[i])));
    struct Paso
    {
        std::function<void(QListWidget*)> teclas;
        QSize esperado;
    };
    const Paso pasos[] = {
        {[](QListWidget* l) { QTest::keyClick(l, Qt::Key_Down); }, tamanos[1]},
        {[](QListWidget* l) { QTest::keyClick(l, Qt::Key_End); }, tamanos[2]},
        {[](QListWidget* l) { QTest::keyClick(l, Qt::Key_Home); }, tamanos[0]},
        {[](QListWidget* l) { QTest::keyClicks(l, "b"); }, tamanos[1]},
    };
    abre([&] {
        clic("a.jpg");
        esperaLibre();
        for (const Paso& paso : pasos) {
            paso.teclas(listaArchivos());
            esperaLibre();
            const Dibujo entera = f().Imagen_oculta().picture();
            EXPECT_EQ(QSize(entera.ancho(), entera.alto()), paso.esperado);
            const bool horizontal = paso.esperado.width() > paso.esperado.height();
            EXPECT_EQ(f().Imagen_a_cargar().alto(), (horizontal ? 192 : 256) * plataforma.twipsPorPixel());
        }
        QTest::keyClick(listaArchivos(), Qt::Key_Return);
    });
    esperaLibre();
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("|").toStdString();
    EXPECT_FALSE(f().ventana().visible());
    EXPECT_EQ(t->PictureClip1().Width(), 240);
    EXPECT_EQ(t->PictureClip1().Height(), 320);
}

// The decoder itself stops a file that keeps starting scans, and a decode
// whose result nobody waits for any more.
TEST(DecodificaJPEGQt, ElMonitorDeProgresoDetieneLaDecodificacion)
{
    QTemporaryDir dir;
    const QString muchos = dir.filePath("muchos.jpg");
    const QString foto = dir.filePath("foto.jpg");
    ASSERT_GT(guardaJPEGMuchosBarridos(160, 120, muchos), 1000);
    ASSERT_TRUE(guardaJPEG(fotoSintetica(160, 120, 3), foto));
    std::atomic<bool> abandonada{true};
    struct Caso
    {
        QString archivo;
        const std::atomic<bool>* abandono;
        const char* causa;
    };
    const Caso casos[] = {
        {muchos, nullptr, "tiene más de 1000 barridos"},
        {foto, &abandonada, "abandonada"},
        {muchos, &abandonada, "abandonada"},
    };
    for (const Caso& c : casos) {
        for (int lado : {0, 64}) {
            SCOPED_TRACE(c.archivo.toStdString() + " " + std::to_string(lado));
            try {
                decodificaJPEG(leeTodo(c.archivo), c.archivo.toStdString(), lado, c.abandono);
                ADD_FAILURE() << "decoded";
            } catch (const ErrorPlataforma& e) {
                EXPECT_NE(std::string(e.what()).find(c.causa), std::string::npos) << e.what();
            }
        }
    }
    // The same file with fewer scans than the limit decodes.
    const auto entera = decodificaJPEG(leeTodo(foto), foto.toStdString(), 0);
    ASSERT_TRUE(entera.has_value());
    EXPECT_EQ(entera->imagen.size(), QSize(160, 120));
    EXPECT_FALSE(entera->incompleto);
}

} // namespace
} // namespace tes
