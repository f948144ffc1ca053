// SPDX-License-Identifier: GPL-3.0-or-later
// The claim's dialogs on the real toolkit: the retry question and the
// stamp file dialog, in Spanish once the toolkit's catalogue is loaded.
#include "qt/PlataformaQt.h"
#include "tests/common/Modal.h"
#include "qt/Traducciones.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace tes {
namespace {

using prueba::cuandoHayaModal;

// Makes a throwaway box with only that standard button and returns its label, which follows
// whatever catalogue is installed when it is called.
QString textoBoton(QMessageBox::StandardButton cual)
{
    QMessageBox caja(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("x"), cual);
    return caja.button(cual)->text();
}

TEST(PreguntaReintentarQt, CajaConReintentarYCancelar)
{
    PlataformaQt p;
    struct Caso
    {
        const char* nombre;
        std::function<void(QMessageBox*)> responde;
        bool reintenta;
    };
    // Two cases click a button; the third presses Escape, which the box must treat as Cancelar.
    const std::vector<Caso> casos = {
        {"Reintentar", [](QMessageBox* c) { c->button(QMessageBox::Retry)->click(); }, true},
        {"Cancelar", [](QMessageBox* c) { c->button(QMessageBox::Cancel)->click(); }, false},
        {"Escape", [](QMessageBox* c) { QTest::keyClick(c, Qt::Key_Escape); }, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QStringList botones;
        QString texto, titulo;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        bool modal = false;
        // The handler is set up before preguntaReintentar runs, since that call does not return
        // until the modal box is answered.
        cuandoHayaModal([&](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(caja, nullptr);
            for (auto* b : caja->buttons())
                botones.push_back(b->text());
            texto = caja->text();
            titulo = caja->windowTitle();
            icono = caja->icon();
            modal = caja->windowModality() == Qt::ApplicationModal;
            // The box's fields are read before it is answered, while it is still open.
            caso.responde(caja);
        });
        EXPECT_EQ(p.preguntaReintentar("Falta el archivo", "AVISO", IconoMensaje::Critico), caso.reintenta);
        // Sorting makes the check independent of the order in which the box lays out its buttons.
        botones.sort();
        EXPECT_EQ(botones, QStringList({QStringLiteral("Cancelar"), QStringLiteral("Reintentar")}));
        EXPECT_EQ(texto, QStringLiteral("Falta el archivo"));
        EXPECT_EQ(titulo, QStringLiteral("AVISO"));
        EXPECT_EQ(icono, QMessageBox::Critical);
        // Application modality blocks input to every other window while the question is open.
        EXPECT_TRUE(modal);
    }
}

TEST(Traducciones, SinCatalogoTodoSigueIgual)
{
    QTemporaryDir vacia;
    const QString antes = textoBoton(QMessageBox::Cancel);
    // An empty folder holds no catalogue, so installing fails and the labels keep their text.
    EXPECT_FALSE(instalaTraducciones(*QCoreApplication::instance(), vacia.path()));
    EXPECT_EQ(textoBoton(QMessageBox::Cancel), antes);
}

TEST(Traducciones, LosBotonesYElDialogoDelCunoHablanEspanol)
{
    // On failure, the default catalogue folder is printed to help find the cause.
    ASSERT_TRUE(instalaTraducciones(*QCoreApplication::instance())) << carpetaTraduccionesToolkit().toStdString();

    const std::vector<std::pair<QMessageBox::StandardButton, QString>> botones = {
        {QMessageBox::Ok, QStringLiteral("Aceptar")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")},
        {QMessageBox::Yes, QStringLiteral("&Sí")},
        {QMessageBox::No, QStringLiteral("&No")},
    };
    for (const auto& [cual, texto] : botones)
        EXPECT_EQ(textoBoton(cual).toStdString(), texto.toStdString());

    // The stamp file dialog, as the claim opens it.
    PlataformaQt p;
    AjustesDialogoArchivo a;
    // The filter settings are those the claim uses.
    a.descripcionFiltro = "CUÑOS DE REGALO EN RPW";
    a.patronFiltro = "*.rpw";
    a.extensionDefecto = "rpw";
    QString titulo;
    QStringList etiquetas, pulsadores;
    cuandoHayaModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle();
        // Labels without text are skipped; only the visible captions count.
        for (auto* l : d->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                etiquetas.push_back(l->text());
        for (auto* b : d->findChild<QDialogButtonBox*>()->buttons())
            pulsadores.push_back(b->text());
        // Rejecting the dialog is a cancel, so dialogoAbrirArchivo must return no path.
        d->reject();
    });
    EXPECT_FALSE(p.dialogoAbrirArchivo(a).has_value());
    etiquetas.sort();
    pulsadores.sort();
    EXPECT_EQ(titulo, QStringLiteral("Abrir"));
    // "Look in", "File name", "Files of type"; "Open", "Cancel".
    EXPECT_EQ(etiquetas.join(QLatin1Char('|')).toStdString(), "&Nombre de fichero:|Ficheros de tipo:|Ver en:");
    EXPECT_EQ(pulsadores.join(QLatin1Char('|')).toStdString(), "&Abrir|Cancelar");
}

} // namespace
} // namespace tes

int main(int argc, char* argv[])
{
    // Offscreen unless told otherwise: test discovery runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any widget test; it also takes its own options out
    // of argc and argv before gtest reads them.
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    // Without this, closing a test's last dialog could make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
