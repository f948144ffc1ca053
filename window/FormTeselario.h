// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Lienzo.h"
#include "platform/Plataforma.h"

#include <array>
#include <memory>

namespace tes {

/// The main window's design: the window, the board, labels, menus and
/// timers, with their design-time settings. Behaviour lives in Teselario.
struct FormTeselario
{
    explicit FormTeselario(Plataforma& plataforma);

    std::unique_ptr<Ventana> ventana;

    /// The board: it draws the scene's pieces (Image1), markers (Shape2),
    /// held-piece frame (Shape1), flashes (Image2(4), Image2(5)) and the
    /// keyboard's focus frame (Marco_teclado), as its design says.
    std::unique_ptr<Lienzo> Picture1;

    std::unique_ptr<Etiqueta> Label1;  // remaining count
    std::unique_ptr<Etiqueta> Label2;  // "Tiempo"
    std::unique_ptr<Etiqueta> Label3;  // elapsed time
    std::unique_ptr<Etiqueta> Label4;  // distance read-out

    std::unique_ptr<Temporizador> Timer1;  // game clock
    std::unique_ptr<Temporizador> Timer2;  // first flash
    std::unique_ptr<Temporizador> Timer3;  // second flash

    // Menus, in display order.
    ElementoMenu* Opciones = nullptr;
    ElementoMenu* Carga_gráfico = nullptr;
    ElementoMenu* Dificultad = nullptr;
    std::array<ElementoMenu*, 3> N_piezas{};
    ElementoMenu* Comenzar = nullptr;
    ElementoMenu* Menu_musica = nullptr;
    ElementoMenu* Ayuda = nullptr;
    ElementoMenu* Muestra = nullptr;
    ElementoMenu* pequeña = nullptr;
    ElementoMenu* Grande = nullptr;
    ElementoMenu* Mal_colocados = nullptr;
    ElementoMenu* Distancia = nullptr;
    ElementoMenu* Acerca = nullptr;
};

} // namespace tes
