// SPDX-License-Identifier: GPL-3.0-or-later
// A mouse button going down on a piece: pick up, flash, exchange, sample.
#include "app/Teselario.h"

#include <cmath>

namespace tes {

void Teselario::iniciaDestello(bool primero, std::int16_t k)
{
    FormTeselario& f = form_;
    (primero ? estado_.Fotograma : estado_.Fotograma2) = 0;
    (primero ? f.Timer2 : f.Timer3)->habilitado(true);
    Imagen& cara = *f.Image2[primero ? 4 : 5];
    cara.izquierda(f.Image1(k).izquierda());
    cara.arriba(f.Image1(k).arriba());
}

void Teselario::Image1_MouseDown(std::int16_t Index, std::int16_t Button, std::int16_t, float, float)
{
    FormTeselario& f = form_;
    EstadoJuego& e = estado_;
    const std::int16_t i = Index;
    bool cogida = false;
    bool destello = false;

    // 1. Pick up a misplaced piece.
    if (e.Contenido[i] != e.Correcta[i] && Button == BotonIzquierdo && !e.Pieza_cogida) {
        cogida = true;
        e.Pieza_cogida = true;
        e.Seleccionada = i;
        f.Shape1->arriba(f.Image1(e.Seleccionada).arriba());
        f.Shape1->izquierda(f.Image1(e.Seleccionada).izquierda());
        f.Shape1->visible(true);
        f.Shape1->alFrente();
    }

    // 2. A piece at home only flashes; a held piece stays held.
    if (e.Contenido[i] == e.Correcta[i] && Button == BotonIzquierdo) {
        iniciaDestello(true, i);
        destello = true;
    }

    // 3. Put the held piece down here: the two slots exchange pictures.
    if (Button == BotonIzquierdo && e.Seleccionada != NingunaSeleccionada && !cogida && !destello) {
        const std::int16_t s = e.Seleccionada;
        e.Pieza_cogida = false;
        f.Shape1->visible(false);
        f.Copia_Imagen->picture(f.Image1(i).picture());
        f.Image1(i).picture(f.Image1(s).picture());
        const std::int16_t t = e.Contenido[i];
        e.Contenido[i] = e.Contenido[s];
        e.Contenido[s] = t;
        f.Image1(s).picture(f.Copia_Imagen->picture());
        if (e.Contenido[i] == e.Correcta[i])
            iniciaDestello(true, i);
        if (e.Contenido[s] == e.Correcta[s])
            iniciaDestello(false, s);

        // Whole slot steps between where the piece lies and its home.
        const auto dc = static_cast<std::int16_t>(e.Columna_de[e.Correcta[i]]) -
                        static_cast<std::int16_t>(e.Columna_de[e.Contenido[i]]);
        const auto dr = static_cast<std::int16_t>(e.Fila_de[e.Correcta[i]]) -
                        static_cast<std::int16_t>(e.Fila_de[e.Contenido[i]]);
        const float dc2 = static_cast<float>(double(dc) * dc);
        const float dr2 = static_cast<float>(double(dr) * dr);
        const auto d = static_cast<std::int16_t>(std::floor(std::sqrt(double(dc2) + double(dr2))));
        f.Label4->caption(f.Distancia->marcado() ? "Distancia " + std::to_string(d) : std::string());

        Grafica_colocacion();
        e.Terminado = e.Colocadas == e.Ultima_pieza + 1;
        e.Seleccionada = NingunaSeleccionada;
    }

    // 4. The right button shows or hides the sample window.
    if (Button == BotonDerecho) {
        e.Muestra_pedida = !e.Muestra_pedida;
        if (e.Muestra_pedida)
            mostrarMuestraElegida();
        else
            Oculta_muestra();
    }
}

} // namespace tes
