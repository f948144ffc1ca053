// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria/FormaMemoria.h"

namespace tes {

FormaMemoria::FormaMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre, const EstiloForma& estilo)
    : ControlMemoria<Forma>(std::move(escritorio), padre)
    , estilo_(estilo)
{
}

std::unique_ptr<Forma> FormaMemoria::clona() const
{
    auto copia = std::make_unique<FormaMemoria>(escritorio_, padre_, estilo_);
    copia->x_ = x_;
    copia->y_ = y_;
    copia->ancho_ = ancho_;
    copia->alto_ = alto_;
    copia->visible_ = false;
    return copia;
}

} // namespace tes
