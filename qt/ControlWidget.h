// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/UnidadesQt.h"

#include <QPointer>
#include <QWidget>

namespace tes {

/// The position, size and visibility properties of a control that is a
/// real child widget (labels, the board, a window's inner area). The widget may already be
/// gone with its window; the control then keeps answering harmlessly.
template <class Interfaz>
class ControlWidget : public Interfaz
{
public:
    ControlWidget(QWidget* widget, Twips twipsPorPixel)
        : widget_(widget)
        , tpp_(twipsPorPixel)
    {
    }

    Twips izquierda() const override { return widget_ ? aTwips(widget_->x(), tpp_) : 0; }
    Twips arriba() const override { return widget_ ? aTwips(widget_->y(), tpp_) : 0; }
    Twips ancho() const override { return widget_ ? aTwips(widget_->width(), tpp_) : 0; }
    Twips alto() const override { return widget_ ? aTwips(widget_->height(), tpp_) : 0; }

    void izquierda(Twips v) override
    {
        if (widget_)
            widget_->move(aPixeles(v, tpp_), widget_->y());
    }
    void arriba(Twips v) override
    {
        if (widget_)
            widget_->move(widget_->x(), aPixeles(v, tpp_));
    }
    void ancho(Twips v) override
    {
        if (widget_)
            widget_->resize(aPixelesTamano(v, tpp_), widget_->height());
    }
    void alto(Twips v) override
    {
        if (widget_)
            widget_->resize(widget_->width(), aPixelesTamano(v, tpp_));
    }

    /// Its own visibility, whatever its window's.
    bool visible() const override { return widget_ && !widget_->isHidden(); }
    void visible(bool v) override
    {
        if (widget_)
            widget_->setVisible(v);
    }
protected:
    QWidget* widget() const { return widget_; }
    Twips tpp() const { return tpp_; }

private:
    QPointer<QWidget> widget_;
    Twips tpp_;
};

} // namespace tes
