// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ImagenQt.h"

#include "qt/Manejadores.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tes {

ImagenQt::ImagenQt(std::shared_ptr<EscenaQt> escena, AjusteImagen ajuste)
    : ControlElemento<Imagen>(std::move(escena))
    , estirar_(ajuste == AjusteImagen::Estirada)
{
}

void ImagenQt::picture(const Dibujo& d)
{
    if (d == dibujo_)
        return;
    dibujo_ = d;
    invalida();
}

void ImagenQt::borde(bool v)
{
    if (v == borde_)
        return;
    borde_ = v;
    invalida();
}

namespace {

int aDispositivo(int logico, double dpr)
{
    return static_cast<int>(std::lround(logico * dpr));
}

// The device pixels a rectangle of logical pixels covers: each edge rounded
// on its own, so that rectangles side by side in logical pixels stay side
// by side in device pixels at any ratio. At 1.25 a row of 29-pixel pieces
// is 36 and 37 device pixels wide by turns, with no line between them; a
// width rounded once for all would leave a line of background every few
// pieces.
QRect enDispositivo(const QRect& r, double dpr)
{
    const int izquierda = aDispositivo(r.left(), dpr);
    const int arriba = aDispositivo(r.top(), dpr);
    return {izquierda, arriba, aDispositivo(r.left() + r.width(), dpr) - izquierda,
            aDispositivo(r.top() + r.height(), dpr) - arriba};
}

// `origen`, a run of pixels of `imagen`, made `tamano` long, a pixel more or
// less kept inside the picture.
QRect ajustaOrigen(QRect origen, QSize tamano, const QImage& imagen)
{
    origen.setSize(tamano.boundedTo(imagen.size()));
    origen.moveLeft(std::clamp(origen.left(), 0, imagen.width() - origen.width()));
    origen.moveTop(std::clamp(origen.top(), 0, imagen.height() - origen.height()));
    return origen;
}

} // namespace

QSize ImagenQt::tamanoDispositivo(double dpr) const
{
    // Stretched: the picture fills the image; otherwise it shows at its own
    // size from the top left corner, cut by the image's edges. The same size
    // for every piece of a row, wherever its edges fall: one scaled copy
    // serves them all.
    const QRect r = rectPixeles();
    const QSize logico = estirar_ ? r.size() : QSize(dibujo_.ancho(), dibujo_.alto());
    return {aDispositivo(logico.width(), dpr), aDispositivo(logico.height(), dpr)};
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
                // A stretched picture fills the device pixels its edges
                // cover, which may be a pixel more or less than the copy's
                // run: the run grows or shrinks by that pixel.
                const QRect cubre = enDispositivo(r, dpr);
                const QRect origen =
                    estirar_ ? ajustaOrigen(trozo->origen, cubre.size(), *trozo->imagen) : trozo->origen;
                p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr) * mundo);
                p.drawImage(QPointF(cubre.topLeft()), *trozo->imagen, QRectF(origen));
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
