// SPDX-License-Identifier: GPL-3.0-or-later
// A whole 12-piece game played with keys on the real widgets; the focus
// frame drawn in whole pixels at device pixel ratios 1 and 2; the board's
// name as a screen reader gets it.
#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "qt/VentanaQt.h"
#include "qt/EtiquetaQt.h"
#include "qt/LienzoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/SuperficieQt.h"
#include "tests/qt/Ayudas.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tes {
namespace {

TEST(TecladoQt, SeJuegaEnteraConElTecladoYElMarcoEsNitido)
{
    PlataformaQt plataforma;
    auto programa = Main(plataforma);
    ASSERT_NE(programa->presentacion(), nullptr);
    auto* splash = dynamic_cast<VentanaQt&>(programa->presentacion()->ventana()).superficie();
    // The short wait lets the splash window show before the click, and the Teselario is looked up
    // only after that click.
    QTest::qWait(50);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_NE(programa->teselario(), nullptr);
    Teselario& t = *programa->teselario();
    QTest::qWait(50);
    // Keys go to the native window of the main window's top-level widget, so they take the same
    // route as real key presses rather than going straight to the board widget.
    QWindow* ventana = dynamic_cast<VentanaQt&>(t.ventana()).superficie()->window()->windowHandle();
    ASSERT_NE(ventana, nullptr);
    auto* tablero = dynamic_cast<LienzoQt&>(*t.form().Picture1).superficie();
    const Tablero& b = t.tablero();
    const Interfaz& v = t.interfaz();

    QString titulo;
    QTimer vigia;
    // Every 20 ms the timer looks for an open modal QMessageBox, keeps its title and accepts it,
    // so a box the game opens is closed and its title can be checked at the end.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            titulo = caja->windowTitle();
            caja->accept();
        }
    });
    vigia.start(20);

    const auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(ventana, k, m); };
    // Moves the focus with arrow keys, column first and then row, one key per step. For example,
    // with 4 columns, going from slot 0 to slot 5 takes one Right (5 % 4 = 1) and one Down (5 / 4
    // = 1). It loops for ever if a key stops moving the focus.
    const auto vaA = [&](std::int16_t k) {
        const int c = b.Columnas();
        while (v.Casilla_enfocada % c < k % c)
            tecla(Qt::Key_Right);
        while (v.Casilla_enfocada % c > k % c)
            tecla(Qt::Key_Left);
        while (v.Casilla_enfocada / c < k / c)
            tecla(Qt::Key_Down);
        while (v.Casilla_enfocada / c > k / c)
            tecla(Qt::Key_Up);
    };

    // Keys held with Ctrl or Alt belong to the menus: the frame stays hidden.
    tecla(Qt::Key_Right, Qt::ControlModifier);
    tecla(Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(v.Marco_teclado_visible);
    tecla(Qt::Key_Right);
    ASSERT_TRUE(v.Marco_teclado_visible);

    // The frame on slot 5: dark then light lines, each exactly
    // GrosorMarcoTecladoPixeles wide at any device pixel ratio.
    vaA(5);
    const PiezaEscena pieza = t.escena().Image1.at(5);
    const Twips tpp = plataforma.twipsPorPixel();
    // x0 is the piece's left edge in logical pixels, and y is its vertical middle, so the row
    // sampled crosses the frame's left side away from the corners.
    const int x0 = static_cast<int>(pieza.sitio.izquierda / tpp);
    const int y = static_cast<int>((pieza.sitio.arriba + pieza.tamano.alto / 2) / tpp);
    for (double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        const QImage img = prueba::pintaSuperficie(*tablero, dpr);
        // At ratio 2 each line is twice as wide in device pixels. The dark line fills [xd, xd+g)
        // and the light line fills [xd+g, xd+2g); the 0xFFFFFF mask drops alpha.
        const int g = static_cast<int>(GrosorMarcoTecladoPixeles * dpr);
        const int xd = static_cast<int>(x0 * dpr);
        const int yd = static_cast<int>(y * dpr);
        for (int i = 0; i < g; ++i) {
            EXPECT_EQ(img.pixel(xd + i, yd) & 0xFFFFFF, 0x000000u) << i;
            EXPECT_EQ(img.pixel(xd + g + i, yd) & 0xFFFFFF, 0xFFFFFFu) << i;
        }
    }

    // The board says the focused slot.
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(tablero);
    ASSERT_NE(accesible, nullptr);
    EXPECT_EQ(accesible->text(QAccessible::Name).toStdString(),
              nombreCasilla(5, b.Columnas(), b.enCasa(5)));

    // Solve it with Space alone.
    for (std::int16_t k = 0; k <= b.Ultima_pieza(); ++k) {
        if (b.Contenido()[k] == k)
            continue;
        std::int16_t s = 0;
        while (b.Contenido()[s] != k)
            ++s;
        vaA(s);
        tecla(Qt::Key_Space);
        ASSERT_EQ(v.Seleccionada, s);
        vaA(k);
        tecla(Qt::Key_Return);
        ASSERT_EQ(b.Contenido()[k], k);
        // Gives the event loop time between moves.
        QTest::qWait(60);
    }
    EXPECT_TRUE(b.Terminado());
    EXPECT_EQ(dynamic_cast<EtiquetaQt&>(*t.form().Label1).label()->text().toStdString(), "Quedan 0");
    // Waits up to 3 s for the timer to see the end-of-game box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !titulo.isEmpty(); }, 3000));
    EXPECT_EQ(titulo, QStringLiteral("SE ACABO"));
    // After the game ends, the name follows whichever slot has focus, given as at home.
    EXPECT_EQ(accesible->text(QAccessible::Name).toStdString(),
              nombreCasilla(v.Casilla_enfocada, b.Columnas(), true));
}

} // namespace
} // namespace tes
