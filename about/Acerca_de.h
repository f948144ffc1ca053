// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <memory>
#include <vector>

namespace tes {

/// The About box: title, version, credits and two pictures on dark blue.
class Acerca_de
{
public:
    explicit Acerca_de(Pantalla& pantalla);

    Ventana& ventana() { return *ventana_; }
    /// Its labels in design order Label1..Label7 (Label1 = credit line).
    Etiqueta& etiqueta(int n) { return *etiquetas_.at(n - 1); }

private:
    std::unique_ptr<Ventana> ventana_;
    std::unique_ptr<Imagen> Image1_;
    std::unique_ptr<Imagen> Image2_;
    std::vector<std::unique_ptr<Etiqueta>> etiquetas_;
};

} // namespace tes
