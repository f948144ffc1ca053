// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <functional>
#include <memory>

namespace tes {

/// The sample window: the whole picture, uncut, in a window of its own.
/// Its two handlers are given by the main window, which owns the behaviour.
class Formulario_Muestra
{
public:
    Formulario_Muestra(Pantalla& pantalla, std::function<void()> Form_QueryUnload,
                       std::function<void()> Image1_Click);

    Ventana& ventana() { return *ventana_; }
    Imagen& Image1() { return *Image1_; }

    /// Whether it has been shown since it was created: its first place on
    /// the screen is chosen then; after that only the player moves it, save
    /// that growing across a screen edge brings it back onto the screen.
    bool colocada() const { return colocada_; }
    void colocada(bool v) { colocada_ = v; }

    /// Alive as long as this window: lets work posted for later tell whether
    /// the window it was posted for still exists.
    std::weak_ptr<const int> testigo() const { return testigo_; }

private:
    std::unique_ptr<Ventana> ventana_;
    std::unique_ptr<Imagen> Image1_;
    bool colocada_ = false;
    std::shared_ptr<const int> testigo_ = std::make_shared<const int>(0);
};

} // namespace tes
