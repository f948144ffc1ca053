// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/ComoMemoria.h"
#include "platform/Controles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tes {

/// A menu entry kept in memory: an item (caption, check mark, enabled,
/// click handler, sub-items) or a separator line.
class ElementoMenuMemoria final : public ElementoMenu
{
public:
    ElementoMenuMemoria(std::string caption, bool separador, ElementoMenuMemoria* padre);

    EstadoMenu estado() const override { return estado_; }
    void estado(const EstadoMenu& e) override { estado_ = e; }
    std::string caption() const { return caption_; }
    void alClic(std::function<void()> manejador) override { alClic_ = std::move(manejador); }

    bool esSeparador() const { return separador_; }
    ElementoMenuMemoria* padre() const { return padre_; }
    const std::vector<std::unique_ptr<ElementoMenuMemoria>>& hijos() const { return hijos_; }
    ElementoMenuMemoria& agrega(std::string caption, bool separador);

    /// Enabled, and so are all the menus above it.
    bool alcanzable() const;
    /// Runs the click handler as a user's choice would, if the item can be
    /// reached; returns whether a handler ran. No check of modal windows.
    bool clic();

private:
    std::string caption_;
    bool separador_ = false;
    EstadoMenu estado_;
    std::function<void()> alClic_;
    ElementoMenuMemoria* padre_ = nullptr;
    std::vector<std::unique_ptr<ElementoMenuMemoria>> hijos_;
};

template <> struct EnMemoria<ElementoMenu> { using Tipo = ElementoMenuMemoria; };

} // namespace tes
