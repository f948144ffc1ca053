// SPDX-License-Identifier: GPL-3.0-or-later
// The sample window: sizes, hiding, minimising, closing, the right button.
#include "Partida.h"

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
    t->estado().Orientacion = "Vertical";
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
    t->Grande_Click();
    ASSERT_TRUE(muestra().cierraUsuario());
    EXPECT_FALSE(t->muestraCreada());
    EXPECT_TRUE(t->form().pequeña->marcado());
    EXPECT_FALSE(t->form().Grande->marcado());
    p.procesaEventos();
    t->Comenzar_Click();
    ASSERT_TRUE(t->muestraCreada());
    EXPECT_TRUE(muestra().visible());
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
    EXPECT_TRUE(t->estado().Muestra_pedida);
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
    EXPECT_FALSE(t->estado().Muestra_pedida);
    t->Comenzar_Click();
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.que);
        if (std::string(paso.que) == "derecho")
            derecho(3);
        else
            t->Muestra_Image1_Click();
        EXPECT_EQ(t->estado().Muestra_pedida, paso.pedida);
        EXPECT_EQ(muestra().visible(), paso.visible);
    }
    // Hidden by a click while asked for: the next right press hides.
    t->Muestra_Image1_Click();
    EXPECT_FALSE(t->estado().Muestra_pedida);
    t->Comenzar_Click();
    t->Muestra_Image1_Click();
    EXPECT_TRUE(t->estado().Muestra_pedida);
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
