// SPDX-License-Identifier: GPL-3.0-or-later
// Photos in PNG, WebP, HEIC and AVIF reaching the game on the real widgets
// from outside the browser, dropped on the window or handed in by a later
// start: a good one becomes the new game exactly as a JPEG does; a damaged
// one of each kind gets the message and changes nothing.
#include "FotosFormatos.h"
#include "FotosPrueba.h"

#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "engine/TamanoEnJuego.h"
#include "picture/F_carga_grafico.h"
#include "qt/VentanaQt.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/LienzoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/TrabajosQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tes {
namespace {

using namespace prueba;

/// The game on the Qt platform, past its splash, with the boxes it shows
/// noted and closed.
class JuegoQt : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        programa = Main(plataforma);
        auto* splash = dynamic_cast<VentanaQt&>(programa->presentacion()->ventana()).superficie();
        ASSERT_NE(splash, nullptr);
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
        t = programa->teselario();
        ASSERT_NE(t, nullptr);
        QCoreApplication::processEvents();
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                mensajes.push_back(caja->text());
                iconos.push_back(caja->icon());
                caja->accept();
            }
        });
        vigia.start(10);
        // The game the photos come to: its working file written.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !t->cargandoFoto() && !t->CargaGrafico().escribiendo(); }, 60000));
    }

    void TearDown() override
    {
        plataforma.esperaTrabajos();
        programa.reset();
    }

    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }

    QByteArray bytesTemporal() const
    {
        QFile a(QString::fromStdString(t->rutaImagenTemporal()));
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    /// Waits until the photo's load and the working file's write are over.
    void esperaCarga()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !t->cargandoFoto() && !t->CargaGrafico().cargandoArchivo() && !t->CargaGrafico().escribiendo(); },
            60000));
        plataforma.esperaTrabajos();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    PlataformaQt plataforma;
    std::unique_ptr<Programa> programa;
    Teselario* t = nullptr;
    QTimer vigia;
    QStringList mensajes;
    QList<QMessageBox::Icon> iconos;
};

std::string nombreDe(FormatoPrueba f)
{
    return extension(f);
}

// ---- A good photo -----------------------------------------------------------

class FormatoBuenoQt : public JuegoQt, public ::testing::WithParamInterface<FormatoPrueba>
{
};

// Dropped, then handed in by a later start: each time the new game is the
// photo's, at the size a JPEG of its size plays at, with the whole upright
// photo in the working file.
TEST_P(FormatoBuenoQt, LlegaDeFueraYSeJuegaComoUnJPEG)
{
    if (const std::string sin = sinCodificador(GetParam()); !sin.empty())
        GTEST_SKIP() << sin;
    struct Paso
    {
        const char* como;
        QSize guardada;
        int orientacion;
        QSize derecha;
        Orientacion tablero;
    };
    const Paso pasos[] = {
        {"soltada", QSize(1200, 900), 1, QSize(1200, 900), Orientacion::Horizontal},
        {"entregada", QSize(1200, 900), 6, QSize(900, 1200), Orientacion::Vertical},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.como);
        const QImage fuente = fotoSintetica(paso.guardada.width(), paso.guardada.height(), 41);
        const QString foto = ruta(QStringLiteral("%1.%2").arg(paso.como).arg(extension(GetParam())));
        ASSERT_TRUE(guardaFoto(fuente, GetParam(), foto, paso.orientacion));
        if (std::string(paso.como) == "soltada")
            t->Form_SoltarArchivo(foto.toStdString());
        else
            t->Foto_Recibida(foto.toStdString());
        esperaCarga();
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("|").toStdString();
        const TamanoPixeles enJuego =
            tamanoFotoEnJuego({paso.derecha.width(), paso.derecha.height()}, plataforma.pixelesDispositivo());
        EXPECT_EQ(t->PictureClip1().Width(), enJuego.ancho);
        EXPECT_EQ(t->PictureClip1().Height(), enJuego.alto);
        EXPECT_EQ(t->estado().Orientacion, paso.tablero);
        EXPECT_EQ(t->reloj().Tiempo_juego, 0);
        // The board plays the new picture.
        EXPECT_EQ(dynamic_cast<LienzoQt&>(*t->form().Picture1).enJuego().fuente(),
                  t->PictureClip1().Picture().fuente());
        // The working file: the whole photo, upright, at its own size.
        const QString temporal = QString::fromStdString(t->rutaImagenTemporal());
        EXPECT_EQ(QImageReader(temporal).size(), paso.derecha);
        const DibujoCargado entera = cargaDibujoEscalado(foto.toStdString(), 0);
        ASSERT_TRUE(entera.error.empty()) << entera.error;
        EXPECT_TRUE(QImage(temporal).convertToFormat(QImage::Format_RGB32)
                    == FuenteDibujoQt::pixeles(entera.dibujo).convertToFormat(QImage::Format_RGB32));
    }
}

INSTANTIATE_TEST_SUITE_P(Formatos, FormatoBuenoQt, ::testing::ValuesIn(formatosPrueba),
                         [](const auto& i) { return nombreDe(i.param); });

// ---- Damaged photos ---------------------------------------------------------

struct CasoDanado
{
    FormatoPrueba formato;
    int dano;  // index into fotosDanadas
};

std::vector<CasoDanado> casosDanados()
{
    std::vector<CasoDanado> r;
    for (FormatoPrueba f : formatosPrueba)
        for (int d = 0; d < 7; ++d)
            r.push_back({f, d});
    return r;
}

/// The damaged copies of one good photo of the format, made once.
const std::vector<FotoDanada>& danadas(FormatoPrueba f)
{
    static std::vector<FotoDanada> hechas[4];
    std::vector<FotoDanada>& h = hechas[static_cast<int>(f)];
    if (h.empty() && sinCodificador(f).empty())
        h = fotosDanadas(f, bytesFoto(fotoSintetica(320, 240, 12), f));
    return h;
}

class FormatoDanadoQt : public JuegoQt, public ::testing::WithParamInterface<CasoDanado>
{
};

// Dropped on the window: the message of the browser, with the file's name
// and what is wrong; the picture, the board, the clock and the working file
// stay exactly as they were.
TEST_P(FormatoDanadoQt, AvisaYNadaCambia)
{
    const CasoDanado& c = GetParam();
    if (const std::string sin = sinCodificador(c.formato); !sin.empty())
        GTEST_SKIP() << sin;
    const std::vector<FotoDanada>& todas = danadas(c.formato);
    ASSERT_EQ(todas.size(), 7u) << "no damaged copies of a good " << extension(c.formato);
    const FotoDanada& d = todas[static_cast<std::size_t>(c.dano)];
    // The case is named after the damage the table made.
    EXPECT_TRUE(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).ends_with("_" + d.nombre))
        << d.nombre;
    const QString foto = ruta(QStringLiteral("mala.") + extension(c.formato));
    ASSERT_TRUE(escribeBytes(foto, d.bytes));

    const Dibujo antes = t->PictureClip1().Picture();
    const QByteArray bytes = bytesTemporal();
    ASSERT_FALSE(bytes.isEmpty());
    const auto contenido = t->tablero().Contenido();
    const int piezas = t->tablero().Numero_piezas();
    t->Form_SoltarArchivo(foto.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mensajes.isEmpty(); }, 30000)) << d.nombre;
    esperaCarga();
    ASSERT_EQ(mensajes.size(), 1) << mensajes.join("|").toStdString();
    EXPECT_TRUE(mensajes.front().contains(QStringLiteral("mala."))) << mensajes.front().toStdString();
    EXPECT_TRUE(mensajes.front().contains(QString::fromStdString(d.causa))) << mensajes.front().toStdString();
    EXPECT_EQ(iconos.front(), QMessageBox::Warning);
    EXPECT_EQ(t->PictureClip1().Picture(), antes);
    EXPECT_EQ(t->tablero().Contenido(), contenido);
    EXPECT_EQ(t->tablero().Numero_piezas(), piezas);
    EXPECT_TRUE(bytesTemporal() == bytes) << "the working file was written";
}

std::string nombreCaso(const ::testing::TestParamInfo<CasoDanado>& i)
{
    static const char* const nombres[] = {"vacio",
                                          "solo_la_firma",
                                          "cortado_a_la_mitad",
                                          "sin_el_ultimo_byte",
                                          "cabecera_corrupta",
                                          "datos_que_el_decodificador_rechaza",
                                          "dimensiones_enormes"};
    return nombreDe(i.param.formato) + "_" + nombres[i.param.dano];
}

INSTANTIATE_TEST_SUITE_P(Formatos, FormatoDanadoQt, ::testing::ValuesIn(casosDanados()), nombreCaso);

// A file that is none of the formats, whatever its name says.
TEST_F(JuegoQt, UnArchivoQueNoEsNingunaFotoSeRechaza)
{
    const QString foto = ruta(QStringLiteral("nota.heic"));
    ASSERT_TRUE(escribeBytes(foto, QByteArray("\0\0\0\x18" "ftypmp42\0\0\0\0isommp42", 24)));
    const Dibujo antes = t->PictureClip1().Picture();
    t->Foto_Recibida(foto.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mensajes.isEmpty(); }, 30000));
    esperaCarga();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.front().contains(QStringLiteral("no es una imagen JPEG, PNG, WebP, HEIC ni AVIF")))
        << mensajes.front().toStdString();
    EXPECT_EQ(t->PictureClip1().Picture(), antes);
}

} // namespace
} // namespace tes
