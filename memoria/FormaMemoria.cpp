// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria/FormaMemoria.h"

namespace tes {

FormaMemoria::FormaMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre, const EstiloForma& estilo)
    : ControlMemoria<Forma>(std::move(escritorio), padre)
    , estilo_(estilo)
{
}

// The copy's constructor registers it with the same parent, so it becomes the frontmost sibling;
// copiaLugarA gives it the same place, though hidden.
std::unique_ptr<Forma> FormaMemoria::clona() const
{
    auto copia = std::make_unique<FormaMemoria>(escritorio_, padre_, estilo_);
    copiaLugarA(*copia);
    return copia;
}

} // namespace tes
