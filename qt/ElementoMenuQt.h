// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <string>

namespace tes {

/// A menu entry: a QAction in the menu bar or in its parent's menu. It
/// becomes a submenu when the first item is created under it.
class ElementoMenuQt final : public ElementoMenu
{
public:
    /// `dueno` owns the submenu if one is made.
    ElementoMenuQt(QAction* accion, const std::string& caption, QWidget* dueno);
    ~ElementoMenuQt() override;
    ElementoMenuQt(const ElementoMenuQt&) = delete;
    ElementoMenuQt& operator=(const ElementoMenuQt&) = delete;

    EstadoMenu estado() const override { return {marcado_, accion_ && accion_->isEnabled()}; }
    void estado(const EstadoMenu& e) override;
    void alClic(std::function<void()> manejador) override { alClic_ = std::move(manejador); }

    /// The menu that holds this entry's items, made on first use.
    QMenu* submenu();
    QAction* accion() const { return accion_; }

private:
    void activado();

    QPointer<QAction> accion_;
    QPointer<QMenu> submenu_;
    QPointer<QWidget> dueno_;
    std::string caption_;
    bool marcado_ = false;
    std::function<void()> alClic_;
};

} // namespace tes
