// SPDX-License-Identifier: GPL-3.0-or-later
// Piece moves: the hold, exchanges, flashes and the distance read-out.
#include "Partida.h"

#include "memoria/Pulsaciones.h"

namespace tes {
namespace {

class Jugadas : public Partida
{
protected:
    // Slots 0..7 misplaced in pairs (0<->1, 2<->3, 4<->5, 6<->7), 8..11 home.
    void preparaPares()
    {
        fijaContenido({1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11});
    }
    // Holding a piece means three things agree: the selection, the Pieza_cogida flag, and the
    // visible frame Shape1.
    bool sostiene(std::int16_t s) const
    {
        const EstadoJuego& e = t->estado();
        return e.Seleccionada == s && e.Pieza_cogida && t->form().Shape1->visible();
    }
    // The free state is the reverse of all three: no selection, no held flag, and the frame
    // hidden.
    bool libre() const
    {
        const EstadoJuego& e = t->estado();
        return e.Seleccionada == NingunaSeleccionada && !e.Pieza_cogida && !t->form().Shape1->visible();
    }
};

TEST_F(Jugadas, LaMaquinaDeCogerYSoltar)
{
    arranca();
    struct Caso
    {
        const char* nombre;
        std::int16_t sostenida;  // -1: nothing held
        std::int16_t pulsada;
        std::int16_t boton;
        std::int16_t sostenidaDespues;  // -1: nothing held
        bool intercambio;
        bool destello;
    };
    // With the paired board, slots 8 to 11 are home. Pressing one of them flashes it and never
    // picks it up. Pressing the held slot again counts as an exchange with itself. The right and
    // middle buttons change nothing.
    const Caso casos[] = {
        {"libre, izquierdo en mal colocada", -1, 2, BotonIzquierdo, 2, false, false},
        {"libre, izquierdo en colocada", -1, 9, BotonIzquierdo, -1, false, true},
        {"sosteniendo, izquierdo en colocada", 2, 9, BotonIzquierdo, 2, false, true},
        {"sosteniendo, izquierdo en otra mal colocada", 2, 4, BotonIzquierdo, -1, true, false},
        {"sosteniendo, izquierdo en la misma", 2, 2, BotonIzquierdo, -1, true, false},
        {"sosteniendo, derecho", 2, 4, BotonDerecho, 2, false, false},
        {"sosteniendo, central", 2, 4, BotonCentral, 2, false, false},
        {"libre, derecho", -1, 4, BotonDerecho, -1, false, false},
        {"libre, central", -1, 4, BotonCentral, -1, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every row starts a new game and resets the contents, so rows do not depend on each
        // other's order.
        t->Comenzar_Click();
        preparaPares();
        if (c.sostenida >= 0)
            izquierdo(c.sostenida);
        const auto antes = t->estado().Contenido;
        // Saves the pressed slot's picture before the press, so the test can check that it moved
        // to the held slot after an exchange.
        const Dibujo dibujoPulsada = t->form().Image1(c.pulsada).picture();
        t->Image1_MouseDown(c.pulsada, c.boton, 0, 0, 0);
        if (c.sostenidaDespues >= 0) {
            EXPECT_TRUE(sostiene(c.sostenidaDespues));
            EXPECT_EQ(t->form().Shape1->izquierda(), t->form().Image1(c.sostenidaDespues).izquierda());
            EXPECT_EQ(t->form().Shape1->arriba(), t->form().Image1(c.sostenidaDespues).arriba());
        } else {
            EXPECT_TRUE(libre());
        }
        auto esperado = antes;
        // When pulsada equals sostenida the swap changes nothing, which matches an exchange with
        // itself.
        if (c.intercambio)
            std::swap(esperado[c.pulsada], esperado[c.sostenida]);
        EXPECT_EQ(t->estado().Contenido, esperado);
        if (c.intercambio) {
            EXPECT_EQ(t->form().Image1(c.sostenida).picture(), dibujoPulsada);
        }
        // After any press, every slot's picture must be the PictureClip1 cell of its content.
        for (std::int16_t k = 0; k < 12; ++k)
            EXPECT_EQ(t->form().Image1(k).picture(), t->PictureClip1().GraphicCell(t->estado().Contenido[k]));
        EXPECT_EQ(t->form().Timer2->habilitado(), c.destello);
    }
}

TEST_F(Jugadas, UnCambioQueLlevaAmbasACasaEnciendeLosDosDestellos)
{
    arranca();
    preparaPares();
    izquierdo(4);
    izquierdo(5);
    FormTeselario& f = t->form();
    EXPECT_TRUE(f.Timer2->habilitado());
    EXPECT_TRUE(f.Timer3->habilitado());
    // The first flash sits on the pressed slot 5 and the second on the held slot 4.
    EXPECT_EQ(f.Image2[4]->izquierda(), f.Image1(5).izquierda());
    EXPECT_EQ(f.Image2[4]->arriba(), f.Image1(5).arriba());
    EXPECT_EQ(f.Image2[5]->izquierda(), f.Image1(4).izquierda());
    EXPECT_EQ(f.Image2[5]->arriba(), f.Image1(4).arriba());
    // Six pieces are home: slots 8 to 11 plus the exchanged 4 and 5.
    EXPECT_EQ(t->estado().Colocadas, 6);
    EXPECT_FALSE(t->estado().Terminado);
    // Each flash: nothing for 130 ms, three frames, gone 520 ms after the press.
    EXPECT_FALSE(f.Image2[4]->visible());
    // Tick n shows frame n, taken from Image2[n], for n from 1 to 3.
    for (int fotograma = 1; fotograma <= 3; ++fotograma) {
        p.avanza(130);
        EXPECT_TRUE(f.Image2[4]->visible());
        EXPECT_TRUE(f.Image2[5]->visible());
        EXPECT_EQ(f.Image2[4]->picture(), f.Image2[fotograma]->picture());
        EXPECT_EQ(f.Image2[5]->picture(), f.Image2[fotograma]->picture());
    }
    // The fourth tick, 520 ms after the press, hides both flashes and stops both timers.
    p.avanza(130);
    EXPECT_FALSE(f.Image2[4]->visible());
    EXPECT_FALSE(f.Image2[5]->visible());
    EXPECT_FALSE(f.Timer2->habilitado());
    EXPECT_FALSE(f.Timer3->habilitado());
    EXPECT_TRUE(p.mensajes().empty());
}

TEST_F(Jugadas, UnCambioSinLlegarACasaNoDestellaPeroEscribeYRepinta)
{
    arranca();
    preparaPares();
    izquierdo(0);
    izquierdo(2);  // cell 1 goes to slot 2, cell 3 to slot 0
    EXPECT_FALSE(t->form().Timer2->habilitado());
    EXPECT_FALSE(t->form().Timer3->habilitado());
    // The held cell 1 is put down on slot 2, one step from its home slot 1. Slots 0 to 7 are all
    // still misplaced, so 8 remain.
    EXPECT_EQ(t->form().Label4->caption(), "Distancia 1");
    EXPECT_EQ(t->form().Label1->caption(), "Quedan 8");
}

TEST_F(Jugadas, UnDestelloEmpezadoOtraVezSaltaYEmpiezaDelPrimerFotograma)
{
    arranca();
    preparaPares();
    FormTeselario& f = t->form();
    izquierdo(8);
    // After 260 ms the flash is on frame 2.
    p.avanza(260);
    EXPECT_TRUE(f.Image2[4]->visible());
    EXPECT_EQ(f.Image2[4]->picture(), f.Image2[2]->picture());
    // Pressing home slot 10 moves the running flash there and restarts it. The next 130 ms show
    // frame 1 again, 260 ms more reach frame 3, and a further 130 ms hide it.
    izquierdo(10);
    EXPECT_EQ(f.Image2[4]->izquierda(), f.Image1(10).izquierda());
    EXPECT_EQ(f.Image2[4]->arriba(), f.Image1(10).arriba());
    p.avanza(130);
    EXPECT_EQ(f.Image2[4]->picture(), f.Image2[1]->picture());
    p.avanza(130 * 2);
    EXPECT_EQ(f.Image2[4]->picture(), f.Image2[3]->picture());
    p.avanza(130);
    EXPECT_FALSE(f.Image2[4]->visible());
}

TEST_F(Jugadas, LaDistanciaEsLaRectaEnPasosRedondeadaHaciaAbajo)
{
    arranca();
    struct Caso
    {
        const char* nombre;
        std::vector<std::int16_t> contenido;
        std::int16_t sostenida, pulsada;
        const char* lectura;
    };
    // 4 x 3 board: slot 11 is the bottom-right corner.
    const Caso casos[] = {
        // Cell 0 (home top-left) put down bottom-right: dc 3, dr 2, sqrt(13).
        {"sqrt 13", {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, 11, 11, "Distancia 3"},
        // Cell 0 put down on its diagonal neighbour, slot 5: sqrt(2).
        {"diagonal", {5, 1, 2, 3, 4, 6, 0, 7, 8, 9, 10, 11}, 6, 5, "Distancia 1"},
        // Putting the held piece back where it lies: at least 1.
        {"la misma", {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 2, "Distancia 2"},
        // Home: 0.
        {"a casa", {3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 3, "Distancia 0"},
    };
    // Each row holds one slot and presses another. The read-out gives the held cell's
    // straight-line distance from its home to the pressed slot, rounded down.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        t->Comenzar_Click();
        fijaContenido(c.contenido);
        izquierdo(c.sostenida);
        izquierdo(c.pulsada);
        EXPECT_EQ(t->form().Label4->caption(), c.lectura);
    }
}

// With Distancia unchecked, every exchange empties the read-out. Checking it again leaves it empty
// until the next exchange writes a value.
TEST_F(Jugadas, ConDistanciaDesmarcadaCadaCambioVaciaLaLectura)
{
    arranca();
    preparaPares();
    izquierdo(0);
    izquierdo(2);
    EXPECT_EQ(t->form().Label4->caption(), "Distancia 1");
    t->Distancia_Click();
    izquierdo(4);
    izquierdo(6);
    EXPECT_EQ(t->form().Label4->caption(), "");
    t->Distancia_Click();
    EXPECT_EQ(t->form().Label4->caption(), "");
    izquierdo(5);
    izquierdo(7);
    EXPECT_NE(t->form().Label4->caption(), "");
}

TEST_F(Jugadas, ElMarcoDeLaPiezaCogidaVaDelanteDeLasPiezas)
{
    arranca();
    preparaPares();
    izquierdo(3);
    // The casts reach the in-memory board so the order of its children can be read. The frame must
    // come later in that list than the piece in slot 11.
    auto& tablero = dynamic_cast<ContenedorMemoria&>(*t->form().Picture1);
    const auto& hijos = tablero.hijos();
    const auto* marco = dynamic_cast<const NodoMemoria*>(t->form().Shape1.get());
    const auto* pieza = dynamic_cast<const NodoMemoria*>(&t->form().Image1(11));
    const auto posMarco = std::find(hijos.begin(), hijos.end(), marco);
    const auto posPieza = std::find(hijos.begin(), hijos.end(), pieza);
    ASSERT_NE(posMarco, hijos.end());
    ASSERT_NE(posPieza, hijos.end());
    EXPECT_GT(posMarco, posPieza);
}

} // namespace
} // namespace tes

namespace tes {
namespace {

// Checks that a press over a flash overlay reaches the piece underneath it.
TEST_F(Jugadas, UnaPulsacionSobreElDestelloLlegaALaPiezaDeDebajo)
{
    arranca();
    t->ventana().muestra();
    preparaPares();
    FormTeselario& f = t->form();
    izquierdo(9);
    p.avanza(130);
    ASSERT_TRUE(f.Image2[4]->visible());
    // The flash has no handler: a press on it reaches home piece 9 below,
    // whose flash starts again.
    auto& tablero = *f.Picture1;
    // The middle of slot 9 in twips, so the press lands inside both the piece and the flash over
    // it.
    const Twips x9 = f.Image1(9).izquierda() + f.Image1(9).ancho() / 2;
    const Twips y9 = f.Image1(9).arriba() + f.Image1(9).alto() / 2;
    EXPECT_EQ(pulsa(tablero, x9, y9), DestinoPulsacion::Imagen);
    // Fotograma back at 0 shows that the flash on 9 restarted.
    EXPECT_EQ(t->estado().Fotograma, 0);  // the flash started again on 9
    // Over a flash on slot 1, a press picks up the misplaced piece there.
    f.Image2[4]->izquierda(f.Image1(1).izquierda());
    f.Image2[4]->arriba(f.Image1(1).arriba());
    f.Image2[4]->visible(true);
    f.Image2[4]->alFrente();
    const Twips x1 = f.Image1(1).izquierda() + f.Image1(1).ancho() / 2;
    const Twips y1 = f.Image1(1).arriba() + f.Image1(1).alto() / 2;
    EXPECT_EQ(pulsa(tablero, x1, y1), DestinoPulsacion::Imagen);
    EXPECT_EQ(t->estado().Seleccionada, 1);
}

} // namespace
} // namespace tes
