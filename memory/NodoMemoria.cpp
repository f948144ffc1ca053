// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/NodoMemoria.h"

#include "memory/VentanaMemoria.h"

namespace tes {

NodoMemoria::NodoMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana)
    : escritorio_(std::move(escritorio))
    , ventana_(&ventana)
{
    // The node joins the end of its window's controls, so the list keeps creation order.
    ventana_->controles_.push_back(this);
}

NodoMemoria::~NodoMemoria()
{
    // ventana_ is null once the window is gone.
    if (ventana_)
        Escritorio::quita(ventana_->controles_, this);
}

} // namespace tes
