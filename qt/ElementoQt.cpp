// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ElementoQt.h"

namespace tes {

// Keeps each item registered with its shared scene from construction to destruction, and asks the
// scene to repaint only the area a change of rectangle or visibility touches.
ElementoQt::ElementoQt(std::shared_ptr<EscenaQt> escena)
    : escena_(std::move(escena))
{
    escena_->agrega(this);
}

ElementoQt::~ElementoQt()
{
    escena_->quita(this);
}

void ElementoQt::rectPixeles(const QRect& r)
{
    if (r == rect_)
        return;
    // The area is invalidated before and after the change, so both where the item was and where it
    // now is get repainted.
    invalida();
    rect_ = r;
    invalida();
}

void ElementoQt::visibleQt(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    // Invalidates whether it is shown or hidden: hiding also needs its area repainted.
    escena_->invalida(areaPintada());
}

void ElementoQt::invalida() const
{
    if (visible_)
        escena_->invalida(areaPintada());
}

} // namespace tes
