// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out the window, the board, the labels and the piece images.
#include "app/principal/Teselario.h"

#include "engine/Diseno.h"

namespace tes {

void Teselario::Crea_patron()
{
    FormTeselario& f = form_;
    Ventana& v = *f.ventana;
    Contenedor& tablero = *f.Picture1;
    EstadoJuego& e = estado_;

    tablero.arriba(0);
    tablero.izquierda(0);

    // Last game's members go.
    for (std::int16_t k = e.Piezas_creadas; k >= 1; --k) {
        f.Image1.quita(k);
        f.Shape2.quita(k);
    }

    // The window first; the board is laid out in the size it really took.
    const bool horizontal = e.Orientacion == Orientacion::Horizontal;
    const Tamano tamano =
        tamanoVentanaPrincipal(plataforma_.anchoPantalla(), plataforma_.altoPantalla(), horizontal);
    v.ancho(tamano.ancho);
    v.alto(tamano.alto);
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
    const std::int16_t ultima = ultimaPiezaDeNivel(e.Nivel);
    Imagen& modelo = f.Image1(0);
    modelo.ancho(d.pieza.ancho);
    modelo.alto(d.pieza.alto);

    // New members, copies of member 0 as it is now.
    e.Piezas_creadas = ultima;
    for (std::int16_t k = 1; k <= ultima; ++k) {
        f.Image1.crea(k);
        conectaPieza(k);
        Forma& marca = f.Shape2.crea(k);
        marca.visible(false);
        marca.ancho(modelo.ancho());
        marca.alto(modelo.alto());
    }

    // The marker, the flashes and the held-piece frame take a piece's size.
    f.Shape2(0).ancho(modelo.ancho());
    f.Shape2(0).alto(modelo.alto());
    f.Image2[4]->ancho(modelo.ancho());
    f.Image2[4]->alto(modelo.alto());
    f.Image2[5]->ancho(modelo.ancho());
    f.Image2[5]->alto(modelo.alto());

    // The flashes stop (interfazDeNuevaPartida); a face on the screen
    // stays as it is.
    f.Timer2->habilitado(false);
    f.Timer3->habilitado(false);

    f.Shape1->ancho(modelo.ancho());
    f.Shape1->alto(modelo.alto());
}

} // namespace tes
