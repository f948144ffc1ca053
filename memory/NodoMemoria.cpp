// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/NodoMemoria.h"

#include "memory/ContenedorMemoria.h"

namespace tes {

NodoMemoria::NodoMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre)
    : escritorio_(std::move(escritorio))
    , padre_(padre)
{
    if (padre_)
        padre_->hijos_.push_back(this);
}

NodoMemoria::~NodoMemoria()
{
    if (padre_)
        Escritorio::quita(padre_->hijos_, this);
}

} // namespace tes
