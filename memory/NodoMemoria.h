// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

    virtual int xPx() const { return x_; }
    virtual int yPx() const { return y_; }
    virtual int anchoPx() const { return ancho_; }
    virtual int altoPx() const { return alto_; }
    virtual bool visiblePropio() const { return visible_; }

    /// The container this control lies in; null once that is destroyed.
    ContenedorMemoria* padre() const { return padre_; }

    /// Expires when this control is destroyed (a handler may destroy it).
    std::weak_ptr<const int> testigo() const { return testigo_; }

    const Escritorio& escritorio() const { return *escritorio_; }

protected:
    virtual void fijaX(int px) { x_ = px; }
    virtual void fijaY(int px) { y_ = px; }
    virtual void fijaAncho(int px) { ancho_ = px; }
    virtual void fijaAlto(int px) { alto_ = px; }
    virtual void fijaVisible(bool v) { visible_ = v; }

    std::shared_ptr<Escritorio> escritorio_;
    ContenedorMemoria* padre_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    int ancho_ = 0;
    int alto_ = 0;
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

    Twips izquierda() const override { return escritorio_->aTwips(xPx()); }
    Twips arriba() const override { return escritorio_->aTwips(yPx()); }
    Twips ancho() const override { return escritorio_->aTwips(anchoPx()); }
    Twips alto() const override { return escritorio_->aTwips(altoPx()); }
    void izquierda(Twips v) override { fijaX(escritorio_->aPixeles(v)); }
    void arriba(Twips v) override { fijaY(escritorio_->aPixeles(v)); }
    void ancho(Twips v) override { fijaAncho(escritorio_->tamanoPx(v)); }
    void alto(Twips v) override { fijaAlto(escritorio_->tamanoPx(v)); }

    bool visible() const override { return visiblePropio(); }
    void visible(bool v) override { fijaVisible(v); }
};

} // namespace tes
