// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows the scene: after every step of a game, the board was
// last given the scene the engine makes of the game as it is, and the
// labels and timers say the same.
#include "Partida.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tes {
namespace {

class EscenaVentana : public Partida
{
protected:
    // Recomputes the scene from the current state and compares it with what the board was last
    // given, slot by slot: each slot's state, the picture cut from PictureClip1 for its cell, and
    // its marker. It then compares the held piece, the flash faces, the timers, the keyboard frame
    // and the labels.
    void compruebaEscena()
    {
        const Escena e = t->escena();
        const Escena& d = dibujada();
        const FormTeselario& f = t->form();
        // These are ASSERTs so that the loop below never indexes past either vector; a failure
        // ends only this helper.
        ASSERT_EQ(static_cast<int>(e.Image1.size()), t->tablero().Numero_piezas());
        ASSERT_EQ(d.Image1.size(), e.Image1.size());
        ASSERT_EQ(d.Shape2.size(), e.Shape2.size());
        for (std::size_t k = 0; k < e.Image1.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "casilla " << k);
            EXPECT_EQ(d.Image1[k], e.Image1[k]);
            EXPECT_EQ(lienzo().dibujoDe(static_cast<std::int16_t>(k)),
                      t->PictureClip1().GraphicCell(e.Image1[k].celda));
            EXPECT_EQ(d.Shape2[k], e.Shape2[k]);
        }
        EXPECT_EQ(d.Shape1, e.Shape1);
        for (int cual = 0; cual < 2; ++cual) {
            SCOPED_TRACE(testing::Message() << "Image2(" << 4 + cual << ")");
            EXPECT_EQ(d.Image2[cual], e.Image2[cual]);
            // A face is compared only while its image is visible.
            if (e.Image2[cual].visible) {
                EXPECT_EQ(lienzo().caraDe(cual), cara(e.Image2[cual].cara));
            }
        }
        // Timer2 and Timer3 must be enabled exactly while their flash is active.
        EXPECT_EQ(comoMemoria(*f.Timer2).habilitado(), t->interfaz().destellos[0].activo);
        EXPECT_EQ(comoMemoria(*f.Timer3).habilitado(), t->interfaz().destellos[1].activo);
        EXPECT_EQ(d.Marco_teclado, e.Marco_teclado);
        EXPECT_EQ(comoMemoria(*f.Label1).caption(), e.Label1);
        EXPECT_EQ(comoMemoria(*f.Label3).caption(), e.Label3);
        EXPECT_EQ(comoMemoria(*f.Label4).caption(), e.Label4);
    }

    // The key must be handled by the window, or the step did nothing.
    void tecla(Tecla k) { ASSERT_TRUE(comoMemoria(t->ventana()).pulsaTecla(k)); }
};

TEST_F(EscenaVentana, CadaPasoDeUnaPartidaMuestraSuEscena)
{
    arranca();
    t->ventana().muestra();
    using Paso = std::pair<const char*, std::function<void()>>;
    // The steps run in order, each building on the state the last one left, and the scene is
    // checked after every step.
    const std::vector<Paso> pasos = {
        {"el arranque", [] {}},
        {"pares cambiados", [&] { fijaContenido({1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11}); }},
        {"las marcas", [&] {
             t->Mal_colocados_Click();
             EXPECT_TRUE(dibujada().Shape2[2].visible);
         }},
        {"coge la 0", [&] {
             izquierdo(0);
             EXPECT_TRUE(dibujada().Shape1.visible);
         }},
        {"destella la 9 sosteniendo", [&] { izquierdo(9); }},
        {"el primer fotograma", [&] { p.avanza(130); }},
        {"la 1 va a casa con la 0", [&] { izquierdo(1); }},
        {"la cara de antes en el sitio nuevo", [] {}},
        {"dos destellos a la vez", [&] {
             // Together with the 130 ms before, both flashes are on screen at once.
             p.avanza(260);
             EXPECT_TRUE(dibujada().Image2[0].visible);
             EXPECT_TRUE(dibujada().Image2[1].visible);
         }},
        {"los destellos acaban", [&] { p.avanza(260); }},
        {"el reloj", [&] { p.avanza(3000); }},
        {"el marco del teclado", [&] { tecla(Tecla::Derecha); }},
        {"el marco sobre una pieza fuera de casa", [&] { tecla(Tecla::Derecha); }},
        {"coge con el teclado", [&] { tecla(Tecla::Espacio); }},
        {"cambia con el teclado", [&] { tecla(Tecla::Derecha), tecla(Tecla::Espacio); }},
        {"sin la distancia", [&] { t->Distancia_Click(); }},
        {"un cambio sin lectura", [&] { izquierdo(4), izquierdo(6); }},
        {"sin las marcas", [&] { t->Mal_colocados_Click(); }},
        {"un destello a medias", [&] { izquierdo(8), p.avanza(260); }},
        {"una partida nueva con la cara en pantalla", [&] {
             // A new game started while a face shows keeps the face, but with its timer stopped.
             t->Comenzar_Click();
             EXPECT_TRUE(dibujada().Image2[0].visible);
             EXPECT_FALSE(comoMemoria(*t->form().Timer2).habilitado());
         }},
        {"el primer tic de la partida nueva", [&] { p.avanza(1000); }},
        {"192 piezas", [&] { t->N_piezas_Click(2); }},
        {"192 piezas verticales", [&] {
             // The orientation is set directly so that the next start deals the 192 pieces
             // vertically.
             t->estado().Orientacion = Orientacion::Vertical;
             t->Comenzar_Click();
         }},
        {"una pieza cogida en 192", [&] {
             // Picks up the first slot not at home.
             for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k)
                 if (!t->tablero().enCasa(k)) {
                     izquierdo(k);
                     break;
                 }
         }},
        {"el marco del teclado en la última casilla", [&] {
             // One step down, then 16 steps down and right, must end on 191, the last of the 192
             // slots, where the second frame shows.
             tecla(Tecla::Abajo);
             for (int n = 0; n < 16; ++n)
                 tecla(Tecla::Abajo), tecla(Tecla::Derecha);
             EXPECT_EQ(t->interfaz().Casilla_enfocada, 191);
             EXPECT_TRUE(dibujada().Marco_teclado[1].visible);
         }},
        {"vuelta a 12", [&] { t->N_piezas_Click(0); }},
    };
    for (const auto& [nombre, paso] : pasos) {
        SCOPED_TRACE(nombre);
        paso();
        compruebaEscena();
    }
    // The steps did what they say.
    EXPECT_FALSE(t->form().Mal_colocados->marcado());
    EXPECT_FALSE(t->form().Distancia->marcado());
    EXPECT_EQ(t->tablero().Numero_piezas(), 12);
}

} // namespace
} // namespace tes
