// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/principal/ArregloControles.h"
#include "app/plataforma/Plataforma.h"
#include "engine/Escena.h"

#include <array>
#include <memory>

namespace tes {

/// The main window's design: the window, its controls, menus and timers,
/// with their design-time settings. Behaviour lives in Teselario.
struct FormTeselario
{
    explicit FormTeselario(Plataforma& plataforma);

    std::unique_ptr<Ventana> ventana;

    std::unique_ptr<Contenedor> Picture1;  // the board
    ArregloControles<Imagen> Image1;       // piece of each slot
    std::unique_ptr<Forma> Shape1;         // frame of the held piece
    ArregloControles<Forma> Shape2;        // misplacement markers
    std::array<std::unique_ptr<Forma>, 2> Shape3;
    std::array<std::unique_ptr<Imagen>, 6> Image2;  // 0..3 faces, 4..5 flashes
    std::unique_ptr<Imagen> Copia_Imagen;
    /// The keyboard's focus frame, two lines side by side so that it shows
    /// on any picture: [0] dark outside, [1] light inside.
    std::array<std::unique_ptr<Forma>, 2> Marco_teclado;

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
