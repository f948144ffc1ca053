// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/EscenaQt.h"
#include "qt/UnidadesQt.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>

class QPainter;

namespace tes {

/// An item drawn by its surface (image or shape): a rectangle in logical
/// pixels, a visibility and a place in the scene's z-order (the order the
/// items were made in). Any change invalidates only the area concerned.
class ElementoQt
{
public:
    explicit ElementoQt(std::shared_ptr<EscenaQt> escena);
    virtual ~ElementoQt();
    ElementoQt(const ElementoQt&) = delete;
    ElementoQt& operator=(const ElementoQt&) = delete;

    const QRect& rectPixeles() const { return rect_; }
    void rectPixeles(const QRect& r);
    bool visibleQt() const { return visible_; }
    void visibleQt(bool v);

    /// The area the item paints (its rectangle, unless it draws beyond it).
    virtual QRect areaPintada() const { return rect_; }
    virtual void pinta(QPainter& p, CacheEscalado& cache) const = 0;
    /// The scaled copy the next paint will ask the cache for, if any, at
    /// device pixel ratio `dpr`.
    virtual std::optional<CacheEscalado::Pedido> copiaQueUsara(double /*dpr*/) const { return std::nullopt; }

    /// Whether a press over the item stops here.
    virtual bool tomaPulsaciones() const { return false; }
    /// Button released over the item that took the press.
    virtual void suelta() {}

protected:
    void invalida() const;
    EscenaQt& escena() const { return *escena_; }
    const std::shared_ptr<EscenaQt>& escenaCompartida() const { return escena_; }
    Twips tpp() const { return escena_->twipsPorPixel(); }

private:
    std::shared_ptr<EscenaQt> escena_;
    QRect rect_;
    bool visible_ = true;
};

/// The place, size and visibility of a control for an item.
template <class Interfaz>
class ControlElemento : public Interfaz, public ElementoQt
{
public:
    using ElementoQt::ElementoQt;

    Recuadro rect() const override
    {
        const QRect& r = rectPixeles();
        return {aTwips(r.x(), tpp()), aTwips(r.y(), tpp()), aTwips(r.width(), tpp()), aTwips(r.height(), tpp())};
    }
    void coloca(const Recuadro& r) override
    {
        rectPixeles(QRect(aPixeles(r.izquierda, tpp()), aPixeles(r.arriba, tpp()), aPixelesTamano(r.ancho, tpp()),
                          aPixelesTamano(r.alto, tpp())));
    }

    bool visible() const override { return visibleQt(); }
    void visible(bool v) override { visibleQt(v); }
};

} // namespace tes
