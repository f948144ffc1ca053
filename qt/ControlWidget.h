// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/UnidadesQt.h"

#include <QPointer>
#include <QWidget>

namespace tes {

/// The place, size and visibility of a control that is a real child widget
/// (labels, the board, lists, buttons). The widget
/// may already be gone with its window; the control then keeps answering
/// harmlessly.
template <class Interfaz>
class ControlWidget : public Interfaz
{
public:
    ControlWidget(QWidget* widget, Twips twipsPorPixel)
        : widget_(widget)
        , tpp_(twipsPorPixel)
    {
    }

    Recuadro rect() const override
    {
        if (!widget_)
            return {};
        return {aTwips(widget_->x(), tpp_), aTwips(widget_->y(), tpp_), aTwips(widget_->width(), tpp_),
                aTwips(widget_->height(), tpp_)};
    }

    /// Moves or resizes the widget only where the rectangle differs from
    /// its own: a child widget never resized keeps fitting its contents
    /// when shown again.
    void coloca(const Recuadro& r) override
    {
        if (!widget_)
            return;
        const QPoint sitio(aPixeles(r.izquierda, tpp_), aPixeles(r.arriba, tpp_));
        if (sitio != widget_->pos())
            widget_->move(sitio);
        const QSize tamano(aPixelesTamano(r.ancho, tpp_), aPixelesTamano(r.alto, tpp_));
        if (tamano != widget_->size())
            redimensiona(tamano);
    }

    /// Its own visibility, whatever its window's.
    bool visible() const override { return widget_ && !widget_->isHidden(); }
    void visible(bool v) override
    {
        if (widget_)
            widget_->setVisible(v);
    }
protected:
    virtual void redimensiona(QSize tamano) { widget_->resize(tamano); }
    QWidget* widget() const { return widget_; }
    Twips tpp() const { return tpp_; }

private:
    QPointer<QWidget> widget_;
    Twips tpp_;
};

} // namespace tes
