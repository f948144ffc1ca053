// SPDX-License-Identifier: GPL-3.0-or-later
// Board layout, members of the control arrays, shuffle and placement.
#include "Partida.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace tes {
namespace {

// Worked out by hand for the in-memory frames (15 twips a pixel, every
// size rounded to whole pixels as written, then read back):
// 1920 x 1080 landscape: window 28800 / 1.2 = 24000, 16200 / 1.05 =
// 15428.6 -> 1029 px = 15435; board 24000 / 1.01 = 23762.4 -> 1584 px =
// 23760, 15435 / 1.2 = 12862.5 -> 858 px = 12870; level 0 image
// Int(23760 / 4.2) = 5657 -> 377 px = 5655; pitch Int(23760 / 4) = 5940.
struct CasoDisposicion
{
    // Screen size, orientation and level go in. FW and FH are checked against the window, BW and
    // BH against Picture1, the two image fields against every piece-sized control, and the last
    // two against the state's piece pitch.
    int anchoPantalla, altoPantalla;
    const char* orientacion;
    std::int16_t nivel;
    Twips FW, FH, BW, BH;
    Twips anchoImagen, altoImagen;
    std::int16_t Ancho_pieza, Alto_pieza;
};

// The pitch is the board size divided by the grid and truncated, not rounded to pixels. For
// example, 1920 Horizontal level 2 gives 23760 / 16 = 1485 and 12870 / 12 = 1072.5 -> 1072. For
// 1920 Vertical level 0 (3 × 4) it gives 15000 / 3 = 5000 and 14295 / 4 = 3573.75 -> 3573. Every
// other size is a multiple of 15.
const CasoDisposicion casosDisposicion[] = {
    {1920, 1080, "Horizontal", 0, 24000, 15435, 23760, 12870, 5655, 4020, 5940, 4290},
    {1920, 1080, "Horizontal", 1, 24000, 15435, 23760, 12870, 2895, 2070, 2970, 2145},
    {1920, 1080, "Horizontal", 2, 24000, 15435, 23760, 12870, 1440, 1035, 1485, 1072},
    {1920, 1080, "Vertical", 0, 18000, 15435, 15000, 14295, 4680, 3405, 5000, 3573},
    {1920, 1080, "Vertical", 1, 18000, 15435, 15000, 14295, 2415, 1740, 2500, 1786},
    {1920, 1080, "Vertical", 2, 18000, 15435, 15000, 14295, 1215, 870, 1250, 893},
    {1366, 768, "Horizontal", 0, 17070, 10965, 16905, 9135, 4020, 2850, 4226, 3045},
    {1366, 768, "Horizontal", 1, 17070, 10965, 16905, 9135, 2055, 1470, 2113, 1522},
    {1366, 768, "Horizontal", 2, 17070, 10965, 16905, 9135, 1020, 735, 1056, 761},
    {1366, 768, "Vertical", 0, 12810, 10965, 10680, 10155, 3330, 2415, 3560, 2538},
    {1366, 768, "Vertical", 1, 12810, 10965, 10680, 10155, 1725, 1245, 1780, 1269},
    {1366, 768, "Vertical", 2, 12810, 10965, 10680, 10155, 855, 615, 890, 634},
};

class Tablero : public Partida
{
protected:
    // Orientacion is written before the click because the grid is chosen from it when the level
    // starts.
    void juega(const char* orientacion, std::int16_t nivel)
    {
        t->estado().Orientacion = orientacion;
        t->N_piezas_Click(nivel);
    }
};

TEST_F(Tablero, LaDisposicionSigueLaPantallaLaOrientacionYElNivel)
{
    // Each row starts a game on its own in-memory screen, so no layout carries over from the row
    // before.
    for (const CasoDisposicion& c : casosDisposicion) {
        SCOPED_TRACE(std::to_string(c.anchoPantalla) + " " + c.orientacion + " " + std::to_string(c.nivel));
        PantallaMemoria pantalla;
        pantalla.anchoPixeles = c.anchoPantalla;
        pantalla.altoPixeles = c.altoPantalla;
        arranca(pantalla);
        juega(c.orientacion, c.nivel);
        FormTeselario& f = t->form();
        EXPECT_EQ(t->ventana().ancho(), c.FW);
        EXPECT_EQ(t->ventana().alto(), c.FH);
        EXPECT_EQ(f.Picture1->izquierda(), 0);
        EXPECT_EQ(f.Picture1->arriba(), 0);
        EXPECT_EQ(f.Picture1->ancho(), c.BW);
        EXPECT_EQ(f.Picture1->alto(), c.BH);
        EXPECT_EQ(t->estado().Ancho_pieza, c.Ancho_pieza);
        EXPECT_EQ(t->estado().Alto_pieza, c.Alto_pieza);
        // Every piece-sized control takes the image size; pieces at home
        // were grown to the pitch by the first repaint.
        const auto ultima = t->estado().Ultima_pieza;
        for (std::int16_t k = 0; k <= ultima; ++k) {
            if (t->estado().Contenido[k] == k)
                continue;
            EXPECT_EQ(f.Image1(k).ancho(), c.anchoImagen);
            EXPECT_EQ(f.Image1(k).alto(), c.altoImagen);
            EXPECT_EQ(f.Shape2(k).ancho(), c.anchoImagen);
        }
        // Shape1 and members 4 and 5 of Image2 must be sized like a piece image as well.
        for (Control* control : {static_cast<Control*>(f.Shape1.get()), static_cast<Control*>(f.Image2[4].get()),
                                 static_cast<Control*>(f.Image2[5].get())}) {
            EXPECT_EQ(control->ancho(), c.anchoImagen);
            EXPECT_EQ(control->alto(), c.altoImagen);
        }
        // Right after a level starts, neither Timer2 nor Timer3 may be running.
        EXPECT_FALSE(f.Timer2->habilitado());
        EXPECT_FALSE(f.Timer3->habilitado());
    }
}

TEST_F(Tablero, LasEtiquetasVanDebajoEnHorizontalYALaDerechaEnVertical)
{
    arranca();
    FormTeselario& f = t->form();
    // 23760 / 10 = 2376 -> 158 px; 23760 / 3 = 7920; + Label2's 570;
    // 23760 / 1.5 = 15840; (15435 - 12870) / 4 + 12870 = 13511.25 -> 901 px.
    EXPECT_EQ(f.Label1->izquierda(), 2370);
    EXPECT_EQ(f.Label2->izquierda(), 7920);
    EXPECT_EQ(f.Label3->izquierda(), 8490);
    EXPECT_EQ(f.Label4->izquierda(), 15840);
    // In landscape all four labels share one top below the board.
    for (Etiqueta* e : {f.Label1.get(), f.Label2.get(), f.Label3.get(), f.Label4.get()})
        EXPECT_EQ(e->arriba(), 13515);

    // Portrait at level 0 re-lays the board and moves the labels into a column right of it, with
    // tops stepping down.
    juega("Vertical", 0);
    // (18000 - 15000) / 5 + 15000 = 15600; + 570 = 16170; tops 14295 / 10 =
    // 1429.5 -> 95 px, 14295 / 3 = 4765 -> 318 px, 14295 / 1.5 = 9530 -> 635 px.
    EXPECT_EQ(f.Label1->izquierda(), 15600);
    EXPECT_EQ(f.Label2->izquierda(), 15600);
    EXPECT_EQ(f.Label3->izquierda(), 16170);
    EXPECT_EQ(f.Label4->izquierda(), 15600);
    EXPECT_EQ(f.Label1->arriba(), 1425);
    EXPECT_EQ(f.Label2->arriba(), 4770);
    EXPECT_EQ(f.Label3->arriba(), 4770);
    EXPECT_EQ(f.Label4->arriba(), 9525);
}

TEST_F(Tablero, CadaPartidaQuitaYCreaTodosLosMiembros)
{
    arranca();
    FormTeselario& f = t->form();
    // After arranca, level 0 is in play, so 12 members exist.
    EXPECT_EQ(f.Image1.cuenta(), 12u);
    t->N_piezas_Click(2);
    EXPECT_EQ(f.Image1.cuenta(), 192u);
    EXPECT_EQ(f.Shape2.cuenta(), 192u);
    // Piezas_creadas is one less than the member count: 191 for 192 and 11 for 12.
    EXPECT_EQ(t->estado().Piezas_creadas, 191);
    t->N_piezas_Click(0);
    EXPECT_EQ(f.Image1.cuenta(), 12u);
    EXPECT_EQ(f.Shape2.cuenta(), 12u);
    // Going down to level 0 removes members 12 to 191, so index 12 no longer exists.
    EXPECT_FALSE(f.Image1.existe(12));
    EXPECT_EQ(t->estado().Piezas_creadas, 11);
    // Starting the same level again removes and creates them anew.
    t->Comenzar_Click();
    EXPECT_EQ(f.Image1.cuenta(), 12u);
    EXPECT_EQ(t->estado().Piezas_creadas, 11);
    // Every piece is visible, every marker hidden, no piece held.
    for (std::int16_t k = 0; k < 12; ++k) {
        EXPECT_TRUE(f.Image1(k).visible());
        EXPECT_FALSE(f.Shape2(k).visible());
    }
    EXPECT_FALSE(f.Shape1->visible());
    // NingunaSeleccionada records that no piece is held after a fresh start.
    EXPECT_EQ(t->estado().Seleccionada, NingunaSeleccionada);
}

TEST_F(Tablero, LasPiezasSeColocanEnPasoMenosColumnaPorColumna)
{
    arranca();
    const EstadoJuego& e = t->estado();
    FormTeselario& f = t->form();
    // 4 x 3: slot 1 at pitch - 1, slot 3 at 3 x (pitch - 3), as written to
    // whole pixels.
    EXPECT_EQ(f.Image1(0).izquierda(), 0);
    EXPECT_EQ(f.Image1(0).arriba(), 0);
    // redondea applies the same whole-pixel rounding that the controls apply. With the default
    // 1920 × 1080 landscape pitch of 5940, slot 3 is 3 × (5940 - 3) = 17811 twips before rounding.
    EXPECT_EQ(f.Image1(1).izquierda(), p.redondea(e.Ancho_pieza - 1));
    EXPECT_EQ(f.Image1(3).izquierda(), p.redondea(3 * (e.Ancho_pieza - 3)));
    // With 4 columns, slot 4 starts row 1 and slot 11 ends row 2, so their tops are 1 × (height -
    // 1) and 2 × (height - 2).
    EXPECT_EQ(f.Image1(4).arriba(), p.redondea(e.Alto_pieza - 1));
    EXPECT_EQ(f.Image1(11).arriba(), p.redondea(2 * (e.Alto_pieza - 2)));
    for (std::int16_t k = 0; k < 12; ++k) {
        // Each marker Shape2(k) sits exactly on its piece.
        EXPECT_EQ(f.Shape2(k).izquierda(), f.Image1(k).izquierda());
        EXPECT_EQ(f.Shape2(k).arriba(), f.Image1(k).arriba());
    }

    t->N_piezas_Click(2);
    // Columna_de and Fila_de count from 1. In a 16 × 12 grid, slot 191 is column 16, row 12, and
    // slot 17 = 1 × 16 + 1 is column 2, row 2.
    EXPECT_EQ(e.Columna_de[191], 16);
    EXPECT_EQ(e.Fila_de[191], 12);
    EXPECT_EQ(e.Columna_de[17], 2);
    EXPECT_EQ(e.Fila_de[17], 2);
    // Slot 15 ends the first row, column index 15; slot 191 is in row index 11.
    EXPECT_EQ(f.Image1(15).izquierda(), p.redondea(15 * (e.Ancho_pieza - 15)));
    EXPECT_EQ(f.Image1(191).arriba(), p.redondea(11 * (e.Alto_pieza - 11)));
}

TEST_F(Tablero, CadaPiezaMuestraLaCeldaDeSuContenido)
{
    arranca();
    t->N_piezas_Click(1);
    const EstadoJuego& e = t->estado();
    for (std::int16_t k = 0; k <= e.Ultima_pieza; ++k) {
        // Each piece shows the cell numbered by its Contenido entry, while Correcta keeps each
        // slot's own index.
        EXPECT_EQ(t->form().Image1(k).picture(), t->PictureClip1().GraphicCell(e.Contenido[k]));
        EXPECT_EQ(e.Correcta[k], k);
    }
}

TEST_F(Tablero, ElBarajadoEsUnaPermutacionUniforme)
{
    arranca();
    // Every level: a permutation of 0..n-1.
    for (std::int16_t nivel : {0, 1, 2}) {
        t->N_piezas_Click(nivel);
        auto c = t->estado().Contenido;
        std::sort(c.begin(), c.end());
        std::vector<std::int16_t> identidad(c.size());
        std::iota(identidad.begin(), identidad.end(), 0);
        EXPECT_EQ(c, identidad);
    }
    // 12 pieces, many seeded deals: each cell lands in each slot about
    // equally often (chi-square over the 12 x 12 table).
    t->N_piezas_Click(0);
    g.Rnd(-7);
    const int partidas = 2400;
    std::map<std::pair<int, int>, int> cuenta;
    for (int n = 0; n < partidas; ++n) {
        t->Comenzar_Click();
        for (int k = 0; k < 12; ++k)
            ++cuenta[{k, t->estado().Contenido[k]}];
    }
    // 2400 deals over 12 slots expect 200 of each (slot, cell) pair. A pair seen 220 times adds
    // 400 / 200 = 2 to chi2.
    const double esperado = partidas / 12.0;
    double chi2 = 0;
    for (int k = 0; k < 12; ++k)
        for (int c = 0; c < 12; ++c) {
            // operator[] yields zero for a pair never dealt, which alone adds (0 - 200)² / 200 =
            // 200 and fails the bound.
            const double d = cuenta[{k, c}] - esperado;
            chi2 += d * d / esperado;
        }
    // 121 degrees of freedom: 190 is beyond the 99.99th percentile.
    EXPECT_LT(chi2, 190) << "seed -7";
}

} // namespace
} // namespace tes
