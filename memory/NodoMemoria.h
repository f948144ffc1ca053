// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/ComoMemoria.h"
#include "memory/Escritorio.h"

#include <memory>

namespace tes {

class VentanaMemoria;

/// What every in-memory control has: a place among its window's controls
/// (the order they were made in), a position and size kept in whole
/// pixels, visibility.
/// A node registers itself on top of its window's controls when it is made
/// and leaves the list when it is destroyed.
class NodoMemoria
{
public:
    NodoMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana);
    virtual ~NodoMemoria();
    NodoMemoria(const NodoMemoria&) = delete;
    NodoMemoria& operator=(const NodoMemoria&) = delete;

    /// Place and size in whole pixels, as the toolkit keeps them.
    virtual RectPixeles rectPx() const { return rect_; }
    bool visiblePropio() const { return visible_; }

    /// The window this control lies in; null once that is destroyed.
    VentanaMemoria* ventana() const { return ventana_; }

    const Escritorio& escritorio() const { return *escritorio_; }

protected:
    std::shared_ptr<Escritorio> escritorio_;
    RectPixeles rect_;
    bool visible_ = true;

private:
    friend class VentanaMemoria;
    VentanaMemoria* ventana_ = nullptr;
};

/// Implements the Control interface of Interfaz over a NodoMemoria.
template <class Interfaz>
class ControlMemoria : public Interfaz, public NodoMemoria
{
public:
    using NodoMemoria::NodoMemoria;

    Recuadro rect() const override { return escritorio_->aTwips(rectPx()); }
    void coloca(const Recuadro& r) override { rect_ = escritorio_->aPixeles(r); }

    bool visible() const override { return visible_; }
    void visible(bool v) override { visible_ = v; }
};

} // namespace tes
