// SPDX-License-Identifier: GPL-3.0-or-later
// The sky: swirling brush strokes, the sun, the moon and stars, a rainbow,
// clouds, balloons and birds.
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

// radio sets how far a whirl reaches, and the sign of giro sets which way the strokes turn around
// it.
struct Remolino {
    double x, y, radio, giro;
};

constexpr Remolino kRemolinos[] = {
    {560, 120, 95, 1}, {820, 250, 75, -1}, {110, 70, 70, -1}, {400, 300, 60, 1}, {730, 40, 55, 1},
};

// Direction of the brush at a point: a gentle wind bent by a few whirls.
void direccion(double x, double y, double& dx, double& dy)
{
    // The base wind angle, in radians, stays within 0.6 of horizontal and wavers smoothly with
    // position.
    const double a = 0.35 * std::sin(x * 0.012 + y * 0.02) + 0.25 * std::cos(y * 0.03 - x * 0.008);
    dx = std::cos(a);
    dy = std::sin(a);
    for (const auto& r : kRemolinos) {
        const double ex = x - r.x, ey = y - r.y;
        const double d = std::hypot(ex, ey) + 1e-6;
        // A whirl's weight falls off as a Gaussian of d over radio: 2.4 at the centre, about 0.88
        // at one radio and about 0.044 at two.
        const double w = 2.4 * std::exp(-(d / r.radio) * (d / r.radio));
        // The giro term turns the brush around the whirl; with y pointing down, giro 1 turns it
        // clockwise on screen. The -0.25 term pulls it slightly inward, and the 1e-6 added to d
        // keeps the division finite at the centre.
        dx += (-ey / d * r.giro - 0.25 * ex / d) * w;
        dy += (ex / d * r.giro - 0.25 * ey / d) * w;
    }
    // The direction is scaled to unit length, so each stroke step moves exactly 3 px.
    const double n = std::hypot(dx, dy) + 1e-9;
    dx /= n;
    dy /= n;
}

QColor varia(const Rgb& base, Azar& azar, double luz, double tono)
{
    QColor c = aColor(base);
    float h, s, v;
    c.getHsvF(&h, &s, &v);
    // QColor reports hue -1 for greys, so such a hue is taken as 0 before the jitter.
    if (h < 0) h = 0;
    // Adding 1 before fmod wraps the hue: 0.02 shifted by -0.035 becomes 0.985.
    h = static_cast<float>(std::fmod(h + azar.entre(-tono, tono) + 1.0, 1.0));
    s = static_cast<float>(limita(s + azar.entre(-0.12, 0.12)));
    v = static_cast<float>(limita(v + azar.entre(-luz, luz)));
    return QColor::fromHsvF(h, s, v);
}

}  // namespace

void dibujaPinceladasCielo(QPainter& p)
{
    // Seed 11 fixes every stroke. Strokes start up to 10 px outside the left, right and top edges
    // and reach down to y 410.
    Azar azar(11);
    for (int i = 0; i < 9000; ++i) {
        double x = azar.entre(-10, kAncho + 10), y = azar.entre(-10, 410);
        // Broad patches of lighter and darker strokes, then each stroke its own shade.
        const double mancha = (ruido(x / 45, y / 35, 17) - 0.5) * 0.5;
        // mancha lies in [-0.25, 0.25). Positive values pull the colour toward warm light and
        // negative values toward deep blue, by mancha's size.
        Rgb base = colorCielo(x, y);
        base = mancha > 0 ? mezcla(base, {255, 250, 225}, mancha) : mezcla(base, {10, 10, 40}, -mancha);
        QColor color = varia(base, azar, 0.2, 0.035);
        color.setAlpha(215);
        QPainterPath trazo({x, y});
        // A stroke takes 6 to 13 steps, so it follows the field for 18 to 39 px.
        const int pasos = 6 + azar.entero(8);
        for (int k = 0; k < pasos; ++k) {
            double dx, dy;
            direccion(x, y, dx, dy);
            x += dx * 3;
            y += dy * 3;
            trazo.lineTo(x, y);
        }
        p.setPen(QPen(color, azar.entre(2.2, 4.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trazo);
    }
}

void dibujaArcoIris(QPainter& p)
{
    const QColor bandas[] = {{235, 40, 40}, {250, 140, 20}, {250, 230, 40}, {60, 190, 70},
                             {40, 140, 230}, {70, 60, 190}, {150, 60, 190}};
    // The bands run from red outside to violet inside. The radius starts at 330 and shrinks by 7.5
    // under an 8 px pen, so neighbouring bands overlap by 0.5 px.
    const QPointF centro(800, 560);
    double radio = 330;
    for (QColor c : bandas) {
        c.setAlpha(120);
        p.setPen(QPen(c, 8, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // The arc runs from 20 to 160 degrees, in sixteenths of a degree.
        p.drawArc(QRectF(centro.x() - radio, centro.y() - radio, 2 * radio, 2 * radio), 20 * 16, 140 * 16);
        radio -= 7.5;
    }
}

void dibujaSol(QPainter& p)
{
    Azar azar(12);
    // Rings of short dashes around the sun.
    for (double r = 52; r < 125; r += 8) {
        // Each ring gets int(0.55 r) dashes: 28 at r 52, up to 68 at r 124. A dash covers 65
        // percent of its share of the circle and starts up to 0.3 of a share late.
        const int n = static_cast<int>(r * 0.55);
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * kPi * (i + azar.entre(0, 0.3)) / n;
            const double a1 = a0 + 2 * kPi / n * 0.65;
            QColor c = (i + static_cast<int>(r)) % 2 ? QColor(255, 214, 80) : QColor(255, 160, 60);
            // Alpha falls by 1.6 per px of radius, from 220 on the inner ring to 104 on the outer.
            c.setAlpha(static_cast<int>(220 - (r - 52) * 1.6));
            p.setPen(QPen(c, 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(kSolX + r * std::cos(a0), kSolY + r * std::sin(a0)),
                       QPointF(kSolX + r * std::cos(a1), kSolY + r * std::sin(a1)));
        }
    }
    // The gradient centre sits 10 px up and left of the disc's centre, and its radius of 46
    // reaches past the 42 px disc.
    QRadialGradient g(kSolX - 10, kSolY - 10, 46);
    g.setColorAt(0, QColor(255, 255, 235));
    g.setColorAt(0.5, QColor(255, 236, 110));
    g.setColorAt(1, QColor(255, 170, 40));
    p.setPen(QPen(QColor(230, 120, 30), 2));
    p.setBrush(g);
    p.drawEllipse(QPointF(kSolX, kSolY), 42, 42);
    for (double r = 10; r < 40; r += 6) {
        p.setPen(QPen(QColor(255, 200, 60, 140), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kSolX + 2, kSolY + 2), r, r * 0.96);
    }
}

void dibujaEstrellas(QPainter& p)
{
    Azar azar(13);
    QPainterPath luna;
    luna.addEllipse(QPointF(935, 72), 30, 30);
    QPainterPath sombra;
    sombra.addEllipse(QPointF(949, 62), 26, 26);
    // The crescent is a disc of radius 30 minus a disc of radius 26 that sits 14 px right and 10
    // px up.
    luna = luna.subtracted(sombra);
    // The glow uses pens 18, 12 and 6 px wide at alpha 50, so the overlaps are brightest along the
    // outline.
    for (int i = 3; i > 0; --i) {
        p.setPen(QPen(QColor(255, 250, 190, 50), 6 * i));
        p.setBrush(Qt::NoBrush);
        p.drawPath(luna);
    }
    p.setPen(QPen(QColor(220, 190, 60), 1.5));
    p.setBrush(QColor(255, 244, 160));
    p.drawPath(luna);

    for (int i = 0; i < 60; ++i) {
        const double x = azar.entre(540, 1020), y = azar.entre(4, 210);
        // Stars within 45 px of the moon's centre are skipped, so fewer than 60 may appear.
        if (std::hypot(x - 935, y - 72) < 45) continue;
        const double r = azar.entre(1.5, 3.6);
        // Each star has three halos at radius r + 7.8, r + 5.2 and r + 2.6, with alpha 40, 70 and
        // 100.
        for (int k = 3; k >= 1; --k) {
            p.setPen(QPen(QColor(255, 250, 200, 40 + 30 * (3 - k)), 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, y), r + k * 2.6, r + k * 2.6);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(azar.real() < 0.5 ? QColor(255, 255, 230) : QColor(255, 236, 150));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void dibujaNubes(QPainter& p)
{
    struct Nube {
        double x, y, escala;
    };
    constexpr Nube nubes[] = {{470, 78, 1.0}, {705, 178, 0.85}, {80, 205, 0.7}, {340, 34, 0.6}, {985, 160, 0.65}};
    Azar azar(14);
    for (const auto& n : nubes) {
        struct Bola {
            double x, y, r;
        };
        std::vector<Bola> bolas;
        // Each cloud has ten balls, spread 70 times its scale sideways and 14 up or down, with
        // radius 16 to 32 times its scale.
        for (int i = 0; i < 10; ++i) {
            const double a = azar.entre(0, 2 * kPi);
            bolas.push_back({n.x + std::cos(a) * azar.entre(0, 70) * n.escala,
                             n.y + std::sin(a) * azar.entre(0, 14) * n.escala, azar.entre(16, 32) * n.escala});
        }
        // The lowest balls are drawn first, so the higher ones cover them.
        std::sort(bolas.begin(), bolas.end(), [](const Bola& a, const Bola& b) { return a.y > b.y; });
        for (const auto& b : bolas) {
            // Lit from the sun's side.
            const double lado = b.x < kSolX ? 0.4 : -0.4;
            QRadialGradient g(b.x + lado * b.r, b.y - 0.5 * b.r, 1.6 * b.r);
            g.setColorAt(0, QColor(255, 252, 240));
            g.setColorAt(0.45, QColor(255, 214, 214));
            g.setColorAt(1, QColor(150, 130, 190));
            p.setPen(QPen(QColor(255, 255, 255, 150), 1.6));
            p.setBrush(g);
            p.drawEllipse(QPointF(b.x, b.y), b.r, b.r * 0.8);
            p.setPen(QPen(QColor(120, 100, 170, 110), 1.4));
            p.setBrush(Qt::NoBrush);
            // The shade arc runs from 200 to 340 degrees, along the lower rim.
            p.drawArc(QRectF(b.x - b.r * 0.7, b.y - b.r * 0.55, b.r * 1.4, b.r * 1.1), 200 * 16, 140 * 16);
        }
    }
}

void dibujaGlobos(QPainter& p)
{
    struct Globo {
        double x, y, r;
        QColor colores[3];
    };
    const Globo globos[] = {
        {430, 212, 34, {{230, 40, 60}, {255, 210, 40}, {40, 110, 220}}},
        {640, 118, 25, {{60, 190, 90}, {250, 250, 240}, {240, 120, 30}}},
        {980, 298, 19, {{160, 60, 200}, {250, 200, 60}, {40, 180, 200}}},
        {800, 36, 15, {{250, 90, 160}, {70, 70, 200}, {250, 240, 120}}},
        {150, 400, 22, {{250, 150, 30}, {200, 30, 40}, {250, 240, 220}}},
    };
    for (const auto& g : globos) {
        const double x = g.x, y = g.y, r = g.r;
        QPainterPath envoltura;
        envoltura.moveTo(x - r, y);
        // Starting at 180 degrees with a -180 sweep, the arc passes over the top of the balloon.
        // The curves after it narrow to a 0.5 r neck at y + 1.45 r.
        envoltura.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), 180, -180);
        envoltura.cubicTo(x + r, y + 0.7 * r, x + 0.35 * r, y + 1.2 * r, x + 0.25 * r, y + 1.45 * r);
        envoltura.lineTo(x - 0.25 * r, y + 1.45 * r);
        envoltura.cubicTo(x - 0.35 * r, y + 1.2 * r, x - r, y + 0.7 * r, x - r, y);
        envoltura.closeSubpath();

        p.save();
        // save and restore keep the clip to this balloon's fill.
        p.setClipPath(envoltura);
        p.setPen(Qt::NoPen);
        // Nested ellipses make gores that curve like meridians.
        constexpr int kGajos = 4;
        // Gores are drawn widest first: r, 0.75 r, 0.5 r and 0.25 r, in colours 1, 0, 2 and 1 from
        // i % 3.
        for (int i = kGajos; i >= 1; --i) {
            p.setBrush(g.colores[i % 3]);
            const double w = r * i / kGajos;
            p.drawEllipse(QRectF(x - w, y - r, 2 * w, 2.6 * r));
        }
        p.setBrush(g.colores[0]);
        p.drawRect(QRectF(x - r, y + 0.3 * r, 2 * r, 0.22 * r));
        // Over the gores, the gradient lightens the top left and darkens toward the bottom.
        QRadialGradient luz(x - 0.4 * r, y - 0.4 * r, 1.8 * r);
        luz.setColorAt(0, QColor(255, 255, 255, 110));
        luz.setColorAt(0.5, QColor(255, 255, 255, 0));
        luz.setColorAt(1, QColor(0, 0, 40, 120));
        p.setBrush(luz);
        p.drawRect(QRectF(x - r, y - r, 2 * r, 2.5 * r));
        p.restore();
        p.setPen(QPen(QColor(40, 30, 50), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(envoltura);
        // Ropes and basket.
        const double cesta = y + 1.8 * r;
        // The ropes run from the neck corners slightly inward to the basket at y + 1.8 r.
        p.drawLine(QPointF(x - 0.25 * r, y + 1.45 * r), QPointF(x - 0.2 * r, cesta));
        p.drawLine(QPointF(x + 0.25 * r, y + 1.45 * r), QPointF(x + 0.2 * r, cesta));
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(QRectF(x - 0.22 * r, cesta, 0.44 * r, 0.3 * r));
    }
}

void dibujaPajaros(QPainter& p)
{
    Azar azar(15);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 16; ++i) {
        // Each of the 16 birds spans 2a, with a from 4 to 8 px. The two curves meet at (x, y), and
        // the wing tips sit 0.3 a above that point.
        const double x = azar.entre(290, 600), y = azar.entre(30, 170), a = azar.entre(4, 8);
        p.setPen(QPen(QColor(40, 30, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath ave({x - a, y - a * 0.3});
        ave.quadTo(x - a * 0.4, y - a * 0.6, x, y);
        ave.quadTo(x + a * 0.4, y - a * 0.6, x + a, y - a * 0.3);
        p.drawPath(ave);
    }
}

}  // namespace tes::arte
