// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"
#include "engine/Generador.h"

#include <functional>
#include <memory>

namespace tes {

/// The splash window: the built-in picture for 3000 ms or until a mouse
/// button is pressed on it; then it hands over to the main window.
class Presentacion
{
public:
    /// alTerminar runs once, when the splash ends (timer or press).
    Presentacion(Pantalla& pantalla, Eventos& eventos, Generador& generador, std::function<void()> alTerminar);

    /// The load step: seed, size, picture, centre; then the window shows.
    void Form_Load();

    Ventana& ventana() { return *ventana_; }
    Imagen& Image1() { return *Image1_; }
    Temporizador& Timer1() { return *Timer1_; }

private:
    void termina();

    Pantalla& pantalla_;
    Eventos& eventos_;
    Generador& generador_;
    std::function<void()> alTerminar_;
    std::unique_ptr<Ventana> ventana_;
    std::unique_ptr<Imagen> Image1_;
    std::unique_ptr<Temporizador> Timer1_;
    bool terminada_ = false;
};

} // namespace tes
