// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out the window, the board and the labels.
#include "window/Teselario.h"

#include "engine/Diseno.h"

namespace tes {

void Teselario::Crea_patron()
{
    FormTeselario& f = form_;
    Ventana& v = *f.ventana;
    Lienzo& tablero = *f.Picture1;
    EstadoJuego& e = estado_;

    tablero.arriba(0);
    tablero.izquierda(0);

    // The window first; the board is laid out in the size it really took.
    const bool horizontal = e.Orientacion == Orientacion::Horizontal;
    const Tamano tamano =
        tamanoVentanaPrincipal(plataforma_.anchoPantalla(), plataforma_.altoPantalla(), horizontal);
    v.dimensiona(tamano);
    const DisenoTablero d =
        disenaTablero({v.ancho(), v.alto()}, horizontal, e.Nivel, f.Label2->ancho(), plataforma_.twipsPorPixel());
    diseno_ = d;
    tablero.ancho(d.tablero.ancho);
    tablero.alto(d.tablero.alto);
    Etiqueta* etiquetas[] = {f.Label1.get(), f.Label2.get(), f.Label3.get(), f.Label4.get()};
    for (int i = 0; i < 4; ++i) {
        etiquetas[i]->izquierda(d.etiquetas[i].izquierda);
        etiquetas[i]->arriba(d.etiquetas[i].arriba);
    }

    const Rejilla rejilla = rejillaDe(e.Nivel, e.Orientacion);
    PictureClip1_.Cols(rejilla.Columnas);
    PictureClip1_.Rows(rejilla.Filas);

    e.Regalo_posible = e.Nivel == 2;

    // The flashes stop (interfazDeNuevaPartida); a face on the screen
    // stays as it is.
    f.Timer2->habilitado(false);
    f.Timer3->habilitado(false);
}

} // namespace tes
