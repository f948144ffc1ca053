// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ImagenQt.h"

#include "qt/Manejadores.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace tes {

ImagenQt::ImagenQt(std::shared_ptr<EscenaQt> escena)
    : ControlElemento<Imagen>(std::move(escena))
{
}

void ImagenQt::picture(const Dibujo& d)
{
    if (d == dibujo_)
        return;
    dibujo_ = d;
    invalida();
}

void ImagenQt::estirar(bool v)
{
    if (v == estirar_)
        return;
    estirar_ = v;
    invalida();
}

void ImagenQt::borde(bool v)
{
    if (v == borde_)
        return;
    borde_ = v;
    invalida();
}

QSize ImagenQt::tamanoDispositivo(double dpr) const
{
    // Stretched: the picture fills the image; otherwise it shows at its own
    // size from the top left corner, cut by the image's edges.
    const QRect r = rectPixeles();
    const QSizeF logico = estirar_ ? QSizeF(r.size()) : QSizeF(dibujo_.ancho(), dibujo_.alto());
    return {static_cast<int>(std::lround(logico.width() * dpr)), static_cast<int>(std::lround(logico.height() * dpr))};
}

std::optional<CacheEscalado::Pedido> ImagenQt::copiaQueUsara(double dpr) const
{
    if (dibujo_.vacio())
        return std::nullopt;
    return CacheEscalado::Pedido{dibujo_, tamanoDispositivo(dpr)};
}

void ImagenQt::pinta(QPainter& p, CacheEscalado& cache) const
{
    const QRect r = rectPixeles();
    if (!dibujo_.vacio()) {
        const double dpr = p.device()->devicePixelRatioF();
        if (auto trozo = cache.busca(dibujo_, tamanoDispositivo(dpr))) {
            const QRectF destino(QPointF(r.topLeft()), QSizeF(trozo->origen.size()) / dpr);
            const bool recorta = !estirar_ && !r.contains(destino.toAlignedRect());
            if (recorta) {
                p.save();
                p.setClipRect(r);
            }
            const QTransform mundo = p.worldTransform();
            if (dpr != 1.0 && mundo.type() <= QTransform::TxTranslate) {
                // In device coordinates the painter's pixel-ratio scaling
                // cancels out and Qt copies the pixels straight across.
                p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr) * mundo);
                p.drawImage(QPointF(r.left() * dpr, r.top() * dpr), *trozo->imagen, QRectF(trozo->origen));
                p.setWorldTransform(mundo);
            } else {
                p.drawImage(destino, *trozo->imagen, QRectF(trozo->origen));
            }
            if (recorta)
                p.restore();
        }
    }
    if (borde_ && r.width() > 0 && r.height() > 0) {
        // A flat one-pixel line drawn over the picture's edge, so a framed
        // piece uses the same pre-scaled picture as an unframed one.
        const QColor negro(0, 0, 0);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), negro);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), negro);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), negro);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), negro);
    }
}

void ImagenQt::suelta()
{
    if (alClic_) {
        auto manejador = alClic_;
        protege(manejador);
    }
}

} // namespace tes
