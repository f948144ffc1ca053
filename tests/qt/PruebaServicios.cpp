// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes, the file dialog and the program's single instance.
#include "Ayudas.h"
#include "qt/TrabajosQt.h"
#include "tests/common/Modal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>


using namespace tes;
using namespace tes::prueba;

TEST(MensajeQt, CajaModalConTextoTituloIconoYUnBoton)
{
    PlataformaQt p;
    struct Caso
    {
        IconoMensaje icono;
        std::string titulo;
        QMessageBox::Icon esperado;
        QString tituloVisto;
    };
    const std::vector<Caso> casos = {
        {IconoMensaje::Exclamacion, "SE ACABO", QMessageBox::Warning, QStringLiteral("SE ACABO")},
        {IconoMensaje::Critico, "AVISO", QMessageBox::Critical, QStringLiteral("AVISO")},
        {IconoMensaje::Ninguno, "", QMessageBox::NoIcon, QStringLiteral("Teselario")},
    };
    for (const auto& c : casos) {
        QString texto, titulo;
        QMessageBox::Icon icono = QMessageBox::Question;
        int botones = 0;
        bool modal = false;
        cuandoHayaModal([&](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(caja, nullptr);
            texto = caja->text();
            titulo = caja->windowTitle();
            icono = caja->icon();
            botones = static_cast<int>(caja->buttons().size());
            modal = caja->windowModality() == Qt::ApplicationModal;
            caja->button(QMessageBox::Ok)->click();
        });
        p.mensaje("Los has colocado todos en 0:1:2", c.titulo, c.icono);
        EXPECT_EQ(texto, QStringLiteral("Los has colocado todos en 0:1:2"));
        EXPECT_EQ(titulo, c.tituloVisto);
        EXPECT_EQ(icono, c.esperado);
        EXPECT_EQ(botones, 1);
        EXPECT_TRUE(modal);
    }
}

TEST(DialogoArchivoQt, DevuelveLaRutaEscritaONadaAlCancelar)
{
    PlataformaQt p;
    QTemporaryDir dir;
    AjustesDialogoArchivo a;
    a.descripcionFiltro = "CUÑOS DE REGALO EN RPW";
    a.patronFiltro = "*.rpw";
    a.extensionDefecto = "rpw";

    QString filtro;
    cuandoHayaModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        filtro = d->nameFilters().value(0);
        d->setDirectory(dir.path());
        d->selectFile(QStringLiteral("sello"));
        QMetaObject::invokeMethod(d, "accept");
    });
    const auto elegido = p.dialogoAbrirArchivo(a);
    EXPECT_EQ(filtro, QStringLiteral("CUÑOS DE REGALO EN RPW (*.rpw)"));
    ASSERT_TRUE(elegido.has_value());
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(*elegido)), QDir(dir.path()).filePath(QStringLiteral("sello.rpw")));

    cuandoHayaModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(p.dialogoAbrirArchivo(a).has_value());
}

namespace {

struct CasoCajaLarga
{
    const char* nombre;
    std::string texto;
    std::string principio;  // what must still show of it
    std::string final;
};

std::ostream& operator<<(std::ostream& o, const CasoCajaLarga& c)
{
    return o << c.nombre;
}

std::string rutaLarga(std::size_t bytes)
{
    std::string r = "/home/jugador";
    for (int k = 0; r.size() < bytes - 12; ++k)
        r += "/carpeta" + std::to_string(k % 10);
    return r.substr(0, bytes - 12) + "/ultima.jpg";
}

const CasoCajaLarga casosCajaLarga[] = {
    {"rutaDeOchoKilobytes", "No se puede cargar la imagen " + rutaLarga(8192) + ": no se encuentra el archivo",
     "No se puede cargar la imagen /home/jugador", "ultima.jpg: no se encuentra el archivo"},
    {"nombreSinBarrasNiEspacios", "El archivo " + std::string(3000, 'x') + "fin.jpg no es una imagen",
     "El archivo xxx", "fin.jpg no es una imagen"},
    {"variasLineasLargas", rutaLarga(600) + "\n" + rutaLarga(700) + "\nNo se puede guardar.", "/home/jugador",
     "No se puede guardar."},
};

class CajaLarga : public testing::TestWithParam<CasoCajaLarga>
{
};

} // namespace

// A long name in a message box: the box fits the screen, its text is
// wrapped where it can break and no piece of it is wider than the box
// shows; the name's beginning and end are still there.
TEST_P(CajaLarga, CabeEnLaPantallaYSeLeeEntera)
{
    const CasoCajaLarga& c = GetParam();
    PlataformaQt p;
    for (const bool pregunta : {false, true}) {
        SCOPED_TRACE(pregunta ? "preguntaReintentar" : "mensaje");
        QRect caja;
        QRect pantalla;
        QString texto;
        qreal piezaMasAncha = 0;
        int anchoEtiqueta = 0;
        bool partida = false;
        cuandoHayaModal([&](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(m, nullptr);
            caja = m->frameGeometry();
            pantalla = m->screen()->availableGeometry();
            texto = m->text();
            auto* etiqueta = m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(etiqueta, nullptr);
            partida = etiqueta->wordWrap();
            anchoEtiqueta = etiqueta->contentsRect().width();
            const QFontMetricsF medidas(etiqueta->font());
            for (const QString& trozo : texto.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+"))))
                piezaMasAncha = std::max(piezaMasAncha, medidas.horizontalAdvance(trozo));
            m->button(pregunta ? QMessageBox::Cancel : QMessageBox::Ok)->click();
        });
        if (pregunta)
            p.preguntaReintentar(c.texto, "AVISO", IconoMensaje::Critico);
        else
            p.mensaje(c.texto, "AVISO", IconoMensaje::Critico);
        EXPECT_TRUE(pantalla.contains(caja)) << caja.width() << "x" << caja.height();
        EXPECT_TRUE(partida);
        EXPECT_LE(piezaMasAncha, anchoEtiqueta);
        texto.remove(QChar(0x200B));
        EXPECT_TRUE(texto.startsWith(QString::fromStdString(c.principio))) << texto.left(80).toStdString();
        EXPECT_TRUE(texto.endsWith(QString::fromStdString(c.final))) << texto.right(80).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(MensajeQt, CajaLarga, testing::ValuesIn(casosCajaLarga),
                         [](const testing::TestParamInfo<CasoCajaLarga>& i) { return std::string(i.param.nombre); });

TEST(ProgramaQt, UnaSolaInstanciaYCarpetaDelPrograma)
{
    // A lock of its own, apart from any game running on this machine.
    const std::string nombre = "teselario-prueba-" + std::to_string(QCoreApplication::applicationPid());
    PlataformaQt primera(nombre);
    EXPECT_FALSE(primera.otraInstancia());
    EXPECT_FALSE(primera.otraInstancia());  // asking again does not change it
    {
        PlataformaQt segunda(nombre);
        EXPECT_TRUE(segunda.otraInstancia());
    }
    PlataformaQt otroPrograma(nombre + "-otro");
    EXPECT_FALSE(otroPrograma.otraInstancia());

    EXPECT_EQ(primera.carpetaPrograma(), QCoreApplication::applicationDirPath().toStdString());
}

namespace {

/// An environment variable set (or unset, for an empty value) while the
/// object lives.
class Variable
{
public:
    Variable(const char* nombre, const QByteArray& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre))
    {
        if (valor.isEmpty())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    }
    ~Variable()
    {
        if (habia_)
            qputenv(nombre_, antes_);
        else
            qunsetenv(nombre_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* nombre_;
    bool habia_;
    QByteArray antes_;
};

std::string nombrePropio(const char* cual)
{
    return std::string("teselario-prueba-") + cual + "-" + std::to_string(QCoreApplication::applicationPid());
}

} // namespace

TEST(ProgramaQt, DosCopiasDeSesionesDistintasNoCompartenElArchivoDeTrabajo)
{
    // Each copy's session has a runtime folder of its own; the working file
    // beside the program is the same for both.
    const std::string nombre = nombrePropio("sesiones");
    QTemporaryDir sesionA, sesionB;
    std::optional<Variable> sesion;
    sesion.emplace("XDG_RUNTIME_DIR", QFile::encodeName(sesionA.path()));
    PlataformaQt primera(nombre);
    EXPECT_FALSE(primera.otraInstancia());
    sesion.reset();
    sesion.emplace("XDG_RUNTIME_DIR", QFile::encodeName(sesionB.path()));
    PlataformaQt segunda(nombre);
    EXPECT_TRUE(segunda.otraInstancia());
}

namespace {

struct CasoSinSesion
{
    const char* nombre;
    /// What stands in the temporary folder before the game starts; true
    /// when it could be made.
    bool (*prepara)(const QString& temporal, const std::string& instancia, std::vector<std::unique_ptr<QLockFile>>& ajenos);
};

std::ostream& operator<<(std::ostream& o, const CasoSinSesion& c)
{
    return o << c.nombre;
}

QString usuario()
{
    const QString u = qEnvironmentVariable("USER");
    return u.isEmpty() ? QStringLiteral("usuario") : u;
}

/// A lock held at `ruta` by somebody else (as far as the game can tell).
bool cierraCon(const QString& ruta, std::vector<std::unique_ptr<QLockFile>>& ajenos)
{
    ajenos.push_back(std::make_unique<QLockFile>(ruta));
    return ajenos.back()->tryLock(0);
}

QString carpetaPropiaEn(const QString& temporal)
{
    return temporal + QStringLiteral("/teselario-") + QString::number(::getuid());
}

QString candadoEn(const QString& carpeta, const std::string& instancia)
{
    return carpeta + QLatin1Char('/') + QString::fromStdString(instancia) + QLatin1Char('-') + usuario()
           + QStringLiteral(".lock");
}

const CasoSinSesion casosSinSesion[] = {
    {"nadaPrevio", [](const QString&, const std::string&, std::vector<std::unique_ptr<QLockFile>>&) { return true; }},
    {"candadoPuestoEnLaCarpetaTemporal",
     [](const QString& t, const std::string& i, std::vector<std::unique_ptr<QLockFile>>& a) {
         // The toolkit's own runtime folder taken by another user first, so
         // that it refuses it; then a lock at the plain temporary folder.
         const QString runtime = t + QStringLiteral("/runtime-") + QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name);
         return QDir().mkpath(runtime) && ::chown(QFile::encodeName(runtime).constData(), ::getuid() + 4242, ::getgid()) == 0
                && cierraCon(candadoEn(t, i), a);
     }},
    {"carpetaDeOtroUsuario",
     [](const QString& t, const std::string& i, std::vector<std::unique_ptr<QLockFile>>& a) {
         const QString c = carpetaPropiaEn(t);
         return QDir().mkpath(c) && cierraCon(candadoEn(c, i), a)
                && ::chown(QFile::encodeName(c).constData(), ::getuid() + 4242, ::getgid()) == 0;
     }},
    {"carpetaAbiertaATodos",
     [](const QString& t, const std::string& i, std::vector<std::unique_ptr<QLockFile>>& a) {
         const QString c = carpetaPropiaEn(t);
         return QDir().mkpath(c) && cierraCon(candadoEn(c, i), a)
                && ::chmod(QFile::encodeName(c).constData(), 0777) == 0;
     }},
    {"enlaceAOtraCarpeta",
     [](const QString& t, const std::string& i, std::vector<std::unique_ptr<QLockFile>>& a) {
         const QString otra = t + QStringLiteral("/otra");
         return QDir().mkpath(otra) && ::chmod(QFile::encodeName(otra).constData(), 0700) == 0
                && cierraCon(candadoEn(otra, i), a) && QFile::link(otra, carpetaPropiaEn(t));
     }},
};

class SinSesion : public testing::TestWithParam<CasoSinSesion>
{
};

} // namespace

// Without a runtime folder, nothing another user can make in the shared
// temporary folder stops the game from starting.
TEST_P(SinSesion, LoQueOtroDejeEnLaCarpetaTemporalNoImpideArrancar)
{
    QTemporaryDir temporal;
    const Variable sinSesion("XDG_RUNTIME_DIR", {});
    const Variable tmp("TMPDIR", QFile::encodeName(temporal.path()));
    const std::string nombre = nombrePropio("sin-sesion");
    std::vector<std::unique_ptr<QLockFile>> ajenos;
    ASSERT_TRUE(GetParam().prepara(temporal.path(), nombre, ajenos));
    PlataformaQt p(nombre);
    EXPECT_FALSE(p.otraInstancia());
    // A second copy is still told apart.
    PlataformaQt segunda(nombre);
    EXPECT_TRUE(segunda.otraInstancia());
}

INSTANTIATE_TEST_SUITE_P(ProgramaQt, SinSesion, testing::ValuesIn(casosSinSesion),
                         [](const testing::TestParamInfo<CasoSinSesion>& i) { return std::string(i.param.nombre); });

TEST(ProgramaQtMuerte, TerminaAcabaEnElActoConSuCodigo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PlataformaQt p;
            p.termina(3);
        },
        testing::ExitedWithCode(3), "");
}

// A job for the splash's time waits for the first window's paint, so that
// the splash is not slowed down; once a window has painted, jobs start at
// once; with nothing ever painted, it still starts after a while.
TEST(TrabajosQtPintado, EsperaAlPrimerPintadoDeUnaVentana)
{
    {
        TrabajosQt trabajos;
        std::atomic<bool> hecho{false};
        bool entregado = false;
        trabajos.lanzaTrasPrimerPintado([&] { hecho = true; }, [&] { entregado = true; });
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(hecho.load());
        EXPECT_EQ(trabajos.pendientes(), 1);
        QLabel ventana(QStringLiteral("presentación"));
        ventana.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return entregado; }, 5000));
        EXPECT_TRUE(hecho.load());
        // From then on, at once.
        bool otro = false;
        trabajos.lanzaTrasPrimerPintado([] {}, [&] { otro = true; });
        EXPECT_EQ(trabajos.pendientes(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return otro; }, 5000));
    }
    {
        TrabajosQt trabajos;
        bool entregado = false;
        trabajos.lanzaTrasPrimerPintado([] {}, [&] { entregado = true; });
        EXPECT_EQ(trabajos.pendientes(), 1);
        trabajos.espera();  // no window at all: it starts all the same
        EXPECT_TRUE(entregado);
    }
}

// Work the player does not wait for (the working file's write) starts only
// once the frame that is being drawn is on the screen: after the next paint
// of any window, even when windows have painted before; whoever waits for
// the jobs (the close) does not wait for a paint; a least wait asked for is
// kept even when the paint comes first; and with nothing left to paint it
// starts after a while all the same.
TEST(TrabajosQtPintado, LoQueNadieEsperaSaleTrasElSiguientePintado)
{
    TrabajosQt trabajos;
    QLabel ventana(QStringLiteral("tablero"));
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    std::atomic<bool> hecho{false};
    bool entregado = false;
    trabajos.lanzaTrasPintado([&] { hecho = true; }, [&] { entregado = true; }, 0);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(hecho.load()) << "started before anything was painted";
    EXPECT_EQ(trabajos.pendientes(), 1);
    ventana.setText(QStringLiteral("tablero nuevo"));  // the new frame
    ASSERT_TRUE(QTest::qWaitFor([&] { return entregado; }, 5000));
    EXPECT_TRUE(hecho.load());

    // With a least wait: the paint that comes at once is not enough; the
    // job starts once the wait is over.
    QElapsedTimer desde;
    desde.start();
    bool esperado = false;
    trabajos.lanzaTrasPintado([] {}, [&] { esperado = true; }, 300);
    ventana.setText(QStringLiteral("otro tablero"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return esperado; }, 5000));
    EXPECT_GE(desde.elapsed(), 300);

    bool cerrado = false;
    trabajos.lanzaTrasPintado([] {}, [&] { cerrado = true; }, 200);
    trabajos.espera();
    EXPECT_TRUE(cerrado) << "the close waited for a paint";

    QElapsedTimer reloj;
    reloj.start();
    bool sinPintar = false;
    trabajos.lanzaTrasPintado([] {}, [&] { sinPintar = true; }, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinPintar; }, 5000));
    EXPECT_GE(reloj.elapsed(), 100) << "started without waiting for a paint";
}
