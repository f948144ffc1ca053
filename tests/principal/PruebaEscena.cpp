// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows the scene: after every step of a game, each control the
// board is drawn with says what the engine's scene says.
#include "Partida.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tes {
namespace {

// Fixture that compares each board control on the form with the matching entry of t->escena().
class EscenaVentana : public Partida
{
protected:
    // Visibility must always match. Position and size are compared only for visible controls, so a
    // hidden control may keep any stale geometry.
    void compruebaForma(const Control& control, const FormaEscena& forma)
    {
        EXPECT_EQ(control.visible(), forma.visible);
        if (!forma.visible)
            return;
        EXPECT_EQ(control.izquierda(), forma.sitio.izquierda);
        EXPECT_EQ(control.arriba(), forma.sitio.arriba);
        EXPECT_EQ(control.ancho(), forma.tamano.ancho);
        EXPECT_EQ(control.alto(), forma.tamano.alto);
    }

    void compruebaEscena()
    {
        const Escena e = t->escena();
        const FormTeselario& f = t->form();
        // ASSERT stops the check before e.Image1 is indexed past its end when the scene and the
        // board disagree on the piece count.
        ASSERT_EQ(static_cast<int>(e.Image1.size()), t->tablero().Numero_piezas());
        // Runs from 0 through Ultima_pieza inclusive. Every piece must be visible, and its picture
        // must be the PictureClip1 cell that the scene names for that slot.
        for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k) {
            SCOPED_TRACE(testing::Message() << "casilla " << k);
            const Imagen& pieza = f.Image1(k);
            EXPECT_TRUE(pieza.visible());
            EXPECT_EQ(pieza.izquierda(), e.Image1[k].sitio.izquierda);
            EXPECT_EQ(pieza.arriba(), e.Image1[k].sitio.arriba);
            EXPECT_EQ(pieza.ancho(), e.Image1[k].tamano.ancho);
            EXPECT_EQ(pieza.alto(), e.Image1[k].tamano.alto);
            EXPECT_EQ(pieza.borde(), e.Image1[k].borde);
            EXPECT_EQ(pieza.picture(), t->PictureClip1().GraphicCell(e.Image1[k].celda));
            compruebaForma(f.Shape2(k), e.Shape2[k]);
        }
        {
            SCOPED_TRACE("Shape1");
            compruebaForma(*f.Shape1, e.Shape1);
        }
        // The scene's two flash faces map to the form's Image2[4] and Image2[5]. When one is
        // shown, its picture must equal that of the frame control Image2[cara.cara].
        for (int cual = 0; cual < 2; ++cual) {
            SCOPED_TRACE(testing::Message() << "Image2(" << 4 + cual << ")");
            const CaraEscena& cara = e.Image2[cual];
            compruebaForma(*f.Image2[4 + cual], {cara.visible, cara.sitio, cara.tamano});
            if (cara.visible) {
                EXPECT_EQ(f.Image2[4 + cual]->picture(), f.Image2[cara.cara]->picture());
            }
        }
        // Each flash timer is enabled exactly when its destello is active.
        EXPECT_EQ(f.Timer2->habilitado(), t->interfaz().destellos[0].activo);
        EXPECT_EQ(f.Timer3->habilitado(), t->interfaz().destellos[1].activo);
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(testing::Message() << "Marco_teclado " << n);
            compruebaForma(*f.Marco_teclado[n], e.Marco_teclado[n]);
        }
        EXPECT_EQ(f.Label1->caption(), e.Label1);
        EXPECT_EQ(f.Label3->caption(), e.Label3);
        EXPECT_EQ(f.Label4->caption(), e.Label4);
    }

    // The ASSERT returns only from this helper, so the step that called it carries on.
    void tecla(Tecla k) { ASSERT_TRUE(comoMemoria(t->ventana()).pulsaTecla(k)); }
};

TEST_F(EscenaVentana, CadaPasoDeUnaPartidaMuestraSuEscena)
{
    arranca();
    t->ventana().muestra();
    using Paso = std::pair<const char*, std::function<void()>>;
    // The steps run in order and each builds on the state left by the one before, so inserting or
    // moving a step changes what later steps see.
    const std::vector<Paso> pasos = {
        {"el arranque", [] {}},
        {"pares cambiados", [&] { fijaContenido({1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11}); }},
        {"las marcas", [&] {
             t->Mal_colocados_Click();
             EXPECT_TRUE(t->form().Shape2(2).visible());
         }},
        {"coge la 0", [&] {
             izquierdo(0);
             EXPECT_TRUE(t->form().Shape1->visible());
         }},
        {"destella la 9 sosteniendo", [&] { izquierdo(9); }},
        {"el primer fotograma", [&] { p.avanza(130); }},
        {"la 1 va a casa con la 0", [&] { izquierdo(1); }},
        {"la cara de antes en el sitio nuevo", [] {}},
        {"dos destellos a la vez", [&] {
             p.avanza(260);
             EXPECT_TRUE(t->form().Image2[4]->visible());
             EXPECT_TRUE(t->form().Image2[5]->visible());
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
             t->Comenzar_Click();
             EXPECT_TRUE(t->form().Image2[4]->visible());
             EXPECT_FALSE(t->form().Timer2->habilitado());
         }},
        {"el primer tic de la partida nueva", [&] { p.avanza(1000); }},
        {"192 piezas", [&] { t->N_piezas_Click(2); }},
        {"192 piezas verticales", [&] {
             // Orientation takes effect on the next Comenzar_Click, which is why the game is
             // restarted straight after.
             t->estado().Orientacion = Orientacion::Vertical;
             t->Comenzar_Click();
         }},
        {"una pieza cogida en 192", [&] {
             // Picks up the first slot whose piece is not at home, so the frame Shape1 is drawn at
             // 192 pieces.
             for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k)
                 if (!t->tablero().enCasa(k)) {
                     izquierdo(k);
                     break;
                 }
         }},
        {"el marco del teclado en la última casilla", [&] {
             // One Abajo and then 16 Abajo/Derecha pairs are expected to land the keyboard frame
             // on 191, the last of 192 slots.
             tecla(Tecla::Abajo);
             for (int n = 0; n < 16; ++n)
                 tecla(Tecla::Abajo), tecla(Tecla::Derecha);
             EXPECT_EQ(t->interfaz().Casilla_enfocada, 191);
             EXPECT_TRUE(t->form().Marco_teclado[1]->visible());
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
    // Distancia was clicked only once across the steps and Mal_colocados twice, so both are
    // expected to end up unmarked.
    EXPECT_FALSE(t->form().Distancia->marcado());
    EXPECT_EQ(t->tablero().Numero_piezas(), 12);
}

} // namespace
} // namespace tes
