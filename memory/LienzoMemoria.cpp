// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/LienzoMemoria.h"

namespace tes {

LienzoMemoria::LienzoMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana,
                             const DisenoLienzo& diseno)
    : ControlMemoria<Lienzo>(std::move(escritorio), ventana)
    , diseno_(diseno)
{
}

// The sheet and its grid are stored as given; they are checked only when dibujoDe reads a cell.
void LienzoMemoria::imagen(const Dibujo& enJuego, std::int16_t columnas, std::int16_t filas)
{
    enJuego_ = enJuego;
    columnas_ = columnas;
    filas_ = filas;
}

void LienzoMemoria::dibuja(const Escena& escena)
{
    // Only the last scene is kept; the counter lets tests see how many times the canvas was drawn.
    escena_ = escena;
    ++dibujos_;
}

Dibujo LienzoMemoria::dibujoDe(std::int16_t k) const
{
    // An index outside the scene, an empty sheet or a grid below one by one all give an empty
    // picture.
    if (k < 0 || static_cast<std::size_t>(k) >= escena_.Image1.size() || enJuego_.vacio() || columnas_ < 1 ||
        filas_ < 1)
        return {};
    const int celda = escena_.Image1[static_cast<std::size_t>(k)].celda;
    // A grid of 4 columns by 2 rows accepts cells 0 to 7; any other cell gives an empty picture.
    if (celda < 0 || celda >= columnas_ * filas_)
        return {};
    return enJuego_.vista(rectCelda(enJuego_.ancho(), enJuego_.alto(), columnas_, filas_, celda));
}

Dibujo LienzoMemoria::caraDe(int cual) const
{
    // at() throws std::out_of_range past the end of Image2; a hidden face, or a face index outside
    // 0 to 3, gives an empty picture.
    const CaraEscena& c = escena_.Image2.at(static_cast<std::size_t>(cual));
    if (!c.visible || c.cara < 0 || c.cara >= 4)
        return {};
    return diseno_.caras[static_cast<std::size_t>(c.cara)];
}

void LienzoMemoria::pulsaDirecto(std::int16_t boton, std::int16_t shift, Punto punto)
{
    // The press is recorded before any handler runs, so it is kept whether or not a handler is
    // set.
    pulsaciones_.push_back({boton, shift, punto});
    if (alPulsar_) {
        auto manejador = alPulsar_;  // the handler may destroy this canvas
        manejador(boton, shift, punto);
    }
}

} // namespace tes
