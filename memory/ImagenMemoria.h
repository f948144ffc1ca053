// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/NodoMemoria.h"

namespace tes {

/// An image control kept in memory: picture, stretching and the
/// click handler, all readable by tests.
class ImagenMemoria final : public ControlMemoria<Imagen>
{
public:
    ImagenMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana, AjusteImagen ajuste);

    Dibujo picture() const override { return picture_; }
    void picture(const Dibujo& d) override { picture_ = d; }
    bool estirar() const { return estirar_; }
    void alClic(std::function<void()> manejador) override { alClic_ = std::move(manejador); }

    /// Whether a press on it stops here (else it passes to what lies below).
    bool tieneManejador() const { return static_cast<bool>(alClic_); }

    /// A button (any) pressed and released on this image: the click
    /// handler. No hit-testing and no check of visibility or modal windows.
    void pulsaDirecto();

private:
    Dibujo picture_;
    const bool estirar_;
    std::function<void()> alClic_;
};

template <> struct EnMemoria<Imagen> { using Tipo = ImagenMemoria; };

} // namespace tes
