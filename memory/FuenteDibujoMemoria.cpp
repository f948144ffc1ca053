// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/FuenteDibujoMemoria.h"

namespace tes {

std::uint32_t etiquetaDe(const Dibujo& d)
{
    // An empty picture or any source other than FuenteDibujoMemoria gives 0.
    auto* f = dynamic_cast<const FuenteDibujoMemoria*>(d.fuente().get());
    return f ? f->etiqueta() : 0;
}

} // namespace tes
