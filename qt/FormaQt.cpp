// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/FormaQt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tes {

FormaQt::FormaQt(std::shared_ptr<EscenaQt> escena, const EstiloForma& estilo)
    : ElementoQt(std::move(escena))
    , estilo_(estilo)
{
}

void FormaQt::pinta(QPainter& p, CacheEscalado&) const
{
    QRect r = rectPixeles();
    if (r.isEmpty())
        return;
    if (estilo_.circulo) {
        // A circle as wide as the shorter side, centred in the rectangle.
        const int lado = std::min(r.width(), r.height());
        r = QRect(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2, lado, lado);
    }
    const int g = std::clamp(estilo_.grosorBordePixeles, 0, std::min(r.width(), r.height()) / 2 + 1);
    const QRect interior = r.adjusted(g, g, -g, -g);

    // Border and fill are disjoint areas, so with the OR combination each
    // pixel beneath is combined exactly once.
    QPainterPath exterior, dentro;
    if (estilo_.circulo) {
        exterior.addEllipse(QRectF(r));
        if (!interior.isEmpty())
            dentro.addEllipse(QRectF(interior));
    } else {
        exterior.addRect(QRectF(r));
        if (!interior.isEmpty())
            dentro.addRect(QRectF(interior));
    }

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    if (estilo_.mezclaOr)
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    if (g > 0)
        p.fillPath(exterior.subtracted(dentro), aQColor(estilo_.borde));
    if (estilo_.rellenoOpaco && !dentro.isEmpty())
        p.fillPath(dentro, aQColor(estilo_.relleno));
    p.restore();
}

} // namespace tes
