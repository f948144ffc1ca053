// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"
#include "qt/CacheEscalado.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

class QPainter;

namespace tes {

class ElementoQt;

/// The lightweight items of one surface (a window's inner area or a picture
/// box) in z-order, back to front. Items and the surface widget may die in
/// any order: both hold the scene, and the scene only points at the widget.
class EscenaQt
{
public:
    explicit EscenaQt(Twips twipsPorPixel);
    EscenaQt(const EscenaQt&) = delete;
    EscenaQt& operator=(const EscenaQt&) = delete;

    Twips twipsPorPixel() const { return tpp_; }

    void widget(QWidget* w) { widget_ = w; }
    QWidget* widget() const { return widget_; }

    /// A new item goes in front of the others.
    void agrega(ElementoQt* e);
    void quita(ElementoQt* e);
    bool contiene(const ElementoQt* e) const;
    const std::vector<ElementoQt*>& elementos() const { return elementos_; }

    /// Marks a rectangle (logical pixels) for repainting.
    void invalida(const QRect& r);
    /// What was invalidated since the last paint.
    const QRegion& pendiente() const { return pendiente_; }

    /// Draws the items that meet `zona`, back to front.
    void pinta(QPainter& p, const QRect& zona);

    /// The topmost visible item under `punto` that takes presses.
    ElementoQt* receptorEn(QPoint punto) const;

    CacheEscalado& cache() { return cache_; }

    /// Starts the scaled copies the visible items will want at their next
    /// paint (CacheEscalado::anticipa). Runs by itself once the event that
    /// changed them is over, while the widget is shown.
    void anticipa();

private:
    Twips tpp_;
    QPointer<QWidget> widget_;
    std::vector<ElementoQt*> elementos_;
    QRegion pendiente_;
    bool anticipoPedido_ = false;
    CacheEscalado cache_;
};

} // namespace tes
