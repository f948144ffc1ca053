// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/ComoMemoria.h"
#include "memory/Escritorio.h"

#include <memory>

namespace tes {

class ContenedorMemoria;

/// What every in-memory control has: a place among its container's
/// children (the order they were made in), a position and size kept in
/// whole pixels, visibility.
/// A node registers itself on top of its container's children when it is
/// made and leaves the list when it is destroyed.
class NodoMemoria
{
public:
    NodoMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre);
    virtual ~NodoMemoria();
    NodoMemoria(const NodoMemoria&) = delete;
    NodoMemoria& operator=(const NodoMemoria&) = delete;

    /// Place and size in whole pixels, as the toolkit keeps them.
    virtual RectPixeles rectPx() const { return rect_; }
    virtual bool visiblePropio() const { return visible_; }

    /// The container this control lies in; null once that is destroyed.
    ContenedorMemoria* padre() const { return padre_; }

    /// Expires when this control is destroyed (a handler may destroy it).
    std::weak_ptr<const int> testigo() const { return testigo_; }

    const Escritorio& escritorio() const { return *escritorio_; }

protected:
    virtual void fijaRect(const RectPixeles& r) { rect_ = r; }
    virtual void fijaVisible(bool v) { visible_ = v; }

    std::shared_ptr<Escritorio> escritorio_;
    ContenedorMemoria* padre_ = nullptr;
    RectPixeles rect_;
    bool visible_ = true;

private:
    friend class ContenedorMemoria;
    std::shared_ptr<const int> testigo_ = std::make_shared<const int>(0);
};

/// Implements the Control interface of Interfaz over a NodoMemoria.
template <class Interfaz>
class ControlMemoria : public Interfaz, public NodoMemoria
{
public:
    using NodoMemoria::NodoMemoria;

    Recuadro rect() const override { return escritorio_->aTwips(rectPx()); }
    void coloca(const Recuadro& r) override { fijaRect(escritorio_->aPixeles(r)); }

    bool visible() const override { return visiblePropio(); }
    void visible(bool v) override { fijaVisible(v); }
};

} // namespace tes
