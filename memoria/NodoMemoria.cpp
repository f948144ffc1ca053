// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria/NodoMemoria.h"

#include "memoria/ContenedorMemoria.h"

namespace tes {

NodoMemoria::NodoMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre)
    : escritorio_(std::move(escritorio))
    , padre_(padre)
{
    // A new node joins the back of its parent's list, the frontmost place for hit-testing.
    if (padre_)
        padre_->hijos_.push_back(this);
}

NodoMemoria::~NodoMemoria()
{
    if (padre_)
        Escritorio::quita(padre_->hijos_, this);
}

void NodoMemoria::alFrenteNodo()
{
    if (!padre_)
        return;
    // Removing and appending again moves it last, in front of every sibling.
    Escritorio::quita(padre_->hijos_, this);
    padre_->hijos_.push_back(this);
}

void NodoMemoria::copiaLugarA(NodoMemoria& copia) const
{
    copia.x_ = x_;
    copia.y_ = y_;
    copia.ancho_ = ancho_;
    copia.alto_ = alto_;
    // A copy keeps place and size but always starts hidden.
    copia.visible_ = false;
}

} // namespace tes
