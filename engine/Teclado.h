// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tes {

/// The keys the board answers to, as the platform hands them over. Keys
/// held with Ctrl, Alt or the system key arrive as Otra: they belong to the
/// menus and the window system.
enum class Tecla : std::int16_t {
    Otra,
    Izquierda,
    Derecha,
    Arriba,
    Abajo,
    Espacio,
    Intro,
    Menu,  // the context-menu key
    M,
};

/// What a key does on the board.
enum class AccionTecla {
    Nada,
    MostrarMarco,     // the focus frame appears where the focus is
    MoverFoco,        // the focus frame moves to another slot
    PulsarIzquierdo,  // a left press on the focused slot
    PulsarDerecho,    // a right press on the focused slot
};

struct RespuestaTecla
{
    AccionTecla accion = AccionTecla::Nada;
    /// The focused slot after the key.
    std::int16_t foco = 0;
    /// Whether the focus frame is shown after the key.
    bool marcoVisible = false;
};

/// A key on a board of `columnas` x `filas` slots, focus on slot `foco`
/// (row by row). The frame stays hidden until a key is used: while it is
/// hidden, an arrow, Space or Enter only shows it where the focus is, so no
/// key ever acts on a slot the player cannot see. Arrows stop at the edges.
/// The sample-window key acts whether or not the frame is shown. A focus
/// outside the board (a smaller level started) comes back to its last slot.
RespuestaTecla interpretaTecla(Tecla tecla, std::int16_t foco, bool marcoVisible, std::int16_t columnas,
                               std::int16_t filas);

/// What a screen reader says of a slot: "Fila 2, columna 3, en su sitio" or
/// "… fuera de su sitio" (1-based row and column).
std::string nombreCasilla(std::int16_t casilla, std::int16_t columnas, bool enCasa);

} // namespace tes
