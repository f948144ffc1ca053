// SPDX-License-Identifier: GPL-3.0-or-later
// What only the Qt layer's windows, menus and labels show: frames, flags,
// actions, fonts and colours.
#include "Ayudas.h"

#include "qt/ElementoMenuQt.h"
#include "qt/EtiquetaQt.h"

#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace tes;
using namespace tes::prueba;

namespace {

// Fills a window design with a 300 by 200 pixel interior, the title "Prueba" and a minimize
// button, and passes conMenu through so each test can choose a window with or without a menu.
DisenoVentana diseno(bool conMenu)
{
    DisenoVentana d;
    d.titulo = "Prueba";
    d.botonMinimizar = true;
    d.conMenu = conMenu;
    d.anchoInterior = px(300);
    d.altoInterior = px(200);
    return d;
}

} // namespace

TEST(VentanaQtPrueba, TamanoExteriorEInteriorConYSinMenu)
{
    PlataformaQt p;
    // Runs the same size checks on a window without a menu and one with a menu, and SCOPED_TRACE
    // tags any failure with which case it was.
    for (bool conMenu : {false, true}) {
        SCOPED_TRACE(conMenu);
        auto v = p.creaVentana(diseno(conMenu));
        // The menu is created before the bar is measured, so the with-menu case has a bar whose
        // height must be above zero.
        if (conMenu)
            v->creaMenu(nullptr, "Opciones");
        auto* w = dynamic_cast<VentanaQt&>(*v).widget();
        const int barra = conMenu ? w->barraMenu()->height() : 0;
        if (conMenu) {
            EXPECT_GT(barra, 0);
        }

        // Outer sizes are in twips at 15 per pixel: 1920*15/1.2 gives 24000 twips (1600 px), and
        // 1080*15/1.05 gives about 15428.57 twips (about 1028.57 px), a fractional height that
        // puts the rounding of the final size check to work.
        const Twips ancho = 1920.0f * 15 / 1.2f, alto = 1080.0f * 15 / 1.05f;
        v->ancho(ancho);
        v->alto(alto);
        v->mueve(px(40), px(30));
        v->muestra();
        // Frame geometry is read only after the window is exposed, and the short qWait lets
        // pending geometry events be processed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(20);

        // The offscreen frame and the menu bar come off the outer size.
        const QRect f = w->frameGeometry(), g = w->geometry();
        // Each margin is how far the frame rectangle reaches past the client rectangle on that
        // side.
        const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        EXPECT_EQ(m, QMargins(2, 2, 2, 2));  // the offscreen platform's frame
        // The inner width is the outer width less both side frames; for example, two 2 px sides
        // take px(4), or 60 twips, from 24000.
        EXPECT_EQ(v->anchoInterior(), v->ancho() - px(m.left() + m.right()));
        EXPECT_EQ(v->altoInterior(), v->alto() - px(m.top() + m.bottom() + barra));
        // The outer pixel size is the twips divided by 15 and rounded: 24000 gives 1600 and about
        // 15428.57 gives 1029.
        EXPECT_EQ(w->frameGeometry().size(), QSize(qRound(v->ancho() / 15), qRound(v->alto() / 15)));
        // The window is hidden so the next loop pass starts from a hidden window.
        v->oculta();
    }
}

// muestraModal does not return while the window is shown, so the check runs from a timer inside
// it, and hiding the window is what lets the call return.
TEST(VentanaQtPrueba, MuestraModalEsModalDeLaAplicacionMientrasDura)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    auto* w = dynamic_cast<VentanaQt&>(*v).widget();
    bool eraModal = false;
    QTimer::singleShot(30, [&] {
        eraModal = w->isModal() && w->isVisible();
        v->oculta();
    });
    v->muestraModal();
    EXPECT_TRUE(eraModal);
    // Once muestraModal has returned, the widget is no longer modal.
    EXPECT_FALSE(w->isModal());
}

// A design with no title bar that is kept off the taskbar must give a frameless window of type
// Qt::Tool.
TEST(VentanaQtPrueba, LaPresentacionNoTieneMarcoNiBotonDeTarea)
{
    PlataformaQt p;
    DisenoVentana d = diseno(false);
    d.sinBarraTitulo = true;
    d.mostrarEnBarraTareas = false;
    auto v = p.creaVentana(d);
    auto* w = dynamic_cast<VentanaQt&>(*v).widget();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w->windowType(), Qt::Tool);
}

TEST(VentanaQtPrueba, BotonesDeLaBarraDeTitulo)
{
    PlataformaQt p;
    // Only the minimize hint follows the design; in both cases the maximize hint is absent and the
    // close hint is present.
    for (bool minimizar : {false, true}) {
        DisenoVentana d = diseno(false);
        d.botonMinimizar = minimizar;
        auto v = p.creaVentana(d);
        const auto f = dynamic_cast<VentanaQt&>(*v).widget()->windowFlags();
        EXPECT_EQ(f.testFlag(Qt::WindowMinimizeButtonHint), minimizar);
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
    }
}

// Builds Opciones with Cargar Gráfico, a separator and Dificultad, and Dificultad holds "12
// piezas".
TEST(MenuQt, MarcasYSeparadores)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(true));
    ElementoMenu& opciones = v->creaMenu(nullptr, "Opciones");
    ElementoMenu& cargar = v->creaMenu(&opciones, "Cargar Gráfico");
    v->creaSeparador(&opciones);
    ElementoMenu& dificultad = v->creaMenu(&opciones, "Dificultad");
    ElementoMenu& doce = v->creaMenu(&dificultad, "12 piezas");
    doce.marcado(true);

    // The mark is the action's own check, and only marked items are checkable.
    auto& qdoce = dynamic_cast<ElementoMenuQt&>(doce);
    EXPECT_TRUE(qdoce.accion()->isChecked());
    EXPECT_FALSE(dynamic_cast<ElementoMenuQt&>(cargar).accion()->isCheckable());
    // Triggering an action that is already checked leaves it checked, so the mark changes only
    // through marcado.
    qdoce.accion()->trigger();
    EXPECT_TRUE(qdoce.accion()->isChecked());
    doce.marcado(false);
    EXPECT_FALSE(qdoce.accion()->isChecked());

    const auto acciones = dynamic_cast<ElementoMenuQt&>(opciones).submenu()->actions();
    // The three entries are Cargar Gráfico, the separator and Dificultad, in the order they were
    // created.
    ASSERT_EQ(acciones.size(), 3);
    EXPECT_TRUE(acciones[1]->isSeparator());
    // The Dificultad entry's action opens that item's own submenu.
    EXPECT_EQ(acciones[2]->menu(), dynamic_cast<ElementoMenuQt&>(dificultad).submenu());
}

TEST(EtiquetaQtPrueba, ColoresYFuente)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    // A yellow, bold 12-point label on an opaque grey background with autoAjuste set, to check how
    // each field maps onto the QLabel.
    EstiloEtiqueta e;
    e.texto = {255, 255, 0};
    e.fondoTransparente = false;
    e.fondo = {64, 64, 64};
    e.fuente.puntos = 12;
    e.fuente.negrita = true;
    e.autoAjuste = true;
    auto etiqueta = v->creaEtiqueta(e);
    auto* label = dynamic_cast<EtiquetaQt&>(*etiqueta).label();

    etiqueta->caption("10:20:30 y algo más");
    EXPECT_EQ(label->text(), QStringLiteral("10:20:30 y algo más"));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSizeF(), 12.0);
    // An opaque background shows up as autoFillBackground, with the colour taken from the Window
    // role of the palette.
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(64, 64, 64));

    // Without a background colour the label paints none.
    auto fija = v->creaEtiqueta({});
    EXPECT_FALSE(dynamic_cast<EtiquetaQt&>(*fija).label()->autoFillBackground());
}

// The label is still used after its window is destroyed: caption must not fail, and its width
// reads as zero.
TEST(EtiquetaQtPrueba, SobreviveASuVentana)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    auto etiqueta = v->creaEtiqueta({});
    v.reset();
    etiqueta->caption("sin ventana");
    EXPECT_EQ(etiqueta->ancho(), 0.0f);
}
