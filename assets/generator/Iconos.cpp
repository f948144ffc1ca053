// SPDX-License-Identifier: GPL-3.0-or-later
// Icons are drawn as vectors at each size rather than scaled down, so the
// small ones stay sharp.
#include "Iconos.h"

#include "Azar.h"
#include "Terreno.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace tes::arte {

namespace {

// One edge of a puzzle piece from a to b; the knob bulges along n
// (outwards for sentido = 1, inwards for -1).
void borde(QPainterPath& camino, QPointF a, QPointF b, QPointF n, double sentido)
{
    // Maps t, the fraction of the way from a to b, and fuera, a distance along n, to a point.
    // sentido flips the offset, so the same knob shape becomes a hole.
    auto punto = [&](double t, double fuera) { return a + (b - a) * t + n * (fuera * sentido); };
    // Knob depth is a fraction of the edge length l, so the knob scales with the side it sits on.
    const double l = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Straight run up to 38% of the edge, where the knob's neck starts.
    camino.lineTo(punto(0.38, 0));
    // First half of the knob: it leaves the edge at the neck and peaks 0.3 l out at the midpoint.
    // The control point at 0.26 lies behind the neck at 0.38, so the bulb swells wider than its
    // neck.
    camino.cubicTo(punto(0.44, 0.02 * l), punto(0.26, 0.3 * l), punto(0.5, 0.3 * l));
    // Mirror of the previous curve, coming back down to the edge at 62%.
    camino.cubicTo(punto(0.74, 0.3 * l), punto(0.56, 0.02 * l), punto(0.62, 0));
    camino.lineTo(b);
}

// A piece whose body is the square [m, 1-m]^2 of a unit box, knobs out at
// the top and right, holes at the bottom and left.
QPainterPath pieza(double m)
{
    // Corners run clockwise on screen (y grows down): top left, top right, bottom right, bottom
    // left. With m = 0.2 the body side is 0.6 and a knob reaches 0.3 * 0.6 = 0.18 out, to y = 0.02
    // at the top and x = 0.98 at the right, so it stays inside the unit box.
    const QPointF a(m, m), b(1 - m, m), c(1 - m, 1 - m), d(m, 1 - m);
    // The path starts at a because borde only appends segments from the current point.
    QPainterPath camino(a);
    borde(camino, a, b, {0, -1}, 1);
    borde(camino, b, c, {1, 0}, 1);
    // Bottom and left pass outward normals with sentido -1, so their knobs point into the body as
    // holes.
    borde(camino, c, d, {0, 1}, -1);
    borde(camino, d, a, {-1, 0}, -1);
    camino.closeSubpath();
    return camino;
}

// A mosaic fill: small tiles whose hue turns across the piece.
void mosaico(QPainter& p, const QPainterPath& forma, double tonoInicio, double tonoFin, int teselas)
{
    // save and restore keep the clip and brushes local to this fill, so the caller's outline is
    // drawn unclipped afterwards.
    p.save();
    p.setClipPath(forma);
    p.setPen(Qt::NoPen);
    // Dark backing under the tiles; it shows through the gaps left around each tile.
    p.setBrush(QColor(60, 40, 50));
    p.drawRect(QRectF(0, 0, 1, 1));
    const double lado = 1.0 / teselas;
    for (int f = 0; f < teselas; ++f) {
        for (int c = 0; c < teselas; ++c) {
            // t runs along the diagonal from 0 at the top left tile to 1 at the bottom right: with
            // 7 tiles, f = c = 6 gives 12 / 12 = 1. The guard avoids dividing by zero for a single
            // tile.
            const double t = teselas > 1 ? (f + c) / (2.0 * (teselas - 1)) : 0.5;
            // Per-tile hue jitter of up to 8 degrees either way when hash01 lies in [0, 1]; hue
            // and value use different third arguments so they vary apart.
            const double tono = tonoInicio + (tonoFin - tonoInicio) * t + (hash01(f, c, 5) - 0.5) * 16;
            const double valor = 0.82 + 0.18 * hash01(f, c, 6);
            p.setBrush(aColor(desdeHsv(tono, 0.78, valor)));
            // A single tile is replaced by one gradient over the whole box, clipped to the piece.
            if (teselas == 1) {
                QLinearGradient g(0.2, 0.2, 0.8, 0.8);
                g.setColorAt(0, aColor(desdeHsv(tonoInicio, 0.8, 1.0)));
                g.setColorAt(1, aColor(desdeHsv(tonoFin, 0.8, 0.9)));
                p.setBrush(g);
                p.drawRect(QRectF(0, 0, 1, 1));
            } else {
                // Each tile covers 90% of its cell, inset 5% on every side.
                p.drawRect(QRectF(c * lado + lado * 0.05, f * lado + lado * 0.05, lado * 0.9, lado * 0.9));
            }
        }
    }
    // Light from the top left, shade to the bottom right.
    QLinearGradient luz(0, 0, 1, 1);
    luz.setColorAt(0, QColor(255, 255, 255, 110));
    luz.setColorAt(0.5, QColor(255, 255, 255, 0));
    luz.setColorAt(1, QColor(0, 0, 0, 90));
    p.setBrush(luz);
    p.drawRect(QRectF(0, 0, 1, 1));
    p.restore();
}

QImage iconoPieza(int lado, double tonoInicio, double tonoFin, double giro)
{
    // ARGB32 filled transparent, so everything outside the piece and its shadow stays see-through.
    QImage imagen(lado, lado, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // After scaling, the unit box covers the whole image; the translate, rotate, translate
    // sequence turns it by giro degrees about its centre.
    p.scale(lado, lado);
    p.translate(0.5, 0.5);
    p.rotate(giro);
    p.translate(-0.5, -0.5);
    // The 0.2 margin leaves room for the knobs and for corners moved by the rotation.
    const QPainterPath forma = pieza(0.2);
    // Soft shadow under the piece.
    p.save();
    // Offset in unit coordinates: at 64 px the shadow lies 1.6 px right and about 2.2 px down.
    p.translate(0.025, 0.035);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(forma);
    p.restore();
    // Small sizes get a plain gradient: tiles would only blur into mud.
    const int teselas = lado >= 64 ? 7 : (lado >= 32 ? 4 : 1);
    mosaico(p, forma, tonoInicio, tonoFin, teselas);
    // Pen width in unit coordinates: one pixel up to 64 px, then growing with size; at 128 px it
    // is 2 / 128, i.e. 2 pixels.
    const double trazo = std::max(1.0, lado / 64.0) / lado;
    p.setPen(QPen(QColor(40, 20, 30), trazo * 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    // From 48 px, a faint light line is traced just inside the outline: the same path shrunk to
    // 94% about the centre.
    if (lado >= 48) {
        p.setPen(QPen(QColor(255, 255, 255, 120), trazo));
        p.translate(0.5, 0.5);
        p.scale(0.94, 0.94);
        p.translate(-0.5, -0.5);
        p.drawPath(forma);
    }
    return imagen;
}

}  // namespace

// Warm hues, tilted -8 degrees above 24 px and drawn upright at 24 px and below.
QImage dibujaIcono(int lado) { return iconoPieza(lado, -25, 105, lado > 24 ? -8 : 0); }

// Cool hues, tilted the other way.
QImage dibujaIconoAcercaImagen(int lado) { return iconoPieza(lado, 170, 290, 8); }

QImage dibujaIconoMuestra(int lado)
{
    QImage imagen(lado, lado, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 64 x 64 design grid scaled to lado.
    p.scale(lado / 64.0, lado / 64.0);
    // Wooden frame.
    QLinearGradient madera(0, 8, 64, 56);
    madera.setColorAt(0, QColor(214, 160, 80));
    madera.setColorAt(1, QColor(130, 76, 30));
    p.setPen(QPen(QColor(70, 40, 20), 1.5));
    p.setBrush(madera);
    p.drawRoundedRect(QRectF(2, 8, 60, 48), 3, 3);
    // The little picture inside.
    const QRectF lienzo(8, 14, 48, 36);
    QLinearGradient cielo(0, 14, 0, 40);
    cielo.setColorAt(0, QColor(80, 60, 170));
    cielo.setColorAt(1, QColor(255, 170, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(cielo);
    p.drawRect(lienzo);
    // The clip keeps the sun and hills inside the canvas; it is turned off again before the border
    // and the cord, which lie outside it.
    p.setClipRect(lienzo);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(20, 26), 5, 5);
    p.setBrush(QColor(110, 100, 180));
    p.drawPolygon(QPolygonF({QPointF(8, 40), QPointF(24, 28), QPointF(36, 38), QPointF(46, 26), QPointF(58, 38), QPointF(58, 50), QPointF(8, 50)}));
    p.setBrush(QColor(70, 160, 60));
    // The two hills overlap; the second is drawn over the first.
    p.drawEllipse(QRectF(0, 38, 40, 20));
    p.setBrush(QColor(230, 200, 60));
    p.drawEllipse(QRectF(30, 40, 34, 16));
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 30, 10), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(lienzo);
    // A hanging cord.
    p.setPen(QPen(QColor(60, 40, 30), 1.5));
    p.drawLine(QPointF(18, 8), QPointF(32, 1.5));
    p.drawLine(QPointF(46, 8), QPointF(32, 1.5));
    return imagen;
}

QImage dibujaIconoAcerca(int lado)
{
    QImage imagen(lado, lado, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    QRadialGradient g(24, 20, 40);
    g.setColorAt(0, QColor(110, 170, 255));
    g.setColorAt(1, QColor(20, 50, 160));
    p.setPen(QPen(QColor(10, 20, 80), 2));
    p.setBrush(g);
    p.drawEllipse(QPointF(32, 32), 29, 29);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    // The white shapes form a letter i: dot, stem, and top and bottom serifs.
    p.drawEllipse(QPointF(32, 17), 5, 5);
    p.drawRoundedRect(QRectF(27.5, 26, 9, 25), 3, 3);
    p.drawRoundedRect(QRectF(23, 26, 13, 5), 2, 2);
    p.drawRoundedRect(QRectF(23, 47, 18, 5), 2, 2);
    return imagen;
}

QImage dibujaMarca()
{
    // Opaque RGB32 filled with the background colour, since the emblem has no transparency.
    QImage imagen(80, 59, QImage::Format_RGB32);
    imagen.fill(QColor(0, 0, 153));
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // Golden frame around a mosaic of coloured tiles.
    const QRectF placa(2, 2, 76, 55);
    QLinearGradient oro(0, 0, 80, 59);
    oro.setColorAt(0, QColor(255, 230, 130));
    oro.setColorAt(0.5, QColor(210, 150, 40));
    oro.setColorAt(1, QColor(250, 210, 100));
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.setBrush(oro);
    p.drawRoundedRect(placa, 6, 6);
    const QRectF campo(7, 7, 66, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 60));
    p.drawRect(campo);
    // 11 x 7 tiles over the 66 x 45 field: each cell is 6 wide and about 6.43 high.
    const int columnas = 11, filas = 7;
    const double w = campo.width() / columnas, h = campo.height() / filas;
    for (int f = 0; f < filas; ++f) {
        for (int c = 0; c < columnas; ++c) {
            // The letter T in light tiles over a sea of blues and greens.
            const bool letra = f == 1 ? (c >= 2 && c <= 8) : (f >= 2 && f <= 5 && c >= 4 && c <= 6);
            // Background hue drifts with c + f, from 160 at the top left to 240 at the bottom
            // right where c + f = 16.
            const double tono = letra ? 45 + hash01(f, c, 7) * 15 : 160 + 80 * (c + f) / 16.0 + (hash01(f, c, 8) - 0.5) * 20;
            const double saturacion = letra ? 0.35 : 0.7;
            const double valor = letra ? 1.0 : 0.55 + 0.3 * hash01(f, c, 9);
            p.setBrush(aColor(desdeHsv(tono, saturacion, valor)));
            // A half-unit inset on each side leaves a one-unit gap between tiles, through which
            // the dark field shows.
            p.drawRect(QRectF(campo.x() + c * w + 0.5, campo.y() + f * h + 0.5, w - 1, h - 1));
        }
    }
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(campo);
    // Four rivets.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 20));
    // Rivets sit 2.5 in from each corner of the plaque.
    for (QPointF r : {QPointF(4.5, 4.5), QPointF(75.5, 4.5), QPointF(4.5, 54.5), QPointF(75.5, 54.5)}) p.drawEllipse(r, 1.5, 1.5);
    // The painter is ended before converting, so all drawing is finished on imagen first; the
    // result is 24-bit RGB888.
    p.end();
    return imagen.convertToFormat(QImage::Format_RGB888);
}

}  // namespace tes::arte
