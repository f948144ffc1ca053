// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/EscenaQt.h"

#include "qt/ElementoQt.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace tes {

EscenaQt::EscenaQt(Twips twipsPorPixel)
    : tpp_(twipsPorPixel)
{
}

void EscenaQt::agrega(ElementoQt* e)
{
    elementos_.push_back(e);
    if (e->visibleQt())
        invalida(e->areaPintada());
}

void EscenaQt::quita(ElementoQt* e)
{
    auto it = std::find(elementos_.begin(), elementos_.end(), e);
    if (it == elementos_.end())
        return;
    elementos_.erase(it);
    if (e->visibleQt())
        invalida(e->areaPintada());
}

bool EscenaQt::contiene(const ElementoQt* e) const
{
    return std::find(elementos_.begin(), elementos_.end(), e) != elementos_.end();
}

void EscenaQt::invalida(const QRect& r)
{
    if (r.isEmpty())
        return;
    pendiente_ += r;
    if (!widget_)
        return;
    // The items' new pictures and places are all set once the event that
    // changes them is over: the copies they want are started then, and
    // scale while the window system shows the window and sends its paint.
    if (!anticipoPedido_) {
        anticipoPedido_ = true;
        QTimer::singleShot(0, widget_, [this] {
            anticipoPedido_ = false;
            anticipa();
        });
    }
    widget_->update(r);
}

void EscenaQt::anticipa()
{
    if (!widget_ || !widget_->isVisible())
        return;
    std::vector<CacheEscalado::Pedido> pedidos;
    const double dpr = widget_->devicePixelRatioF();
    // Only what the next paint draws: after an exchange, two pieces.
    for (ElementoQt* e : elementos_)
        if (e->visibleQt() && pendiente_.intersects(e->areaPintada()))
            if (auto pedido = e->copiaQueUsara(dpr))
                pedidos.push_back(std::move(*pedido));
    if (!pedidos.empty())
        cache_.anticipa(pedidos);
}

void EscenaQt::pinta(QPainter& p, const QRect& zona)
{
    // The scaled copies this paint lacks are made first, side by side (a
    // new board's first paint wants two: pieces at home and framed ones).
    std::vector<CacheEscalado::Pedido> pedidos;
    const double dpr = p.device()->devicePixelRatioF();
    for (ElementoQt* e : elementos_) {
        if (e->visibleQt() && e->areaPintada().intersects(zona))
            if (auto pedido = e->copiaQueUsara(dpr))
                pedidos.push_back(std::move(*pedido));
    }
    cache_.prepara(pedidos);
    for (ElementoQt* e : elementos_) {
        if (e->visibleQt() && e->areaPintada().intersects(zona))
            e->pinta(p, cache_);
    }
    pendiente_ -= zona;
}

ElementoQt* EscenaQt::receptorEn(QPoint punto) const
{
    for (auto it = elementos_.rbegin(); it != elementos_.rend(); ++it) {
        ElementoQt* e = *it;
        if (e->visibleQt() && e->tomaPulsaciones() && e->rectPixeles().contains(punto))
            return e;
    }
    return nullptr;
}

} // namespace tes
