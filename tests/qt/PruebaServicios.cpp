// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes, the file dialog and the program's single instance.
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
