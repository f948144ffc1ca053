// SPDX-License-Identifier: GPL-3.0-or-later
// Timers, message boxes, the file dialog, queued calls and the program's
// single instance.
#include "Ayudas.h"
#include "tests/comun/Modal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace tes;
using namespace tes::prueba;

TEST(TemporizadorQtPrueba, IntervaloCeroODeshabilitadoNoDaTicks)
{
    PlataformaQt p;
    auto t = p.creaTemporizador();
    int ticks = 0;
    t->alTick([&] { ++ticks; });
    EXPECT_EQ(t->intervalo(), 0);
    EXPECT_TRUE(t->habilitado());
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);

    t->intervalo(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    t->habilitado(false);
    const int vistos = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, vistos);
    t->habilitado(true);
    t->intervalo(0);
    QTest::qWait(30);
    EXPECT_EQ(ticks, vistos);
}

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

TEST(EventosQt, PublicaEjecutaEnElHiloDeLaInterfaz)
{
    PlataformaQt p;
    std::thread::id hilo;
    bool hecho = false;
    std::thread otro([&] {
        p.publica([&] {
            hilo = std::this_thread::get_id();
            hecho = true;
        });
    });
    otro.join();
    EXPECT_FALSE(hecho);  // queued, not run from the other thread
    EXPECT_TRUE(QTest::qWaitFor([&] { return hecho; }, 2000));
    EXPECT_EQ(hilo, std::this_thread::get_id());

    int orden = 0, primero = 0, segundo = 0;
    p.publica([&] { primero = ++orden; });
    p.publica([&] { segundo = ++orden; });
    p.procesaEventos();
    EXPECT_EQ(primero, 1);
    EXPECT_EQ(segundo, 2);
}

TEST(ProgramaQt, UnaSolaInstanciaYCarpetas)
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

    QTemporaryDir dir;
    const std::string antes = primera.carpetaActual();
    primera.cambiaCarpeta(dir.path().toStdString());
    EXPECT_EQ(QDir(QString::fromStdString(primera.carpetaActual())), QDir(dir.path()));
    EXPECT_THROW(primera.cambiaCarpeta(dir.filePath(QStringLiteral("no-existe")).toStdString()), ErrorPlataforma);
    primera.cambiaCarpeta(antes);
    EXPECT_EQ(primera.carpetaPrograma(), QCoreApplication::applicationDirPath().toStdString());
    const double s = primera.segundosDelDia();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
}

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
