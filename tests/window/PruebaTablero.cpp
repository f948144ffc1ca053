// SPDX-License-Identifier: GPL-3.0-or-later
// Board layout, the pieces of each game, shuffle and placement.
#include "Partida.h"

#include "engine/Reparto.h"

namespace tes {
namespace {

// The layout's numbers are the engine's (tests/engine/PruebaDiseno): here,
// the window applies the layout for the screen, orientation and level to
// its controls.
struct CasoDisposicion
{
    int anchoPantalla, altoPantalla;
    Orientacion orientacion;
    std::int16_t nivel;
};

const CasoDisposicion casosDisposicion[] = {
    {1920, 1080, Orientacion::Horizontal, 0}, {1920, 1080, Orientacion::Horizontal, 1},
    {1920, 1080, Orientacion::Horizontal, 2}, {1920, 1080, Orientacion::Vertical, 0},
    {1920, 1080, Orientacion::Vertical, 1},   {1920, 1080, Orientacion::Vertical, 2},
    {1366, 768, Orientacion::Horizontal, 0},  {1366, 768, Orientacion::Horizontal, 1},
    {1366, 768, Orientacion::Horizontal, 2},  {1366, 768, Orientacion::Vertical, 0},
    {1366, 768, Orientacion::Vertical, 1},    {1366, 768, Orientacion::Vertical, 2},
};

class TableroEnVentana : public Partida
{
protected:
    // The orientation goes into the state before N_piezas_Click, so the game that the click starts
    // is laid out for it; calling them in the other order would lay out the new game for the
    // previous orientation.
    void juega(Orientacion orientacion, std::int16_t nivel)
    {
        t->estado().Orientacion = orientacion;
        t->N_piezas_Click(nivel);
    }

    /// The layout the engine gives for the screen, orientation and level,
    /// in a main window of the size the toolkit applied.
    DisenoTablero disenoEsperado(Orientacion orientacion, std::int16_t nivel)
    {
        // The window size is computed for the platform's screen, then rounded with p.redondea just
        // as the window applies it. The engine lays out the board in that rounded size, with
        // Label2's current width and the twips per pixel.
        const bool horizontal = orientacion == Orientacion::Horizontal;
        const Tamano pedido = tamanoVentanaPrincipal(p.anchoPantalla(), p.altoPantalla(), horizontal);
        return disenaTablero({p.redondea(pedido.ancho), p.redondea(pedido.alto)}, horizontal,
                             static_cast<std::uint8_t>(nivel), t->form().Label2->ancho(), p.twipsPorPixel());
    }
};

TEST_F(TableroEnVentana, LaDisposicionSigueLaPantallaLaOrientacionYElNivel)
{
    // Each case starts a fresh program on its own in-memory screen, so no case inherits the
    // previous case's window size or layout.
    for (const CasoDisposicion& c : casosDisposicion) {
        SCOPED_TRACE(std::to_string(c.anchoPantalla) + (c.orientacion == Orientacion::Horizontal ? " h " : " v ")
                     + std::to_string(c.nivel));
        PantallaMemoria pantalla;
        pantalla.anchoPixeles = c.anchoPantalla;
        pantalla.altoPixeles = c.altoPantalla;
        arranca(pantalla);
        juega(c.orientacion, c.nivel);
        FormTeselario& f = t->form();
        const bool horizontal = c.orientacion == Orientacion::Horizontal;
        const Tamano ventana = tamanoVentanaPrincipal(p.anchoPantalla(), p.altoPantalla(), horizontal);
        // The main window takes the rounded size the engine asks for, not the raw twip value.
        EXPECT_EQ(t->ventana().ancho(), p.redondea(ventana.ancho));
        EXPECT_EQ(t->ventana().alto(), p.redondea(ventana.alto));
        const DisenoTablero d = disenoEsperado(c.orientacion, c.nivel);
        // The board sits at the window's origin, and its size and the piece pitch come straight
        // from the layout.
        EXPECT_EQ(f.Picture1->izquierda(), 0);
        EXPECT_EQ(f.Picture1->arriba(), 0);
        EXPECT_EQ(f.Picture1->ancho(), d.tablero.ancho);
        EXPECT_EQ(f.Picture1->alto(), d.tablero.alto);
        EXPECT_EQ(t->diseno().Ancho_pieza, d.Ancho_pieza);
        EXPECT_EQ(t->diseno().Alto_pieza, d.Alto_pieza);
        // Every piece-sized part takes the image size; pieces at home were
        // grown to the pitch by the first repaint.
        const Escena& e = dibujada();
        // Ultima_pieza is the last slot index, so there are Ultima_pieza + 1 drawn pieces, for
        // example 12 at level 0.
        const auto ultima = t->tablero().Ultima_pieza();
        ASSERT_EQ(static_cast<int>(e.Image1.size()), ultima + 1);
        for (std::int16_t k = 0; k <= ultima; ++k) {
            // A slot whose content equals its index holds its own piece; only its width is
            // compared, against the layout's home size. Every other slot's image and marker take
            // the piece size.
            if (t->tablero().Contenido()[k] == k) {
                EXPECT_EQ(e.Image1[k].tamano.ancho, d.casa.ancho);
                continue;
            }
            EXPECT_EQ(e.Image1[k].tamano, d.pieza);
            EXPECT_EQ(e.Shape2[k].tamano, d.pieza);
        }
        // The held-piece frame and both flash images are piece-sized too, whatever is in play.
        for (Tamano tamano : {e.Shape1.tamano, e.Image2[0].tamano, e.Image2[1].tamano})
            EXPECT_EQ(tamano, d.pieza);
        // Right after a game starts, both flash timers are off.
        EXPECT_FALSE(comoMemoria(*f.Timer2).habilitado());
        EXPECT_FALSE(comoMemoria(*f.Timer3).habilitado());
    }
}

TEST_F(TableroEnVentana, LasEtiquetasVanDondeDiceLaDisposicion)
{
    arranca();
    FormTeselario& f = t->form();
    Etiqueta* etiquetas[] = {f.Label1.get(), f.Label2.get(), f.Label3.get(), f.Label4.get()};
    for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical}) {
        juega(orientacion, 0);
        const DisenoTablero d = disenoEsperado(orientacion, 0);
        // Label1 to Label4 are checked against layout entries 0 to 3, in that order.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(etiquetas[i]->izquierda(), d.etiquetas[i].izquierda);
            EXPECT_EQ(etiquetas[i]->arriba(), d.etiquetas[i].arriba);
        }
    }
    // Below a landscape board, right of an upright one.
    juega(Orientacion::Horizontal, 0);
    // A landscape board puts the first label below it, and an upright board puts it to the right.
    EXPECT_GT(f.Label1->arriba(), f.Picture1->alto());
    juega(Orientacion::Vertical, 0);
    EXPECT_GT(f.Label1->izquierda(), f.Picture1->ancho());
}

TEST_F(TableroEnVentana, CadaPartidaDibujaTodasSusPiezas)
{
    arranca();
    // Level 0 draws 12 pieces and level 2 draws 192. The canvas grid of columns × rows changes
    // with the level, and back again when the level returns to 0.
    EXPECT_EQ(dibujada().Image1.size(), 12u);
    t->N_piezas_Click(2);
    EXPECT_EQ(dibujada().Image1.size(), 192u);
    EXPECT_EQ(dibujada().Shape2.size(), 192u);
    EXPECT_EQ(lienzo().columnas() * lienzo().filas(), 192);
    t->N_piezas_Click(0);
    EXPECT_EQ(dibujada().Image1.size(), 12u);
    EXPECT_EQ(dibujada().Shape2.size(), 12u);
    EXPECT_EQ(lienzo().columnas() * lienzo().filas(), 12);
    // Starting the same level again draws it anew.
    const int dibujos = lienzo().dibujos();
    // Comenzar_Click with the level unchanged still redraws: the canvas draw count must grow, and
    // the canvas shows PictureClip1's picture.
    t->Comenzar_Click();
    EXPECT_GT(lienzo().dibujos(), dibujos);
    EXPECT_EQ(dibujada().Image1.size(), 12u);
    EXPECT_EQ(lienzo().enJuego(), t->PictureClip1().Picture());
    // Every marker hidden, no piece held.
    for (std::int16_t k = 0; k < 12; ++k)
        EXPECT_FALSE(dibujada().Shape2[k].visible);
    EXPECT_FALSE(dibujada().Shape1.visible);
    EXPECT_EQ(t->interfaz().Seleccionada, NingunaSeleccionada);
}

TEST_F(TableroEnVentana, CadaPiezaYSuMarcaEnElSitioDeSuCasilla)
{
    arranca();
    for (std::int16_t nivel : {0, 2}) {
        t->N_piezas_Click(nivel);
        const Escena escena = t->escena();
        for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k) {
            SCOPED_TRACE(k);
            // The drawn position of each piece matches the window's own scene, and each marker
            // sits exactly on its piece.
            EXPECT_EQ(dibujada().Image1[k].sitio, escena.Image1[k].sitio);
            EXPECT_EQ(dibujada().Shape2[k].sitio, dibujada().Image1[k].sitio);
        }
    }
}

TEST_F(TableroEnVentana, CadaPiezaMuestraLaCeldaDeSuContenido)
{
    arranca();
    t->N_piezas_Click(1);
    const Escena escena = t->escena();
    for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k) {
        // Each slot shows the clip cell named by its content, not by its own index.
        EXPECT_EQ(lienzo().dibujoDe(k), t->PictureClip1().GraphicCell(t->tablero().Contenido()[k]));
        EXPECT_EQ(escena.Image1[k].celda, t->tablero().Contenido()[k]);
    }
}

// The deal is the engine's (tests/engine/PruebaReparto); the window asks
// for it from the generator it was given, for the level and orientation
// in play.
TEST_F(TableroEnVentana, CadaPartidaEsElRepartoDelMotor)
{
    arranca();
    for (std::int16_t nivel : {0, 1, 2}) {
        SCOPED_TRACE(nivel);
        // The generator is copied before the click. Dealing on the copy with the engine must give
        // the same board, and the next Rnd from both must match, which shows that the window drew
        // exactly as many numbers as the engine's deal.
        Generador copia = g;
        t->N_piezas_Click(nivel);
        EXPECT_EQ(t->tablero(), nuevaPartida(static_cast<std::uint8_t>(nivel), Orientacion::Horizontal, copia));
        EXPECT_EQ(g.Rnd(), copia.Rnd());
    }
}

} // namespace
} // namespace tes
