// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a new game: layout, shuffle, placement, clock.
#include "app/Teselario.h"

#include <cmath>

namespace tes {

void Teselario::Comenzar_Click()
{
    FormTeselario& f = form_;
    EstadoJuego& e = estado_;

    // 1.
    e.Terminado = false;
    e.Partida_iniciada = true;
    e.Pieza_cogida = false;

    // 2. The sample window, unless the player minimised it.
    if (!muestraMinimizada())
        mostrarMuestraElegida();

    // 3. Member 0 gets the border first, so the new members copy it.
    f.Image1(0).borde(true);
    // 4.
    f.Shape1->visible(false);
    f.Shape2(0).visible(false);
    // 5.
    Crea_patron();

    // 6.
    const std::int16_t ultima = e.Ultima_pieza;
    e.Contenido.assign(ultima + 1, 0);
    e.Correcta.assign(ultima + 1, 0);

    // 7. Deal cells 1..ultima by drawing until an empty slot turns up; the
    // slot never drawn keeps 0 and shows cell 0.
    const int n = ultima + 1;
    for (std::int16_t k = 1; k <= ultima; ++k) {
        int r;
        do
            r = static_cast<int>(std::floor(generador_.Rnd() * n));
        while (e.Contenido[r] != 0);
        e.Contenido[r] = k;
    }

    // 8.
    for (std::int16_t k = 0; k <= ultima; ++k) {
        f.Image1(k).picture(PictureClip1_.GraphicCell(e.Contenido[k]));
        e.Correcta[k] = k;
    }

    // 9, 10.
    e.Seleccionada = NingunaSeleccionada;
    f.Label1->caption("");
    f.Label4->caption("");

    // 11. 1-based column and row of each slot.
    int k = -1;
    for (int fila = 1; fila <= e.Filas; ++fila)
        for (int col = 1; col <= e.Columnas; ++col) {
            ++k;
            e.Columna_de[k] = static_cast<std::uint8_t>(col);
            e.Fila_de[k] = static_cast<std::uint8_t>(fila);
        }

    // 12. Placement at (pitch - x) * x: the last columns and rows stand a
    // little inside the pitch grid and the gaps narrow towards them.
    k = -1;
    for (int y = 0; y < e.Filas; ++y)
        for (int x = 0; x < e.Columnas; ++x) {
            ++k;
            Imagen& pieza = f.Image1(static_cast<std::int16_t>(k));
            pieza.izquierda(static_cast<Twips>((e.Ancho_pieza - x) * x));
            pieza.arriba(static_cast<Twips>((e.Alto_pieza - y) * y));
            pieza.visible(true);
            Forma& marca = f.Shape2(static_cast<std::int16_t>(k));
            marca.arriba(pieza.arriba());
            marca.izquierda(pieza.izquierda());
        }

    // 13-15. The clock starts from 0.
    f.Timer1->intervalo(1000);
    e.Tiempo_juego = 0;
    f.Label2->visible(true);

    // 16.
    Grafica_colocacion();
}

} // namespace tes
