// SPDX-License-Identifier: GPL-3.0-or-later
// Borders, sizes, markers and the remaining count.
#include "Partida.h"

namespace tes {
namespace {

class Colocacion : public Partida
{
protected:
    // A piece at home has no border and is drawn at the layout's piece size, rounded by the
    // platform. A piece away from home has a border and the size of Shape1. `marca` is whether its
    // Shape2 marker shows.
    void compruebaPieza(std::int16_t k, bool enCasa, bool marca)
    {
        SCOPED_TRACE(k);
        const Escena& e = dibujada();
        EXPECT_EQ(e.Image1[k].borde, !enCasa);
        EXPECT_EQ(e.Shape2[k].visible, marca);
        if (enCasa) {
            EXPECT_EQ(e.Image1[k].tamano.ancho, p.redondea(t->diseno().Ancho_pieza));
            EXPECT_EQ(e.Image1[k].tamano.alto, p.redondea(t->diseno().Alto_pieza));
        } else {
            EXPECT_EQ(e.Image1[k].tamano, e.Shape1.tamano);
        }
    }
};

TEST_F(Colocacion, LasPiezasEnCasaCrecenSinBordeYLasDemasLlevanBordeYMarca)
{
    arranca();
    // Slots 0, 5 and 11 at home; the rest in a cycle.
    fijaContenido({0, 2, 3, 4, 1, 5, 7, 8, 9, 10, 6, 11});
    EXPECT_EQ(t->tablero().Colocadas(), 3);
    EXPECT_EQ(comoMemoria(*t->form().Label1).caption(), "Quedan 9");
    for (std::int16_t k = 0; k < 12; ++k)
        compruebaPieza(k, k == 0 || k == 5 || k == 11, false);

    // The first click turns the markers on, only on pieces away from home; the second click at 554
    // turns them all off.
    t->Mal_colocados_Click();
    EXPECT_TRUE(t->form().Mal_colocados->marcado());
    for (std::int16_t k = 0; k < 12; ++k)
        compruebaPieza(k, k == 0 || k == 5 || k == 11, !(k == 0 || k == 5 || k == 11));

    t->Mal_colocados_Click();
    EXPECT_FALSE(t->form().Mal_colocados->marcado());
    for (std::int16_t k = 0; k < 12; ++k)
        EXPECT_FALSE(dibujada().Shape2[k].visible);
}

TEST_F(Colocacion, ConMarcasElCambioQueLlevaAUnaPiezaACasaQuitaSuMarca)
{
    arranca();
    t->Mal_colocados_Click();
    // Only slots 2 and 7 are away from home. Clicking them in turn puts both at home, which
    // removes their markers and brings the count to 0.
    fijaContenido(resueltoSalvo(2, 7));
    EXPECT_TRUE(dibujada().Shape2[2].visible);
    EXPECT_TRUE(dibujada().Shape2[7].visible);
    izquierdo(2);
    izquierdo(7);
    compruebaPieza(2, true, false);
    compruebaPieza(7, true, false);
    EXPECT_EQ(comoMemoria(*t->form().Label1).caption(), "Quedan 0");
}

TEST_F(Colocacion, UnTableroResueltoNoTieneBordesNiMarcas)
{
    arranca();
    t->Mal_colocados_Click();
    // This board is fully solved: all 12 pieces are placed.
    fijaContenido(resueltoSalvo(0, 0));
    EXPECT_EQ(t->tablero().Colocadas(), 12);
    EXPECT_EQ(comoMemoria(*t->form().Label1).caption(), "Quedan 0");
    for (std::int16_t k = 0; k < 12; ++k)
        compruebaPieza(k, true, false);
}

TEST_F(Colocacion, SinPartidaLaAyudaDeMarcasNoCambiaNada)
{
    // A form that was never loaded has no game, so the click must neither mark the menu nor start
    // one.
    Teselario sinCargar(p, g, p.dibujoIncorporado(DibujoIncorporado::Presentacion));
    sinCargar.Mal_colocados_Click();
    EXPECT_FALSE(sinCargar.form().Mal_colocados->marcado());
    EXPECT_FALSE(sinCargar.estado().Partida_iniciada);
}

TEST_F(Colocacion, DistanciaSoloCambiaSuMarcaYLaLecturaEsperaAlSiguienteCambio)
{
    arranca();
    fijaContenido(resueltoSalvo(0, 11));
    // The label is set by hand. Toggling Distancia off at 598 and on again at 601 leaves its text
    // alone, because the reading is only rewritten at the next exchange.
    t->form().Label4->caption("Distancia 3");
    t->Distancia_Click();
    EXPECT_FALSE(t->form().Distancia->marcado());
    EXPECT_EQ(comoMemoria(*t->form().Label4).caption(), "Distancia 3");
    t->Distancia_Click();
    EXPECT_TRUE(t->form().Distancia->marcado());
    EXPECT_EQ(comoMemoria(*t->form().Label4).caption(), "Distancia 3");
}

} // namespace
} // namespace tes
