// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the player sees it: each part of the scene, which slot a
// point falls on, and how the flashes run tick by tick.
#include "ContenidosPrueba.h"
#include "engine/Escena.h"
#include "engine/Reparto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace tes {
namespace {

using prueba::C;
using prueba::pares;
using prueba::resuelto;

// A 1920 x 1080 screen at 15 twips a pixel, 12 pieces, landscape: pieces
// away from home 5655 x 4020, pitch 5940 x 4290, a home piece the pitch.
const DisenoTablero diseno = disenaTablero({24000, 15435}, true, 0, 570, 15);
// The size of a piece away from home and of a home piece for this layout, as the 1920 x 1080
// landscape level 0 row of the layout test gives them; a home piece is the pitch rounded up to
// whole pixels.
const Tamano pieza{5655, 4020};
const Tamano casa{5940, 4290};

// Places of some slots: (pitch - x) * x, (pitch - y) * y to whole pixels.
const Punto sitio0{0, 0};
// Rounded to the nearest 15-twip pixel: 11876 is 791.7 px and becomes 792 px, which is 11880
// twips.
const Punto sitio2{11880, 0};   // 5938 * 2 = 11876
// 17811 is 1187.4 px and becomes 1187 px, which is 17805 twips, so slot 3 starts 15 twips inside a
// home piece at slot 2, which ends at 17820.
const Punto sitio3{17805, 0};   // 5937 * 3 = 17811
// Slot 5 is column 1, row 1 of four columns: 5939 and 4289 both round up to the pitch.
const Punto sitio5{5940, 4290};
const Punto sitio9{5940, 8580};  // 4288 * 2 = 8576
// Column 3 across, as for slot 3, and row 2 down, as for slot 9.
const Punto sitio11{17805, 8580};

// A level 0 landscape board of 12 slots in 4 x 3, where slot k holds piece contenido[k] and is
// home when the two are equal.
Tablero doce(C contenido)
{
    return Tablero(0, Orientacion::Horizontal, std::move(contenido));
}


// The two routes, the whole scene and the single piece, must give the same part for a slot.
TEST(Escena, CadaPiezaEnSuSitioConSuCeldaYSuTamano)
{
    // Home pieces cover the pitch without a frame; the others are smaller
    // and framed.
    struct Caso
    {
        std::int16_t casilla;
        // Place, size, the piece shown (pares[slot], so slot 2 shows 3) and whether it is framed.
        PiezaEscena esperada;
    };
    const Caso casos[] = {
        {0, {sitio0, pieza, 1, true}},   {2, {sitio2, pieza, 3, true}},  {3, {sitio3, pieza, 2, true}},
        {5, {sitio5, pieza, 4, true}},   {9, {sitio9, casa, 9, false}}, {11, {sitio11, casa, 11, false}},
    };
    const Tablero t = doce(pares);
    const Escena e = escenaDe(t, Interfaz{}, diseno, RelojJuego{}, Ayudas{}, 15);
    ASSERT_EQ(e.Image1.size(), 12u);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla);
        EXPECT_EQ(e.Image1[c.casilla], c.esperada);
        EXPECT_EQ(piezaEscena(t, diseno, c.casilla, 15), c.esperada);
    }
    // A 192-piece board has a part for every slot.
    Generador g;
    // Level 2 portrait is 16 x 12, so the scene must hold 192 pieces.
    EXPECT_EQ(escenaDe(nuevaPartida(2, Orientacion::Vertical, g), Interfaz{},
                       disenaTablero({18000, 15435}, false, 2, 570, 15), RelojJuego{}, Ayudas{}, 15)
                  .Image1.size(),
              192u);
}

// Ayudas{true} turns marking on; only slots whose piece is not home get a visible mark.
TEST(Escena, LasMarcasSoloSobreLasMalColocadasYSoloConLaAyuda)
{
    struct Caso
    {
        const char* nombre;
        C contenido;
        bool marcar;
        std::vector<std::int16_t> marcadas;
    };
    const Caso casos[] = {
        {"sin la ayuda, ninguna", pares, false, {}},
        {"con la ayuda, las mal colocadas", pares, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"resuelto, ninguna", resuelto(12), true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // resuelto(12) has every piece home, so even with the help on no mark shows.
        const Escena e = escenaDe(doce(c.contenido), Interfaz{}, diseno, RelojJuego{}, Ayudas{c.marcar}, 15);
        ASSERT_EQ(e.Shape2.size(), 12u);
        for (std::int16_t k = 0; k < 12; ++k) {
            const bool marcada = std::find(c.marcadas.begin(), c.marcadas.end(), k) != c.marcadas.end();
            EXPECT_EQ(e.Shape2[k].visible, marcada) << k;
            // Over its slot, as large as a piece away from home.
            EXPECT_EQ(e.Shape2[k].sitio, e.Image1[k].sitio) << k;
            // Every mark takes the size of a piece away from home, hidden ones included.
            EXPECT_EQ(e.Shape2[k].tamano, pieza) << k;
        }
    }
}

TEST(Escena, ElMarcoDeLaPiezaCogida)
{
    const Tablero t = doce(pares);
    Interfaz i;
    // A default Interfaz holds nothing, so the frame is hidden.
    EXPECT_FALSE(marcoPiezaCogida(t, i, diseno, 15).visible);
    i.Seleccionada = 3;
    EXPECT_EQ(marcoPiezaCogida(t, i, diseno, 15), (FormaEscena{true, sitio3, pieza}));
    i.Seleccionada = 5;
    EXPECT_EQ(escenaDe(t, i, diseno, RelojJuego{}, Ayudas{}, 15).Shape1, (FormaEscena{true, sitio5, pieza}));
}

// A flash's image shows only while the flash is active: flash 1 has a face set but is off.
TEST(Escena, LasCarasDeLosDestellos)
{
    Interfaz i;
    EXPECT_FALSE(caraEscena(i, diseno, 0).visible);
    EXPECT_FALSE(caraEscena(i, diseno, 1).visible);
    i.destellos[0] = {true, 2, 2, sitio9};
    i.destellos[1] = {false, 4, 0, sitio11};
    const Escena e = escenaDe(doce(pares), i, diseno, RelojJuego{}, Ayudas{}, 15);
    EXPECT_EQ(e.Image2[0], (CaraEscena{true, sitio9, pieza, 2}));
    EXPECT_FALSE(e.Image2[1].visible);
}

TEST(Escena, ElMarcoDelTecladoRodeaLaPiezaEnfocadaComoEs)
{
    struct Caso
    {
        const char* nombre;
        std::int16_t foco;
        bool visible;
        // With no expected outer line, both lines must be hidden.
        std::optional<std::pair<Punto, Tamano>> exterior;
    };
    const Caso casos[] = {
        {"oculto", 9, false, std::nullopt},
        {"sobre una pieza en casa", 9, true, {{sitio9, casa}}},
        {"sobre una fuera de casa", 5, true, {{sitio5, pieza}}},
        {"fuera del tablero", 50, true, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Interfaz i;
        i.Casilla_enfocada = c.foco;
        i.Marco_teclado_visible = c.visible;
        const auto lineas = escenaDe(doce(pares), i, diseno, RelojJuego{}, Ayudas{}, 15).Marco_teclado;
        if (!c.exterior) {
            EXPECT_FALSE(lineas[0].visible);
            EXPECT_FALSE(lineas[1].visible);
            continue;
        }
        const auto [sitio, tamano] = *c.exterior;
        EXPECT_EQ(lineas[0], (FormaEscena{true, sitio, tamano}));
        // The light line just inside the dark one: two pixels of 15 twips.
        EXPECT_EQ(lineas[1], (FormaEscena{true,
                                          {sitio.izquierda + 30, sitio.arriba + 30},
                                          {tamano.ancho - 60, tamano.alto - 60}}));
    }
}

TEST(Escena, LosTextosDeLasEtiquetas)
{
    // Clock values are fractions of a day, so one second is 1/86400.
    const double segundo = 1.0 / 86400;
    struct Caso
    {
        const char* nombre;
        C contenido;
        // The first field feeds textoFinal and the second feeds Label3: with {0, 3600 s} the label
        // reads 1:0:0.
        RelojJuego reloj;
        // With no distance, Label4 stays empty.
        std::optional<std::int16_t> distancia;
        const char *Label1, *Label3, *Label4;
    };
    const Caso casos[] = {
        {"antes del primer tic", pares, {}, std::nullopt, "Quedan 8", "", ""},
        {"tras 65 segundos y un cambio", pares, {65 * segundo, 65 * segundo}, 3, "Quedan 8", "0:1:5", "Distancia 3"},
        {"la etiqueta muestra su última lectura", resuelto(12), {0, 3600 * segundo}, 0, "Quedan 0", "1:0:0",
         "Distancia 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Interfaz i;
        i.distancia = c.distancia;
        const Escena e = escenaDe(doce(c.contenido), i, diseno, c.reloj, Ayudas{}, 15);
        EXPECT_EQ(e.Label1, c.Label1);
        EXPECT_EQ(e.Label3, c.Label3);
        EXPECT_EQ(e.Label4, c.Label4);
    }
    // Hours, minutes and seconds carry no padding: 65 s reads 0:1:5.
    EXPECT_EQ(textoFinal({65 * segundo, std::nullopt}), "Los has colocado todos en 0:1:5");
}

TEST(Escena, CadaPuntoCaeEnLaPiezaDeEncima)
{
    struct Caso
    {
        const char* nombre;
        C contenido;
        Punto punto;
        std::optional<std::int16_t> casilla;
    };
    // Piece 0 away from home spans 0..5654 across, and slot 1 starts at 5940, so x 5800 hits
    // nothing. A home piece at slot 0 covers it, and at 17810 home slots 2 (11880..17819) and 3
    // (from 17805) overlap, with the later slot winning.
    const Caso casos[] = {
        {"la esquina de arriba a la izquierda", pares, {0, 0}, 0},
        {"el centro de una pieza fuera de casa", pares, {5940 + 2800, 4290 + 2000}, 5},
        {"el último píxel de una pieza fuera de casa", pares, {5654, 4019}, 0},
        {"el hueco entre dos piezas fuera de casa", pares, {5800, 100}, std::nullopt},
        {"el mismo sitio, con la de al lado en casa", resuelto(12), {5800, 100}, 0},
        {"donde dos piezas en casa se solapan, la de después", resuelto(12), {17810, 100}, 3},
        {"la última casilla", pares, {23000, 12000}, 11},
        {"fuera del tablero, a la derecha", resuelto(12), {23760, 100}, std::nullopt},
        {"fuera del tablero, por encima", resuelto(12), {100, -1}, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(casillaEn(doce(c.contenido), diseno, c.punto, 15), c.casilla);
    }
}

// Every level and orientation, a dealt board and a solved one: the middle
// of each piece as the scene lays it falls on that piece's slot.
TEST(Escena, ElCentroDeCadaPiezaEsSuCasilla)
{
    for (std::uint8_t nivel = 0; nivel <= 2; ++nivel)
        for (Orientacion o : {Orientacion::Horizontal, Orientacion::Vertical}) {
            SCOPED_TRACE(testing::Message() << "nivel " << int(nivel) << (o == Orientacion::Horizontal ? " h" : " v"));
            const bool h = o == Orientacion::Horizontal;
            const DisenoTablero d = disenaTablero(h ? Tamano{24000, 15435} : Tamano{18000, 15435}, h, nivel, 570, 15);
            Generador g;
            // A dealt board has framed, smaller pieces and a solved one has only home pieces, so
            // both sizes are checked at every slot from 0 to Ultima_pieza().
            for (const Tablero& t : {nuevaPartida(nivel, o, g), Tablero(nivel, o, resuelto(piezasDeNivel(nivel)))})
                for (std::int16_t k = 0; k <= t.Ultima_pieza(); ++k) {
                    const PiezaEscena p = piezaEscena(t, d, k, 15);
                    const Punto centro{p.sitio.izquierda + p.tamano.ancho / 2, p.sitio.arriba + p.tamano.alto / 2};
                    EXPECT_EQ(casillaEn(t, d, centro, 15), k);
                }
        }
}

TEST(Destellos, NadaAlPrincipioTresCarasYFuera)
{
    Interfaz i;
    i.destellos[0].cara = 2;  // the face of a run cut short
    // Starting a flash resets its frame to 0, turns it on and moves it to the new slot, but keeps
    // the old face.
    i = empiezaDestello(i, 0, sitio9);
    EXPECT_TRUE(i.destellos[0].activo);
    EXPECT_EQ(i.destellos[0].Fotograma, 0);
    EXPECT_EQ(i.destellos[0].sitio, sitio9);
    // Until the next tick the image keeps the face it had, on the new slot.
    EXPECT_EQ(i.destellos[0].cara, 2);
    EXPECT_FALSE(i.destellos[1].activo);
    struct Paso
    {
        std::int16_t cara;
        bool activo, acabado;
    };
    // Each tick advances the face by one; the fourth tick turns the flash off, sets its face back
    // to 0 and reports it finished.
    const Paso pasos[] = {{1, true, false}, {2, true, false}, {3, true, false}, {0, false, true}};
    for (const Paso& p : pasos) {
        const TicDestello tic = ticDestello(i, 0);
        i = tic.interfaz;
        EXPECT_EQ(i.destellos[0].cara, p.cara);
        EXPECT_EQ(i.destellos[0].activo, p.activo);
        EXPECT_EQ(tic.acabado, p.acabado);
        // The other flash does not move.
        EXPECT_EQ(i.destellos[1], Destello{});
    }
}

TEST(Destellos, UnaPartidaNuevaParaLosRelojesYDejaLaCaraDondeEsta)
{
    Interfaz i;
    i.Seleccionada = 4;
    i.destellos[0] = {true, 2, 2, sitio9};
    i.destellos[1] = {true, 1, 1, sitio11};
    i.distancia = 3;
    i.Casilla_enfocada = 7;
    i.Marco_teclado_visible = true;
    i.Muestra_pedida = true;
    // A new game drops the held piece, the distance and the keyboard frame, sets the focus to slot
    // 0 and turns the flashes off in place. It keeps their faces and slots, and keeps the request
    // for the sample window.
    const Interfaz n = interfazDeNuevaPartida(i);
    EXPECT_FALSE(n.Pieza_cogida());
    EXPECT_EQ(n.destellos[0], (Destello{false, 2, 2, sitio9}));
    EXPECT_EQ(n.destellos[1], (Destello{false, 1, 1, sitio11}));
    EXPECT_EQ(n.distancia, std::nullopt);
    EXPECT_EQ(n.Casilla_enfocada, 0);
    EXPECT_FALSE(n.Marco_teclado_visible);
    EXPECT_TRUE(n.Muestra_pedida);
}

} // namespace
} // namespace tes
