// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ElementoMenuMemoria.h"

namespace tes {

ElementoMenuMemoria::ElementoMenuMemoria(std::string caption, bool separador, ElementoMenuMemoria* padre)
    : caption_(std::move(caption))
    , separador_(separador)
    , padre_(padre)
{
}

ElementoMenuMemoria& ElementoMenuMemoria::agrega(std::string caption, bool separador)
{
    hijos_.push_back(std::make_unique<ElementoMenuMemoria>(std::move(caption), separador, this));
    return *hijos_.back();
}

bool ElementoMenuMemoria::alcanzable() const
{
    // Walks from this item up through every parent: a disabled or separator entry at any level
    // blocks it, such as an enabled item inside a disabled submenu.
    for (const ElementoMenuMemoria* e = this; e; e = e->padre_)
        if (!e->estado_.habilitado || e->separador_)
            return false;
    return true;
}

bool ElementoMenuMemoria::clic()
{
    // Nothing runs, and false is returned, when the item cannot be reached or has no handler.
    if (!alcanzable() || !alClic_)
        return false;
    const auto manejador = alClic_;  // it may replace itself or destroy the menu
    manejador();
    return true;
}

} // namespace tes
