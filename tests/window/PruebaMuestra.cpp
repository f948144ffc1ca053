// SPDX-License-Identifier: GPL-3.0-or-later
// The sample window: sizes, hiding, minimising, closing, the right button.
#include "Partida.h"

#include "engine/SitioMuestra.h"
#include "app/Modulo1.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tes {
namespace {

class Muestra : public Partida
{
protected:
    void compruebaTamano(int divAncho, int divAlto, double divImagenAlto)
    {
        VentanaMemoria& v = muestra();
        EXPECT_EQ(v.ancho(), p.redondea(p.anchoPantalla() / divAncho));
        EXPECT_EQ(v.alto(), p.redondea(p.altoPantalla() / divAlto));
        EXPECT_EQ(t->Muestra().Image1().ancho(), p.redondea(static_cast<Twips>(v.ancho() / 1.015)));
        EXPECT_EQ(t->Muestra().Image1().alto(), p.redondea(static_cast<Twips>(v.alto() / divImagenAlto)));
        EXPECT_EQ(t->Muestra().Image1().picture(), t->PictureClip1().Picture());
    }
};

TEST_F(Muestra, AlArrancarSeAbrePequenaYGrandeLaAgranda)
{
    arranca();
    EXPECT_TRUE(muestra().visible());
    compruebaTamano(4, 4, 1.17);
    t->Grande_Click();
    EXPECT_TRUE(t->form().Grande->marcado());
    EXPECT_FALSE(t->form().pequeña->marcado());
    compruebaTamano(2, 2, 1.08);
    t->pequeña_Click();
    compruebaTamano(4, 4, 1.17);
    // A portrait picture: half as wide.
    t->estado().Orientacion = Orientacion::Vertical;
    t->Grande_Click();
    compruebaTamano(4, 2, 1.08);
    t->pequeña_Click();
    compruebaTamano(8, 4, 1.17);
}

TEST_F(Muestra, MinimizadaSoloCambianLasMarcasYMostrarlaLaRestaura)
{
    arranca();
    VentanaMemoria& v = muestra();
    const Twips anchoPequena = v.ancho();
    v.estado(EstadoVentana::Minimizada);
    t->Grande_Click();
    EXPECT_TRUE(t->form().Grande->marcado());
    EXPECT_EQ(v.estado(), EstadoVentana::Minimizada);
    EXPECT_EQ(v.ancho(), anchoPequena);
    // A new game leaves it minimised.
    t->Comenzar_Click();
    EXPECT_EQ(v.estado(), EstadoVentana::Minimizada);
    // A show method restores it as it was, old size.
    t->Mostrar_grande();
    EXPECT_EQ(v.estado(), EstadoVentana::Normal);
    EXPECT_EQ(v.ancho(), anchoPequena);
}

TEST_F(Muestra, CerrarlaConGrandeMarcadoVuelveAPequenaYSeCreaDeNuevo)
{
    arranca();
    // It belongs to the main window (kept in front of it where the window
    // system stacks the windows), and so does the one made again below.
    auto* principal = dynamic_cast<VentanaMemoria*>(&t->ventana());
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(muestra().duena(), principal);
    t->Grande_Click();
    ASSERT_TRUE(muestra().cierraUsuario());
    EXPECT_FALSE(t->muestraCreada());
    EXPECT_TRUE(t->form().pequeña->marcado());
    EXPECT_FALSE(t->form().Grande->marcado());
    p.procesaEventos();
    t->Comenzar_Click();
    ASSERT_TRUE(t->muestraCreada());
    EXPECT_TRUE(muestra().visible());
    EXPECT_EQ(muestra().duena(), principal);
    compruebaTamano(4, 4, 1.17);
}

TEST_F(Muestra, UnClicEnLaImagenLaOcultaSinTocarLasMarcas)
{
    arranca();
    t->Grande_Click();
    t->Muestra_Image1_Click();
    EXPECT_FALSE(muestra().visible());
    EXPECT_EQ(muestra().estado(), EstadoVentana::Normal);
    EXPECT_TRUE(t->form().Grande->marcado());
    EXPECT_TRUE(t->interfaz().Muestra_pedida);
}

TEST_F(Muestra, ElBotonDerechoAlternaLaPeticion)
{
    arranca();
    struct Paso
    {
        const char* que;
        bool pedida, visible;
    };
    // After start-up the window is visible but not asked for: the first
    // right press shows it (it stays), the second hides it. After a click
    // on the picture it is asked for though hidden: the next right press
    // hides (no change) and only the one after shows it.
    const Paso pasos[] = {
        {"derecho", true, true},  {"derecho", false, false}, {"derecho", true, true},
        {"imagen", false, false}, {"derecho", true, true},
    };
    EXPECT_FALSE(t->interfaz().Muestra_pedida);
    t->Comenzar_Click();
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.que);
        if (std::string(paso.que) == "derecho")
            derecho(3);
        else
            t->Muestra_Image1_Click();
        EXPECT_EQ(t->interfaz().Muestra_pedida, paso.pedida);
        EXPECT_EQ(muestra().visible(), paso.visible);
    }
    // Hidden by a click while asked for: the next right press hides.
    t->Muestra_Image1_Click();
    EXPECT_FALSE(t->interfaz().Muestra_pedida);
    t->Comenzar_Click();
    t->Muestra_Image1_Click();
    EXPECT_TRUE(t->interfaz().Muestra_pedida);
    derecho(3);
    EXPECT_FALSE(muestra().visible());
    derecho(3);
    EXPECT_TRUE(muestra().visible());
}

TEST_F(Muestra, OcultarLaDejaEnEstadoNormal)
{
    arranca();
    muestra().estado(EstadoVentana::Minimizada);
    t->Oculta_muestra();
    EXPECT_FALSE(muestra().visible());
    EXPECT_EQ(muestra().estado(), EstadoVentana::Normal);
}

} // namespace
} // namespace tes

namespace tes {
namespace {

TEST_F(Muestra, SuPrimerSitioEsLaEsquinaSuperiorDerechaYLuegoNoSeMueve)
{
    arranca();
    VentanaMemoria& v = muestra();
    EXPECT_EQ(v.izquierda(), p.redondea(p.anchoPantalla() - v.ancho()));
    EXPECT_EQ(v.arriba(), 0);
    // The player moves it; growing it leaves it there.
    v.mueve(3000, 4500);
    t->Grande_Click();
    EXPECT_EQ(v.izquierda(), 3000);
    EXPECT_EQ(v.arriba(), 4500);
    // Closed and created again: placed anew.
    v.cierraUsuario();
    p.procesaEventos();
    t->Comenzar_Click();
    EXPECT_EQ(muestra().izquierda(), p.redondea(p.anchoPantalla() - muestra().ancho()));
}

} // namespace
} // namespace tes

namespace tes {
namespace {

// The screens a player may have, in pixels.
const std::pair<int, int> pantallasMuestra[] = {{1024, 600}, {1366, 768}, {1920, 1080}, {2560, 1440}};

std::string nombrePantalla(const std::pair<int, int>& s)
{
    return std::to_string(s.first) + "x" + std::to_string(s.second);
}

class SitioMuestra : public Muestra
{
protected:
    void arrancaEn(const std::pair<int, int>& tamano)
    {
        PantallaMemoria pantalla;
        pantalla.anchoPixeles = tamano.first;
        pantalla.altoPixeles = tamano.second;
        arranca(pantalla);
    }

    Recuadro recuadro(const Ventana& v) const { return {v.izquierda(), v.arriba(), v.ancho(), v.alto()}; }

    void compruebaEnPantalla(const Ventana& v)
    {
        const Recuadro r = recuadro(v);
        EXPECT_TRUE(r.dentroDe(p.anchoPantalla(), p.altoPantalla()))
            << "(" << r.izquierda << ", " << r.arriba << ") " << r.ancho << " × " << r.alto << " en "
            << p.anchoPantalla() << " × " << p.altoPantalla();
    }

    /// Whether a window of the sample window's size fits somewhere on the
    /// screen beside the main window without covering it.
    bool cabeAlLado(const Recuadro& principal, const Ventana& v) const
    {
        return p.anchoPantalla() - principal.derecha() >= v.ancho() || principal.izquierda >= v.ancho()
               || p.altoPantalla() - principal.abajo() >= v.alto() || principal.arriba >= v.alto();
    }

    /// Clear of the main window where there is room, else in front of it.
    void compruebaALaVista()
    {
        VentanaMemoria& v = muestra();
        auto& principal = dynamic_cast<VentanaMemoria&>(t->ventana());
        ASSERT_TRUE(v.visible());
        ASSERT_TRUE(principal.visible());
        compruebaEnPantalla(v);
        if (cabeAlLado(recuadro(principal), v)) {
            EXPECT_FALSE(recuadro(v).solapa(recuadro(principal)));
        } else {
            EXPECT_GT(v.ordenFrente(), principal.ordenFrente());
        }
    }
};

TEST_F(SitioMuestra, AlArrancarSeVeEnteraYDelanteDeLaVentanaPrincipal)
{
    for (const auto& tamano : pantallasMuestra) {
        SCOPED_TRACE(nombrePantalla(tamano));
        PantallaMemoria pantalla;
        pantalla.anchoPixeles = tamano.first;
        pantalla.altoPixeles = tamano.second;
        p.pantalla(pantalla);
        // The whole start-up: the splash, its end, the main window shown.
        auto programa = Main(p);
        p.avanza(3000);
        ASSERT_NE(programa->teselario(), nullptr);
        p.procesaEventos();
        Teselario& juego = *programa->teselario();
        auto& v = dynamic_cast<VentanaMemoria&>(juego.Muestra().ventana());
        auto& principal = dynamic_cast<VentanaMemoria&>(juego.ventana());
        ASSERT_TRUE(v.visible());
        ASSERT_TRUE(principal.visible());
        compruebaEnPantalla(v);
        // A landscape picture leaves no room beside the main window: the
        // sample window stands in front of it.
        if (recuadro(v).solapa(recuadro(principal))) {
            EXPECT_GT(v.ordenFrente(), principal.ordenFrente());
        }
    }
}

TEST_F(SitioMuestra, SuPrimerSitioLaDejaEnteraYJuntoALaPrincipalSiHaySitio)
{
    for (const auto& tamano : pantallasMuestra)
        for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical})
            for (bool grande : {false, true}) {
                SCOPED_TRACE(nombrePantalla(tamano) + " " + nombreOrientacion(orientacion)
                             + (grande ? " grande" : " pequeña"));
                arrancaEn(tamano);
                t->ventana().muestra();
                p.procesaEventos();
                // Closed, then created again by a game of this orientation.
                ASSERT_TRUE(muestra().cierraUsuario());
                p.procesaEventos();
                t->estado().Orientacion = orientacion;
                if (grande)
                    t->Grande_Click();
                t->Comenzar_Click();
                p.procesaEventos();
                compruebaALaVista();
            }
}

TEST_F(SitioMuestra, GrandeLaDevuelveALaPantallaSoloLoNecesario)
{
    struct Caso
    {
        const char* que;
        int xPx, yPx;  // where the player left the small window; -1: its first place
    };
    const Caso casos[] = {
        {"primer sitio", -1, -1}, {"arriba a la izquierda", 10, 10}, {"en medio", 200, 150},
        {"abajo a la derecha", 100000, 100000},
    };
    for (const auto& tamano : pantallasMuestra)
        for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical})
            for (const Caso& c : casos) {
                SCOPED_TRACE(nombrePantalla(tamano) + " " + nombreOrientacion(orientacion) + " " + c.que);
                arrancaEn(tamano);
                t->ventana().muestra();
                p.procesaEventos();
                t->estado().Orientacion = orientacion;
                t->pequeña_Click();
                VentanaMemoria& v = muestra();
                if (c.xPx >= 0) {
                    // The player may leave it anywhere on the screen.
                    v.mueve(std::min<Twips>(c.xPx * p.twipsPorPixel(), p.anchoPantalla() - v.ancho()),
                            std::min<Twips>(c.yPx * p.twipsPorPixel(), p.altoPantalla() - v.alto()));
                }
                const Recuadro antes = recuadro(v);
                t->Grande_Click();
                compruebaEnPantalla(v);
                // Moved back only across the edges it would cross.
                EXPECT_EQ(v.izquierda(), std::min(antes.izquierda, p.anchoPantalla() - v.ancho()));
                EXPECT_EQ(v.arriba(), std::min(antes.arriba, p.altoPantalla() - v.alto()));
                // Small again: it stays where it is.
                const Recuadro grande = recuadro(v);
                t->pequeña_Click();
                EXPECT_EQ(v.izquierda(), grande.izquierda);
                EXPECT_EQ(v.arriba(), grande.arriba);
            }
}

} // namespace
} // namespace tes
