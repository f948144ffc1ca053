// SPDX-License-Identifier: GPL-3.0-or-later
// Windows, sizes read back, menus and labels of the Qt layer.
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

bool pixelesEnteros(Twips v)
{
    return std::fmod(v, 15.0f) == 0.0f;
}

} // namespace

TEST(PantallaQt, TamanoEnTwipsDeLaPantallaPrincipal)
{
    PlataformaQt p;
    EXPECT_EQ(p.twipsPorPixel(), 15.0f);
    EXPECT_EQ(p.anchoPantalla(), 1920.0f * 15);
    EXPECT_EQ(p.altoPantalla(), 1080.0f * 15);
}

TEST(VentanaQtPrueba, LosTamanosEscritosSeLeenEnPixelesEnteros)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    auto imagen = v->cliente().creaImagen();
    auto caja = v->cliente().creaContenedor({10, 10, 10});
    auto etiqueta = v->cliente().creaEtiqueta({});
    // Values on both sides of a half pixel, fractions as the layout makes them.
    for (Twips t : {0.0f, 7.4f, 7.6f, 22.4f, 22.6f, 1000.0f, 1234.5f, 16000.0f / 16.5f, 18000.0f / 12.4f}) {
        SCOPED_TRACE(t);
        imagen->ancho(t);
        imagen->alto(t);
        imagen->izquierda(t);
        caja->ancho(t);
        caja->arriba(t);
        etiqueta->izquierda(t);
        EXPECT_EQ(imagen->ancho(), p.redondea(t));
        EXPECT_EQ(imagen->alto(), p.redondea(t));
        EXPECT_EQ(imagen->izquierda(), p.redondea(t));
        EXPECT_EQ(caja->ancho(), p.redondea(t));
        EXPECT_EQ(caja->arriba(), p.redondea(t));
        EXPECT_EQ(etiqueta->izquierda(), p.redondea(t));
        EXPECT_TRUE(pixelesEnteros(imagen->ancho()));
    }
}

TEST(VentanaQtPrueba, TamanoExteriorEInteriorConYSinMenu)
{
    PlataformaQt p;
    for (bool conMenu : {false, true}) {
        SCOPED_TRACE(conMenu);
        auto v = p.creaVentana(diseno(conMenu));
        if (conMenu)
            v->creaMenu(nullptr, "Opciones");
        auto* w = dynamic_cast<VentanaQt&>(*v).widget();
        const int barra = conMenu ? w->barraMenu()->height() : 0;
        if (conMenu) {
            EXPECT_GT(barra, 0);
        }

        // The inner size asked at creation holds whatever the frame.
        EXPECT_EQ(v->anchoInterior(), px(300));
        EXPECT_EQ(v->altoInterior(), px(200));

        const Twips ancho = 1920.0f * 15 / 1.2f, alto = 1080.0f * 15 / 1.05f;
        v->ancho(ancho);
        v->alto(alto);
        v->mueve(px(40), px(30));
        v->muestra();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(20);

        // The outer size stays as asked; the frame and the menu bar come off it.
        const QRect f = w->frameGeometry(), g = w->geometry();
        const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        EXPECT_EQ(m, QMargins(2, 2, 2, 2));  // the offscreen platform's frame
        EXPECT_EQ(v->ancho(), p.redondea(ancho));
        EXPECT_EQ(v->alto(), p.redondea(alto));
        EXPECT_EQ(v->anchoInterior(), v->ancho() - px(m.left() + m.right()));
        EXPECT_EQ(v->altoInterior(), v->alto() - px(m.top() + m.bottom() + barra));
        EXPECT_EQ(w->frameGeometry().size(), QSize(qRound(v->ancho() / 15), qRound(v->alto() / 15)));
        EXPECT_EQ(v->izquierda(), px(40));
        EXPECT_EQ(v->arriba(), px(30));
        EXPECT_EQ(v->cliente().ancho(), v->anchoInterior());
        v->oculta();
        EXPECT_FALSE(v->visible());
    }
}

TEST(VentanaQtPrueba, EstadoMinimizadoYNormal)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    v->muestra();
    EXPECT_EQ(v->estado(), EstadoVentana::Normal);
    v->estado(EstadoVentana::Minimizada);
    EXPECT_EQ(v->estado(), EstadoVentana::Minimizada);
    v->estado(EstadoVentana::Normal);
    EXPECT_EQ(v->estado(), EstadoVentana::Normal);
}

TEST(VentanaQtPrueba, CerrarOcultaLaVentanaYLlamaAlManejador)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    int cierres = 0;
    v->alCerrar([&] { ++cierres; });
    v->muestra();
    dynamic_cast<VentanaQt&>(*v).widget()->close();
    EXPECT_EQ(cierres, 1);
    EXPECT_FALSE(v->visible());
    v->muestra();  // the window is still there
    EXPECT_TRUE(v->visible());
}

TEST(VentanaQtPrueba, MuestraModalVuelveAlOcultarseOCerrarse)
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
    EXPECT_FALSE(v->visible());

    QTimer::singleShot(30, [&] { w->close(); });
    v->muestraModal();
    EXPECT_FALSE(v->visible());
    EXPECT_FALSE(w->isModal());
}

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
    v->ancho(px(400));
    v->muestra();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(v->anchoInterior(), px(400));
}

TEST(VentanaQtPrueba, BotonesDeLaBarraDeTitulo)
{
    PlataformaQt p;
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

TEST(MenuQt, MarcasSeparadoresYClics)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(true));
    ElementoMenu& opciones = v->creaMenu(nullptr, "Opciones");
    ElementoMenu& cargar = v->creaMenu(&opciones, "Cargar Gráfico");
    v->creaSeparador(&opciones);
    ElementoMenu& dificultad = v->creaMenu(&opciones, "Dificultad");
    ElementoMenu& doce = v->creaMenu(&dificultad, "12 piezas");
    int clics = 0;
    doce.alClic([&] { ++clics; });
    doce.marcado(true);

    auto& qdoce = dynamic_cast<ElementoMenuQt&>(doce);
    EXPECT_TRUE(qdoce.accion()->isChecked());
    EXPECT_FALSE(dynamic_cast<ElementoMenuQt&>(cargar).accion()->isCheckable());

    // A click runs the handler without Qt toggling the mark on its own.
    qdoce.accion()->trigger();
    EXPECT_EQ(clics, 1);
    EXPECT_TRUE(doce.marcado());
    EXPECT_TRUE(qdoce.accion()->isChecked());
    doce.marcado(false);
    EXPECT_FALSE(qdoce.accion()->isChecked());

    const auto acciones = dynamic_cast<ElementoMenuQt&>(opciones).submenu()->actions();
    ASSERT_EQ(acciones.size(), 3);
    EXPECT_TRUE(acciones[1]->isSeparator());
    EXPECT_EQ(acciones[2]->menu(), dynamic_cast<ElementoMenuQt&>(dificultad).submenu());
    EXPECT_EQ(doce.caption(), "12 piezas");
    cargar.habilitado(false);
    EXPECT_FALSE(cargar.habilitado());
}

TEST(EtiquetaQtPrueba, AutoajusteColoresYFuente)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    EstiloEtiqueta e;
    e.texto = {255, 255, 0};
    e.fondoTransparente = false;
    e.fondo = {64, 64, 64};
    e.fuente.puntos = 12;
    e.fuente.negrita = true;
    e.autoAjuste = true;
    auto etiqueta = v->cliente().creaEtiqueta(e);
    auto* label = dynamic_cast<EtiquetaQt&>(*etiqueta).label();

    etiqueta->caption("0:0:1");
    const Twips corto = etiqueta->ancho();
    etiqueta->caption("10:20:30 y algo más");
    EXPECT_GT(corto, 0);
    EXPECT_GT(etiqueta->ancho(), corto);
    EXPECT_TRUE(pixelesEnteros(etiqueta->ancho()));
    EXPECT_EQ(etiqueta->caption(), "10:20:30 y algo más");
    EXPECT_EQ(label->text(), QStringLiteral("10:20:30 y algo más"));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSizeF(), 12.0);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(64, 64, 64));

    // Without autosize the label keeps the size it was given.
    auto fija = v->cliente().creaEtiqueta({});
    fija->ancho(px(80));
    fija->caption("Quedan 192 y un texto largo");
    EXPECT_EQ(fija->ancho(), px(80));
    EXPECT_FALSE(dynamic_cast<EtiquetaQt&>(*fija).label()->autoFillBackground());
}

TEST(EtiquetaQtPrueba, SobreviveASuVentana)
{
    PlataformaQt p;
    auto v = p.creaVentana(diseno(false));
    auto etiqueta = v->cliente().creaEtiqueta({});
    auto imagen = v->cliente().creaImagen();
    v.reset();
    etiqueta->caption("sin ventana");
    imagen->ancho(px(10));
    EXPECT_EQ(etiqueta->ancho(), 0.0f);
    EXPECT_EQ(imagen->ancho(), px(10));
}
