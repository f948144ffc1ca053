// SPDX-License-Identifier: GPL-3.0-or-later
// The meadow in the foreground: grass, many kinds of flowers, stones in the
// river, reeds, mushrooms, butterflies and a wooden fence.
#include "Azar.h"
#include "Objetos.h"
#include "Terreno.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tes::arte {

namespace {

constexpr double kPi = std::numbers::pi;

// Kinds of item placed on the meadow; dibujaPrado dispatches each one to its own painter.
enum class Clase { Hierba, Margarita, Tulipan, Amapola, Lavanda, Girasol, Campanilla, Seta, Piedra, Junco };

// One item to paint: its root point, its kind, and a seed for the Azar that shapes it, so an item
// looks the same whatever order it is painted in.
struct Cosa {
    double x, y;
    Clase clase;
    std::uint64_t semilla;
};

// Size factor from depth: 0.55 at y = 620, 1.55 at y = 715, about 2.11 at y = 768, so nearer,
// lower items grow larger.
double escala(double y) { return 0.55 + (y - 620) / 95; }

void hierba(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y);
    const double alto = azar.entre(6, 16) * e, curva = azar.entre(-6, 6) * e;
    QPainterPath hoja({x, y});
    // One quadratic curve from the root; the control point at 30% of the bend and 60% of the
    // height keeps the blade upright near the ground and bending toward the tip.
    hoja.quadTo(x + curva * 0.3, y - alto * 0.6, x + curva, y - alto);
    // Pen width grows with the square root of e, so blades thicken more slowly than they lengthen.
    p.setPen(QPen(aColor(desdeHsv(azar.entre(70, 135), azar.entre(0.55, 0.9), azar.entre(0.3, 0.85))),
                  azar.entre(0.8, 1.8) * std::sqrt(e), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hoja);
}

// Shared stem: a vertical line up to alto, with one leaf at 40% of its height, offset to the
// right.
void tallo(QPainter& p, double x, double y, double alto, double e)
{
    p.setPen(QPen(QColor(40, 110, 40), 1.3 * e, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x, y - alto));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 50));
    p.drawEllipse(QPointF(x + 2.5 * e, y - alto * 0.4), 2.6 * e, 1.1 * e);
}

void margarita(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), alto = azar.entre(8, 14) * e;
    tallo(p, x, y, alto, e);
    // 60% of daisies are white, the rest a pale hue between 280 and 340.
    const QColor petalo = azar.real() < 0.6 ? QColor(252, 252, 245) : aColor(desdeHsv(azar.entre(280, 340), 0.4, 1));
    const int n = 9;
    p.setPen(QPen(QColor(150, 150, 150, 120), 0.5));
    p.setBrush(petalo);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        p.save();
        // Each of the 9 petals sits on a circle of radius 2.6 e around the head and is rotated by
        // its own angle, so its long axis points outward.
        p.translate(x + std::cos(a) * 2.6 * e, y - alto + std::sin(a) * 2.6 * e);
        p.rotate(a * 180 / kPi);
        p.drawEllipse(QPointF(0, 0), 2.6 * e, 1.1 * e);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 30));
    // The yellow centre is drawn last, over the petal roots.
    p.drawEllipse(QPointF(x, y - alto), 1.8 * e, 1.8 * e);
}

void tulipan(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), alto = azar.entre(10, 16) * e;
    tallo(p, x, y, alto, e);
    const QColor c = aColor(desdeHsv(azar.real() < 0.5 ? azar.entre(330, 370) : azar.entre(30, 60), 0.85, 0.95));
    // The cup's top edge zigzags through three points, then two quadratic curves close it down to
    // the stem top at (x, y - alto).
    QPainterPath copa({x - 3.2 * e, y - alto - 6 * e});
    copa.lineTo(x - 1.6 * e, y - alto - 3.5 * e);
    copa.lineTo(x, y - alto - 6.5 * e);
    copa.lineTo(x + 1.6 * e, y - alto - 3.5 * e);
    copa.lineTo(x + 3.2 * e, y - alto - 6 * e);
    copa.quadTo(x + 3.6 * e, y - alto + 0.5 * e, x, y - alto);
    copa.quadTo(x - 3.6 * e, y - alto + 0.5 * e, x - 3.2 * e, y - alto - 6 * e);
    p.setPen(QPen(c.darker(150), 0.7));
    p.setBrush(c);
    p.drawPath(copa);
}

void amapola(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), alto = azar.entre(6, 13) * e;
    tallo(p, x, y, alto, e);
    // All four petals share one radial gradient, lit from above and left of the head.
    QRadialGradient g(x - e, y - alto - e, 4.5 * e);
    g.setColorAt(0, QColor(255, 110, 80));
    g.setColorAt(1, QColor(200, 20, 20));
    p.setPen(QPen(QColor(120, 10, 10), 0.6));
    p.setBrush(g);
    for (int i = 0; i < 4; ++i) {
        // Four petals 90 degrees apart, turned by 0.4 rad; they overlap because their radius 2.6 e
        // exceeds their distance of 1.8 e from the centre.
        const double a = i * kPi / 2 + 0.4;
        p.drawEllipse(QPointF(x + std::cos(a) * 1.8 * e, y - alto + std::sin(a) * 1.8 * e), 2.6 * e, 2.6 * e);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 10, 20));
    p.drawEllipse(QPointF(x, y - alto), 1.2 * e, 1.2 * e);
}

void lavanda(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), alto = azar.entre(12, 20) * e;
    p.setPen(QPen(QColor(70, 110, 60), 1.0 * e));
    p.drawLine(QPointF(x, y), QPointF(x + 1.5 * e, y - alto));
    p.setPen(Qt::NoPen);
    const double tono = azar.entre(255, 285);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(aColor(desdeHsv(tono, 0.55, 0.7 + 0.05 * i)));
        // Six buds step down from the tip, each 1.7 e lower, drifting back toward the stem's line
        // and growing brighter, value 0.7 to 0.95.
        p.drawEllipse(QPointF(x + 1.5 * e * (1 - i / 12.0), y - alto + i * 1.7 * e), 1.4 * e, 1.1 * e);
    }
}

void girasol(QPainter& p, double x, double y, Azar& azar)
{
    // Sunflowers are drawn 5% larger than the depth scale.
    const double e = escala(y) * 1.05, alto = azar.entre(14, 22) * e;
    tallo(p, x, y, alto, e);
    p.setPen(QPen(QColor(200, 120, 0), 0.5));
    p.setBrush(QColor(255, 205, 20));
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        // Twelve petal discs on a circle of radius 4 e; the brown disc of radius 3.2 e drawn next
        // covers their inner parts.
        p.drawEllipse(QPointF(x + std::cos(a) * 4 * e, y - alto + std::sin(a) * 4 * e), 2.2 * e, 2.2 * e);
    }
    p.setBrush(QColor(100, 55, 20));
    p.drawEllipse(QPointF(x, y - alto), 3.2 * e, 3.2 * e);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 10));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(x + azar.entre(-2, 2) * e, y - alto + azar.entre(-2, 2) * e), 0.6 * e, 0.6 * e);
}

void campanilla(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), alto = azar.entre(10, 16) * e;
    QPainterPath arco({x, y});
    // The stem arches from the root to a point 5 e to the right at full height; the bells hang
    // beneath that arch.
    arco.quadTo(x, y - alto, x + 5 * e, y - alto);
    p.setPen(QPen(QColor(50, 110, 50), 1.0 * e));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arco);
    const QColor c = aColor(desdeHsv(azar.entre(205, 235), 0.7, 0.95));
    p.setPen(QPen(c.darker(140), 0.5));
    p.setBrush(c);
    for (int i = 0; i < 3; ++i) {
        const double bx = x + (1.5 + i * 1.6) * e, by = y - alto + (2.5 + i * 0.5) * e;
        // drawChord angles are in sixteenths of a degree: 0 to 180 * 16 is the upper half of the
        // ellipse, a dome.
        p.drawChord(QRectF(bx - 1.8 * e, by - 2.5 * e, 3.6 * e, 5 * e), 0, 180 * 16);
    }
}

void seta(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y) * 1.5;
    p.setPen(QPen(QColor(120, 100, 80), 0.6));
    p.setBrush(QColor(245, 235, 215));
    p.drawRect(QRectF(x - 1.6 * e, y - 6 * e, 3.2 * e, 6 * e));
    p.setBrush(QColor(210, 30, 30));
    // The cap is the upper half of a 12 e by 9 e ellipse whose flat side lies at y - 5.5 e,
    // overlapping the stem top at y - 6 e.
    p.drawChord(QRectF(x - 6 * e, y - 10 * e, 12 * e, 9 * e), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(x + azar.entre(-4, 4) * e, y - azar.entre(6.5, 9) * e), 0.8 * e, 0.8 * e);
}

void piedra(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), r = azar.entre(3, 7) * e;
    QRadialGradient g(x - r * 0.4, y - r * 0.5, r * 1.6);
    g.setColorAt(0, QColor(235, 230, 220));
    g.setColorAt(1, QColor(100, 95, 105));
    p.setPen(QPen(QColor(60, 60, 70), 0.7));
    p.setBrush(g);
    // The stone is centred half a radius above its root so it rests on that point; the gradient
    // centre is offset up and left.
    p.drawEllipse(QPointF(x, y - r * 0.5), r * 1.3, r * 0.8);
    p.setPen(QPen(QColor(250, 255, 255, 160), 1));
    // Qt counts angles anticlockwise from three o'clock, so 200 to 340 degrees is the lower side
    // of a box wider than the stone: a pale line around its base.
    p.drawArc(QRectF(x - r * 2, y - r * 0.2, r * 4, r * 1.2), 200 * 16, 140 * 16);
}

void junco(QPainter& p, double x, double y, Azar& azar)
{
    const double e = escala(y), alto = azar.entre(14, 26) * e;
    p.setPen(QPen(QColor(90, 120, 50), 1.1 * e));
    // The stalk tip wanders up to 2 e sideways; the brown head stays straight above the root, from
    // 75% to 92% of the height.
    p.drawLine(QPointF(x, y), QPointF(x + azar.entre(-2, 2) * e, y - alto));
    p.setPen(QPen(QColor(110, 60, 30), 2.4 * e, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y - alto * 0.75), QPointF(x, y - alto * 0.92));
}

// Unlike the other painters, the butterfly takes its scale e from the caller and draws in a frame
// moved to (x, y) and tilted up to 30 degrees either way.
void mariposa(QPainter& p, double x, double y, double e, Azar& azar)
{
    const QColor c = aColor(desdeHsv(azar.entre(0, 360), 0.8, 1.0));
    p.save();
    p.translate(x, y);
    p.rotate(azar.entre(-30, 30));
    p.setPen(QPen(QColor(40, 20, 20), 0.7));
    p.setBrush(c);
    p.drawEllipse(QPointF(-4 * e, -3 * e), 4 * e, 3.2 * e);
    p.drawEllipse(QPointF(4 * e, -3 * e), 4 * e, 3.2 * e);
    p.setBrush(c.darker(130));
    p.drawEllipse(QPointF(-3 * e, 2.5 * e), 2.6 * e, 2.2 * e);
    p.drawEllipse(QPointF(3 * e, 2.5 * e), 2.6 * e, 2.2 * e);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-4.5 * e, -3.5 * e), 1 * e, 1 * e);
    p.drawEllipse(QPointF(4.5 * e, -3.5 * e), 1 * e, 1 * e);
    p.setBrush(QColor(30, 20, 20));
    p.drawRoundedRect(QRectF(-0.8 * e, -5 * e, 1.6 * e, 10 * e), 0.8 * e, 0.8 * e);
    p.restore();
}

void valla(QPainter& p)
{
    std::vector<QPointF> postes;
    // Posts every 24 px from x = 6 while x < 360: 15 posts at x = 6 to 342, each based 14 px below
    // the meadow's top edge.
    for (double x = 6; x < 360; x += 24) postes.emplace_back(x, cimaPrado(x) + 14);
    p.setPen(QPen(QColor(70, 45, 25), 1));
    // Two rails, 9 and 17 px above the post bases; each is a thick rounded brown stroke with a
    // thin light stroke 1 px above it.
    for (int barra = 0; barra < 2; ++barra) {
        for (std::size_t i = 0; i + 1 < postes.size(); ++i) {
            const QPointF a = postes[i] - QPointF(0, 9 + barra * 8), b = postes[i + 1] - QPointF(0, 9 + barra * 8);
            p.setPen(QPen(QColor(150, 105, 60), 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a, b);
            p.setPen(QPen(QColor(200, 160, 110), 1));
            p.drawLine(a - QPointF(0, 1), b - QPointF(0, 1));
        }
    }
    // Posts are drawn after the rails, so they cover the rail ends.
    for (const auto& poste : postes) {
        p.setPen(QPen(QColor(60, 40, 20), 0.8));
        p.setBrush(QColor(130, 90, 50));
        p.drawRect(QRectF(poste.x() - 2.5, poste.y() - 26, 5, 26));
    }
}

}  // namespace

void dibujaPrado(QPainter& p)
{
    // azar only places items and hands each one a seed from siguiente(); the shapes draw from
    // those seeds, so the number of draws a painter makes cannot shift where later items go.
    Azar azar(31);
    std::vector<Cosa> cosas;
    auto enPrado = [](double x, double y) { return capaEn(x, y) == Capa::Prado; };
    for (int i = 0; i < 14000; ++i) {
        // Blades are scattered a little past the left and right edges and up to 12 px below the
        // bottom, so grass rooted off the picture still reaches into it.
        const double x = azar.entre(-4, kAncho + 4), y = azar.entre(590, kAlto + 12);
        // The layer test clamps y to the last row, kAlto - 1, since roots below the picture have
        // no layer; the river test uses the raw point.
        if (!enPrado(x, std::min(y, kAlto - 1.0)) || enRio(x, y)) continue;
        cosas.push_back({x, y, Clase::Hierba, azar.siguiente()});
    }
    // Sunflowers are large: they come only now and then, never in drifts.
    const Clase flores[] = {Clase::Margarita, Clase::Tulipan, Clase::Amapola, Clase::Lavanda, Clase::Campanilla, Clase::Girasol};
    constexpr int kZonas = 5;
    for (int i = 0; i < 900; ++i) {
        const double x = azar.entre(0, kAncho), y = azar.entre(600, kAlto + 16);
        // Flowers also keep 6 px clear of the river on both sides.
        if (!enPrado(x, std::min(y, kAlto - 1.0)) || enRio(x, y) || enRio(x + 6, y) || enRio(x - 6, y)) continue;
        // Flowers gather in drifts: the kind follows the place, with a little mixing.
        const auto zona = static_cast<int>(hash01(static_cast<std::int64_t>(std::floor(x / 90)), static_cast<std::int64_t>(std::floor(y / 40)), 80)
                                           * kZonas);
        const int clase = azar.real() < 0.7 ? zona : azar.entero(static_cast<int>(std::size(flores)));
        cosas.push_back({x, y, flores[clase], azar.siguiente()});
    }
    for (int i = 0; i < 9; ++i) {
        const double x = azar.entre(0, kAncho), y = azar.entre(680, kAlto);
        // Nine tries for mushrooms, each kept 12 px clear of the river.
        if (enPrado(x, y) && !enRio(x, y) && !enRio(x + 12, y) && !enRio(x - 12, y)) cosas.push_back({x, y, Clase::Seta, azar.siguiente()});
    }
    // Walks down the river in 2.5 px steps, placing stones in its bed and reeds along both banks.
    for (double y = 520; y < kAlto + 8; y += 2.5) {
        // Rows above 618 get no stones.
        const bool bajoPuente = y < 618;
        const double c = centroRio(y), w = anchoRio(y) / 2;
        // Stones land within 80% of the half-width w on either side of the centre.
        if (azar.real() < 0.35 && !bajoPuente) cosas.push_back({c + azar.entre(-w, w) * 0.8, y, Clase::Piedra, azar.siguiente()});
        for (int lado : {-1, 1}) {
            // Each bank's reed sits anywhere from 2 px inside to 4 px outside the river edge, and
            // only where that point is meadow.
            const double x = c + lado * (w + azar.entre(-2, 4));
            if (azar.real() < 0.45 && capaEn(x, std::min(y, kAlto - 1.0)) == Capa::Prado) cosas.push_back({x, y, Clase::Junco, azar.siguiente()});
        }
    }
    // Paints from far to near: items lower in the picture are drawn last and cover those behind
    // them; stable_sort keeps generation order for equal y.
    std::stable_sort(cosas.begin(), cosas.end(), [](const Cosa& a, const Cosa& b) { return a.y < b.y; });

    // The fence goes first, so every meadow item overlaps it.
    valla(p);
    for (const auto& c : cosas) {
        Azar local(c.semilla);
        switch (c.clase) {
        case Clase::Hierba: hierba(p, c.x, c.y, local); break;
        case Clase::Margarita: margarita(p, c.x, c.y, local); break;
        case Clase::Tulipan: tulipan(p, c.x, c.y, local); break;
        case Clase::Amapola: amapola(p, c.x, c.y, local); break;
        case Clase::Lavanda: lavanda(p, c.x, c.y, local); break;
        case Clase::Girasol: girasol(p, c.x, c.y, local); break;
        case Clase::Campanilla: campanilla(p, c.x, c.y, local); break;
        case Clase::Seta: seta(p, c.x, c.y, local); break;
        case Clase::Piedra: piedra(p, c.x, c.y, local); break;
        case Clase::Junco: junco(p, c.x, c.y, local); break;
        }
    }
    // Butterflies come after everything else, so they sit on top; their scale runs from about 0.86
    // at y = 610 to 1.425 at y = 700.
    for (int i = 0; i < 10; ++i) {
        const double x = azar.entre(20, kAncho - 20), y = azar.entre(610, kAlto - 20);
        mariposa(p, x, y, 0.8 + (y - 600) / 160, azar);
    }
}

}  // namespace tes::arte
