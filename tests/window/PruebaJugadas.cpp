// SPDX-License-Identifier: GPL-3.0-or-later
// Piece moves: the hold, exchanges, flashes and the distance read-out.
#include "Partida.h"

#include "engine/Jugada.h"
#include "memory/Pulsaciones.h"

#include <numeric>
#include <utility>
#include <vector>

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
};

// What each kind of press does is the engine's (tests/engine/PruebaJugada):
// here, the window takes the board and the view the engine gives for the
// press, and shows them: the frame on the held piece, each slot's picture,
// the flash timers, the read-out.
TEST_F(Jugadas, LaVentanaMuestraLoQueDiceElMotor)
{
    arranca();
    struct Caso
    {
        const char* nombre;
        std::int16_t sostenida;  // -1: nothing held
        std::int16_t pulsada;
        std::int16_t boton;
    };
    const Caso casos[] = {
        {"libre, izquierdo en mal colocada", -1, 2, BotonIzquierdo},
        {"libre, izquierdo en colocada", -1, 9, BotonIzquierdo},
        {"sosteniendo, izquierdo en colocada", 2, 9, BotonIzquierdo},
        {"sosteniendo, izquierdo en otra mal colocada", 2, 4, BotonIzquierdo},
        {"sosteniendo, izquierdo en la que la lleva a casa", 2, 3, BotonIzquierdo},
        {"sosteniendo, izquierdo en la misma", 2, 2, BotonIzquierdo},
        {"sosteniendo, derecho", 2, 4, BotonDerecho},
        {"sosteniendo, central", 2, 4, BotonCentral},
        {"libre, derecho", -1, 4, BotonDerecho},
        {"libre, central", -1, 4, BotonCentral},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        t->Comenzar_Click();
        preparaPares();
        if (c.sostenida >= 0)
            izquierdo(c.sostenida);
        const Tablero antes = t->tablero();
        const Interfaz vistaAntes = t->interfaz();
        const ResultadoJugada r =
            ejecutaJugada(antes, vistaAntes, interpretaPulsacion(antes, vistaAntes, c.pulsada, c.boton));
        t->Image1_MouseDown(c.pulsada, c.boton, 0, 0, 0);
        const Interfaz& vista = t->interfaz();
        EXPECT_EQ(t->tablero(), r.tablero);
        EXPECT_EQ(vista.Seleccionada, r.interfaz.Seleccionada);
        EXPECT_EQ(vista.Muestra_pedida, r.interfaz.Muestra_pedida);
        // The flashes the engine asked for run.
        EXPECT_EQ(vista.destellos[0].activo, r.destello.has_value());
        EXPECT_EQ(vista.destellos[1].activo, r.destello2.has_value());

        const FormTeselario& f = t->form();
        const Escena& e = dibujada();
        EXPECT_EQ(e.Shape1.visible, vista.Pieza_cogida());
        if (vista.Pieza_cogida()) {
            EXPECT_EQ(e.Shape1.sitio, e.Image1[vista.Seleccionada].sitio);
        }
        for (std::int16_t k = 0; k < 12; ++k)
            EXPECT_EQ(lienzo().dibujoDe(k), t->PictureClip1().GraphicCell(t->tablero().Contenido()[k]));
        EXPECT_EQ(comoMemoria(*f.Timer2).habilitado(), vista.destellos[0].activo);
        EXPECT_EQ(comoMemoria(*f.Timer3).habilitado(), vista.destellos[1].activo);
        const Escena escena = t->escena();
        EXPECT_EQ(comoMemoria(*f.Label4).caption(), escena.Label4);
        EXPECT_EQ(comoMemoria(*f.Label1).caption(), escena.Label1);
    }
}

TEST_F(Jugadas, UnCambioQueLlevaAmbasACasaEnciendeLosDosDestellos)
{
    arranca();
    preparaPares();
    izquierdo(4);
    izquierdo(5);
    FormTeselario& f = t->form();
    EXPECT_TRUE(comoMemoria(*f.Timer2).habilitado());
    EXPECT_TRUE(comoMemoria(*f.Timer3).habilitado());
    EXPECT_EQ(dibujada().Image2[0].sitio, dibujada().Image1[5].sitio);
    EXPECT_EQ(dibujada().Image2[1].sitio, dibujada().Image1[4].sitio);
    EXPECT_EQ(t->tablero().Colocadas(), 6);
    EXPECT_FALSE(t->tablero().Terminado());
    // Each flash: nothing for 130 ms, three frames, gone 520 ms after the press.
    EXPECT_FALSE(dibujada().Image2[0].visible);
    for (int fotograma = 1; fotograma <= 3; ++fotograma) {
        p.avanza(130);
        EXPECT_TRUE(dibujada().Image2[0].visible);
        EXPECT_TRUE(dibujada().Image2[1].visible);
        EXPECT_EQ(lienzo().caraDe(0), cara(fotograma));
        EXPECT_EQ(lienzo().caraDe(1), cara(fotograma));
    }
    p.avanza(130);
    EXPECT_FALSE(dibujada().Image2[0].visible);
    EXPECT_FALSE(dibujada().Image2[1].visible);
    EXPECT_FALSE(comoMemoria(*f.Timer2).habilitado());
    EXPECT_FALSE(comoMemoria(*f.Timer3).habilitado());
    EXPECT_TRUE(p.mensajes().empty());
}

TEST_F(Jugadas, UnCambioSinLlegarACasaNoDestellaPeroEscribeYRepinta)
{
    arranca();
    preparaPares();
    izquierdo(0);
    izquierdo(2);  // cell 1 goes to slot 2, cell 3 to slot 0
    EXPECT_FALSE(comoMemoria(*t->form().Timer2).habilitado());
    EXPECT_FALSE(comoMemoria(*t->form().Timer3).habilitado());
    EXPECT_EQ(comoMemoria(*t->form().Label4).caption(), "Distancia 1");
    EXPECT_EQ(comoMemoria(*t->form().Label1).caption(), "Quedan 8");
}

TEST_F(Jugadas, UnDestelloEmpezadoOtraVezSaltaYEmpiezaDelPrimerFotograma)
{
    arranca();
    preparaPares();
    izquierdo(8);
    p.avanza(260);
    EXPECT_TRUE(dibujada().Image2[0].visible);
    EXPECT_EQ(lienzo().caraDe(0), cara(2));
    izquierdo(10);
    EXPECT_EQ(dibujada().Image2[0].sitio, dibujada().Image1[10].sitio);
    p.avanza(130);
    EXPECT_EQ(lienzo().caraDe(0), cara(1));
    p.avanza(130 * 2);
    EXPECT_EQ(lienzo().caraDe(0), cara(3));
    p.avanza(130);
    EXPECT_FALSE(dibujada().Image2[0].visible);
}

TEST_F(Jugadas, ConDistanciaDesmarcadaCadaCambioVaciaLaLectura)
{
    arranca();
    preparaPares();
    izquierdo(0);
    izquierdo(2);
    EXPECT_EQ(comoMemoria(*t->form().Label4).caption(), "Distancia 1");
    t->Distancia_Click();
    izquierdo(4);
    izquierdo(6);
    EXPECT_EQ(comoMemoria(*t->form().Label4).caption(), "");
    t->Distancia_Click();
    EXPECT_EQ(comoMemoria(*t->form().Label4).caption(), "");
    izquierdo(5);
    izquierdo(7);
    EXPECT_NE(comoMemoria(*t->form().Label4).caption(), "");
}

TEST_F(Jugadas, ElMarcoDeLaPiezaCogidaVaSobreLaPiezaCogida)
{
    arranca();
    preparaPares();
    izquierdo(3);
    // The board draws the frame over the pieces (tests/qt, LienzoQt).
    ASSERT_TRUE(dibujada().Shape1.visible);
    EXPECT_EQ(dibujada().Shape1.sitio, dibujada().Image1[3].sitio);
    EXPECT_EQ(dibujada().Shape1.tamano, dibujada().Image1[3].tamano);
}

} // namespace
} // namespace tes

namespace tes {
namespace {

TEST_F(Jugadas, UnaPulsacionSobreElDestelloLlegaALaPiezaDeDebajo)
{
    arranca();
    t->ventana().muestra();
    preparaPares();
    izquierdo(9);
    p.avanza(130);
    ASSERT_TRUE(dibujada().Image2[0].visible);
    // The flash takes no press: one on it reaches home piece 9 below,
    // whose flash starts again.
    Lienzo& tablero = *t->form().Picture1;
    const auto centro = [&](std::int16_t k) {
        const PiezaEscena& pieza = dibujada().Image1[k];
        return Punto{pieza.sitio.izquierda + pieza.tamano.ancho / 2, pieza.sitio.arriba + pieza.tamano.alto / 2};
    };
    EXPECT_EQ(pulsa(tablero, centro(9)), DestinoPulsacion::Lienzo);
    EXPECT_EQ(t->interfaz().destellos[0].Fotograma, 0);  // the flash started again on 9
    ASSERT_EQ(dibujada().Image2[0].sitio, dibujada().Image1[9].sitio);
    // While the flash shows over 9, a press on misplaced slot 1 picks it up.
    p.avanza(130);
    ASSERT_TRUE(dibujada().Image2[0].visible);
    EXPECT_EQ(pulsa(tablero, centro(1)), DestinoPulsacion::Lienzo);
    EXPECT_EQ(t->interfaz().Seleccionada, 1);
}

// A press on the board reaches the piece the engine finds under the point:
// pieces at home overlap a little and the later one lies on top, the gaps
// around pieces away from home take no press, and markers and flashes let
// it through.
TEST_F(Jugadas, CadaPulsacionLlegaALaCasillaQueDiceElMotor)
{
    arranca();
    t->ventana().muestra();
    t->Mal_colocados_Click();
    for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical})
        for (std::int16_t nivel : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << (orientacion == Orientacion::Horizontal ? "horizontal" : "vertical")
                                            << " nivel " << nivel);
            t->estado().Orientacion = orientacion;
            t->N_piezas_Click(nivel);
            // Home and away pieces side by side: every fourth slot away.
            std::vector<std::int16_t> contenido(t->tablero().Numero_piezas());
            std::iota(contenido.begin(), contenido.end(), std::int16_t{0});
            for (std::size_t k = 0; k + 4 < contenido.size(); k += 8)
                std::swap(contenido[k], contenido[k + 4]);
            fijaContenido(contenido);
            const Twips tpp = p.twipsPorPixel();
            const DisenoTablero& d = t->diseno();
            for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k) {
                const PiezaEscena pieza = piezaEscena(t->tablero(), d, k, tpp);
                const Twips x0 = pieza.sitio.izquierda;
                const Twips y0 = pieza.sitio.arriba;
                const Twips x1 = x0 + pieza.tamano.ancho;
                const Twips y1 = y0 + pieza.tamano.alto;
                const Punto puntos[] = {{x0, y0}, {x1 - tpp, y0}, {x0, y1 - tpp}, {x1 - tpp, y1 - tpp},
                                        {(x0 + x1) / 2, (y0 + y1) / 2}, {x1, y0}, {x0, y1}};
                for (const Punto& punto : puntos) {
                    SCOPED_TRACE(testing::Message() << "casilla " << k << ", punto " << punto.izquierda << ","
                                                    << punto.arriba);
                    const auto esperada = casillaEn(t->tablero(), d, punto, tpp);
                    // A key shows the focus frame; a press that reaches a
                    // slot hides it and takes the focus there.
                    if (!t->interfaz().Marco_teclado_visible) {
                        ASSERT_TRUE(comoMemoria(t->ventana()).pulsaTecla(Tecla::Derecha));
                    }
                    const std::int16_t foco = t->interfaz().Casilla_enfocada;
                    // Past the board's edge the press is not the board's.
                    const DestinoPulsacion destino = pulsa(*t->form().Picture1, punto, BotonCentral);
                    if (destino == DestinoPulsacion::Lienzo) {
                        EXPECT_EQ(lienzo().pulsaciones().back().punto, punto);
                    } else {
                        EXPECT_EQ(destino, DestinoPulsacion::Nadie);
                    }
                    EXPECT_EQ(t->interfaz().Marco_teclado_visible, !esperada.has_value());
                    EXPECT_EQ(t->interfaz().Casilla_enfocada, esperada.value_or(foco));
                }
            }
        }
}

} // namespace
} // namespace tes
