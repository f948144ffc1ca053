// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memoria/NodoMemoria.h"

namespace tes {

/// An image control kept in memory: picture, stretching, border and the
/// press and click handlers, all readable by tests.
class ImagenMemoria final : public ControlMemoria<Imagen>
{
public:
    ImagenMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre);

    Dibujo picture() const override { return picture_; }
    void picture(const Dibujo& d) override { picture_ = d; }
    bool estirar() const override { return estirar_; }
    void estirar(bool v) override { estirar_ = v; }
    bool borde() const override { return borde_; }
    void borde(bool v) override { borde_ = v; }
    void refresca() override {}
    void alPulsar(ManejadorPulsacion manejador) override { alPulsar_ = std::move(manejador); }
    void alClic(std::function<void()> manejador) override { alClic_ = std::move(manejador); }
    std::unique_ptr<Imagen> clona() const override;

    /// Whether a press on it stops here (else it passes to what lies below).
    bool tieneManejador() const { return alPulsar_ || alClic_; }

    /// A button pressed and released on this image at (x, y), twips inside
    /// it: the press handler, then the click handler (any button).
    /// No hit-testing and no check of visibility or modal windows.
    void pulsaDirecto(std::int16_t boton, std::int16_t shift, Twips x, Twips y);

private:
    Dibujo picture_;
    bool estirar_ = false;
    bool borde_ = false;
    ManejadorPulsacion alPulsar_;
    std::function<void()> alClic_;
};

} // namespace tes
