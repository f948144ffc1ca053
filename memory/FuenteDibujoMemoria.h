// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dibujo.h"

#include <cstdint>

namespace tes {

/// A picture without pixels: a size and a colour tag (0xRRGGBB) that lets
/// tests tell pictures apart, and that survives a save and load.
class FuenteDibujoMemoria final : public FuenteDibujo
{
public:
    FuenteDibujoMemoria(int ancho, int alto, std::uint32_t etiqueta = 0)
        : ancho_(ancho), alto_(alto), etiqueta_(etiqueta & 0xFFFFFFu)
    {
    }

    int ancho() const override { return ancho_; }
    int alto() const override { return alto_; }
    std::uint32_t etiqueta() const { return etiqueta_; }

private:
    int ancho_;
    int alto_;
    std::uint32_t etiqueta_;
};

/// A Dibujo over a new in-memory picture.
inline Dibujo dibujoMemoria(int ancho, int alto, std::uint32_t etiqueta = 0)
{
    return Dibujo(std::make_shared<const FuenteDibujoMemoria>(ancho, alto, etiqueta));
}

/// The tag of the picture behind d (0 for an empty picture or another kind).
std::uint32_t etiquetaDe(const Dibujo& d);

} // namespace tes
