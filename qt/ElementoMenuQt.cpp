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

void ElementoMenuQt::estado(const EstadoMenu& e)
{
    marcado_ = e.marcado;
    if (!accion_)
        return;
    // Checkable only while checked: an unchecked item shows no empty box,
    // and the check mark changes only when the program says so.
    accion_->setCheckable(e.marcado);
    accion_->setChecked(e.marcado);
    accion_->setEnabled(e.habilitado);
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
