// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out the window, the board, the labels and the piece images.
#include "app/Teselario.h"

#include <cmath>

namespace tes {

namespace {

struct Divisores
{
    // The image divisors are a little larger than the pitch divisors, so each piece image is
    // narrower than its slot: a 9600-twip board at level 0, landscape, gives a 2400 pitch and
    // floor(9600 / 4.2) = 2285 for the image.
    double imagenAncho, imagenAlto;  // piece image: a little smaller than the slot
    double columnas, filas;          // slot pitch
    // Index of the last piece, columns × rows − 1: 4 × 3 − 1 = 11, 8 × 6 − 1 = 47, 16 × 12 − 1 =
    // 191.
    std::int16_t ultima;
};

// Literal constants of the layout, by level and orientation.
Divisores divisores(std::uint8_t nivel, bool horizontal)
{
    // Only levels 0 and 1 are matched; any other level takes the 191-piece layout.
    switch (nivel) {
    case 0: return horizontal ? Divisores{4.2, 3.2, 4, 3, 11} : Divisores{3.2, 4.2, 3, 4, 11};
    case 1: return horizontal ? Divisores{8.2, 6.2, 8, 6, 47} : Divisores{6.2, 8.2, 6, 8, 47};
    default: return horizontal ? Divisores{16.5, 12.4, 16, 12, 191} : Divisores{12.4, 16.5, 12, 16, 191};
    }
}

Twips tw(double v)
{
    return static_cast<Twips>(v);
}

} // namespace

void Teselario::Crea_patron()
{
    FormTeselario& f = form_;
    Ventana& v = *f.ventana;
    Contenedor& tablero = *f.Picture1;
    EstadoJuego& e = estado_;

    // 1.
    tablero.arriba(0);
    tablero.izquierda(0);

    // 2. Last game's members go.
    for (std::int16_t k = e.Piezas_creadas; k >= 1; --k) {
        f.Image1.quita(k);
        f.Shape2.quita(k);
    }

    const double SW = plataforma_.anchoPantalla();
    const double SH = plataforma_.altoPantalla();

    // 3. Landscape: labels in a row under the board.
    if (e.Orientacion == "Horizontal") {
        v.ancho(tw(SW / 1.2));
        v.alto(tw(SH / 1.05));
        tablero.ancho(tw(v.ancho() / 1.01));
        tablero.alto(tw(v.alto() / 1.2));
        f.Label1->izquierda(tw(tablero.ancho() / 10.0));
        f.Label2->izquierda(tw(tablero.ancho() / 3.0));
        // Label3 starts where Label2 ends, so it depends on Label2's current width.
        f.Label3->izquierda(tw(double(tablero.ancho()) / 3.0 + f.Label2->ancho()));
        f.Label4->izquierda(tw(tablero.ancho() / 1.5));
        // The labels sit a quarter of the way into the strip under the board: window 12000 high,
        // board 10000 gives 2000 / 4 + 10000 = 10500.
        f.Label1->arriba(tw((double(v.alto()) - tablero.alto()) / 4.0 + tablero.alto()));
        f.Label2->arriba(f.Label1->arriba());
        f.Label3->arriba(f.Label1->arriba());
        f.Label4->arriba(f.Label1->arriba());
    }
    // 4. Portrait: labels in a column right of the board.
    if (e.Orientacion == "Vertical") {
        v.ancho(tw(SW / 1.6));
        v.alto(tw(SH / 1.05));
        tablero.ancho(tw(v.ancho() / 1.2));
        tablero.alto(tw(v.alto() / 1.08));
        f.Label1->izquierda(tw((double(v.ancho()) - tablero.ancho()) / 5.0 + tablero.ancho()));
        f.Label2->izquierda(f.Label1->izquierda());
        f.Label3->izquierda(tw(double(f.Label2->ancho()) + f.Label2->izquierda()));
        f.Label4->izquierda(f.Label1->izquierda());
        f.Label1->arriba(tw(tablero.alto() / 10.0));
        f.Label2->arriba(tw(tablero.alto() / 3.0));
        f.Label3->arriba(f.Label2->arriba());
        f.Label4->arriba(tw(tablero.alto() / 1.5));
    }

    // 5.
    PictureClip1_.Cols(e.Columnas);
    PictureClip1_.Rows(e.Filas);

    // 6. Any orientation other than "Horizontal" takes the portrait divisors.
    const Divisores d = divisores(e.Nivel, e.Orientacion == "Horizontal");
    // Only level 2 allows a gift.
    e.Regalo_posible = e.Nivel == 2;
    e.Ultima_pieza = d.ultima;
    Imagen& modelo = f.Image1(0);
    const double BW = tablero.ancho();
    // At level 0 the image size is floored before conversion, giving whole twips.
    if (e.Nivel == 0)
        modelo.ancho(tw(std::floor(BW / d.imagenAncho)));
    else
        modelo.ancho(tw(BW / d.imagenAncho));
    e.Ancho_pieza = static_cast<std::int16_t>(std::floor(BW / d.columnas));
    const double BH = tablero.alto();
    if (e.Nivel == 0)
        modelo.alto(tw(std::floor(BH / d.imagenAlto)));
    else
        modelo.alto(tw(BH / d.imagenAlto));
    e.Alto_pieza = static_cast<std::int16_t>(std::floor(BH / d.filas));

    // 7. New members, copies of member 0 as it is now.
    e.Piezas_creadas = e.Ultima_pieza;
    for (std::int16_t k = 1; k <= e.Ultima_pieza; ++k) {
        f.Image1.crea(k);
        // Each new member is connected right after it is created, before any game uses it.
        conectaPieza(k);
        Forma& marca = f.Shape2.crea(k);
        marca.visible(false);
        marca.ancho(modelo.ancho());
        marca.alto(modelo.alto());
    }

    // 8.
    f.Shape2(0).ancho(modelo.ancho());
    f.Shape2(0).alto(modelo.alto());
    // Image2 members 4 and 5 follow the piece size.
    f.Image2[4]->ancho(modelo.ancho());
    f.Image2[4]->alto(modelo.alto());
    f.Image2[5]->ancho(modelo.ancho());
    f.Image2[5]->alto(modelo.alto());

    // 9.
    f.Timer2->habilitado(false);
    f.Timer3->habilitado(false);

    // 10.
    f.Shape1->ancho(modelo.ancho());
    f.Shape1->alto(modelo.alto());
}

} // namespace tes
