// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controles.h"
#include "Dibujo.h"
#include "engine/Escena.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tes {

/// How a board's parts look; fixed when the canvas is made.
struct DisenoLienzo
{
    Color fondo;
    EstiloForma Shape1;                         // frame of the held piece
    EstiloForma Shape2;                         // misplacement marker
    std::array<EstiloForma, 2> Marco_teclado;   // dark outside, light inside
    std::array<Dibujo, 4> caras;                // the faces a flash shows, Image2(0..3)
};

/// Handler of a mouse button going down on the canvas: button, shift
/// state, and the point in twips from the canvas's top left corner.
using ManejadorLienzo = std::function<void(std::int16_t boton, std::int16_t shift, Punto punto)>;

/// The board: one surface that draws a whole scene (engine/Escena.h) and
/// reports where it is pressed. It knows nothing of slots or rules: the
/// window finds the slot under a press (casillaEn) and hands the canvas
/// the scene that follows.
class Lienzo : public Control
{
public:
    /// The picture in play, cut row by row into columnas x filas cells
    /// (rectCelda): a piece of the scene shows cell `celda` of it. It stays
    /// until another one is given, whatever the scenes drawn meanwhile.
    virtual void imagen(const Dibujo& enJuego, std::int16_t columnas, std::int16_t filas) = 0;

    /// Shows the board's parts of `escena`, back to front: the pieces in
    /// slot order (a later one over an earlier one), the markers, the
    /// held-piece frame, the keyboard's focus frame and the flashes. Only
    /// what changed since the last scene is drawn again. The label texts
    /// are not the canvas's: the window's labels show them.
    virtual void dibuja(const Escena& escena) = 0;

    /// A mouse button pressed anywhere on the canvas, whatever lies there.
    virtual void alPulsar(ManejadorLienzo manejador) = 0;

    /// What a screen reader says of the board; setting it also lets the
    /// canvas hold the keyboard focus, so the reader follows it.
    virtual void nombreAccesible(const std::string& nombre) = 0;
};

} // namespace tes
