// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ElementoMenuQt.h"

#include "qt/Manejadores.h"
#include "qt/UnidadesQt.h"

namespace tes {

ElementoMenuQt::ElementoMenuQt(QAction* accion, const std::string& caption, QWidget* dueno)
    : accion_(accion)
    , dueno_(dueno)
    , caption_(caption)
{
    QObject::connect(accion, &QAction::triggered, accion, [this] { activado(); });
}

ElementoMenuQt::~ElementoMenuQt()
{
    if (accion_)
        QObject::disconnect(accion_, &QAction::triggered, nullptr, nullptr);
}

void ElementoMenuQt::marcado(bool v)
{
    marcado_ = v;
    if (!accion_)
        return;
    // Checkable only while checked: an unchecked item shows no empty box,
    // and the check mark changes only when the program says so.
    accion_->setCheckable(v);
    accion_->setChecked(v);
}

bool ElementoMenuQt::habilitado() const
{
    return accion_ && accion_->isEnabled();
}

void ElementoMenuQt::habilitado(bool v)
{
    if (accion_)
        accion_->setEnabled(v);
}

QMenu* ElementoMenuQt::submenu()
{
    if (!submenu_ && accion_) {
        submenu_ = new QMenu(aQString(caption_), dueno_);
        accion_->setMenu(submenu_.data());
    }
    return submenu_;
}

void ElementoMenuQt::activado()
{
    // Undo Qt's own toggling of a checkable item.
    if (accion_ && accion_->isCheckable())
        accion_->setChecked(marcado_);
    if (alClic_) {
        auto manejador = alClic_;
        protege(manejador);
    }
}

} // namespace tes
