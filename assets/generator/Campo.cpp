// SPDX-License-Identifier: GPL-3.0-or-later
// The land's shapes: sailing boats, a windmill, a church, villages, trees and
// a stone bridge. Objects are drawn from the back to the front and only where
// their own piece of ground is in sight.
#include "Azar.h"
#include "Objetos.h"
#include "Terreno.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tes::arte {

namespace {

constexpr double kPi = std::numbers::pi;

// Only the three hill layers take trees and houses. A spot on any other layer is refused.
bool esColina(Capa c) { return c == Capa::ColinaA || c == Capa::ColinaB || c == Capa::ColinaC; }

// Size of a thing standing at height y: the nearer, the larger.
double escalaEn(double y) { return 0.35 + (y - 330) / 260; }

// Every draw comes from the tree's own Azar in a fixed order, so one seed always gives the same
// tree.
void arbolRedondo(QPainter& p, double x, double y, double e, Azar& azar)
{
    // About 18 trees in 100 take a hue from 20 to 45; the rest take one from 85 to 140.
    const double tono = azar.real() < 0.18 ? azar.entre(20, 45) : azar.entre(85, 140);
    const bool flores = azar.real() < 0.12;
    p.setPen(QPen(QColor(70, 45, 25), 1.5 * e));
    p.drawLine(QPointF(x, y), QPointF(x, y - 9 * e));
    const double r = 8 * e;
    p.setPen(QPen(QColor(20, 40, 20, 160), 0.8));
    p.setBrush(aColor(desdeHsv(tono, 0.7, 0.38)));
    p.drawEllipse(QPointF(x, y - 12 * e), r, r * 1.1);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // Six leaf blobs scatter within 0.55 r of a point 0.2 r left of the crown. For e = 1 the
        // crown radius is 8, and the blobs are 3.04 by 2.72 px and lie within 4.4 px.
        const double a = azar.entre(0, 2 * kPi), d = azar.entre(0, 0.55) * r;
        p.setBrush(aColor(desdeHsv(tono + azar.entre(-10, 10), 0.65, azar.entre(0.5, 0.85))));
        p.drawEllipse(QPointF(x - 0.2 * r + std::cos(a) * d, y - 13 * e + std::sin(a) * d), r * 0.38, r * 0.34);
    }
    if (flores) {
        for (int i = 0; i < 7; ++i) {
            p.setBrush(QColor(255, 190, 220));
            p.drawEllipse(QPointF(x + azar.entre(-0.8, 0.8) * r, y - 12 * e + azar.entre(-0.8, 0.8) * r), 1.1 * e, 1.1 * e);
        }
    }
}

void cipres(QPainter& p, double x, double y, double e, Azar& azar)
{
    // The crown is a flame made of two mirrored cubic curves, from the tip 30 e above the base
    // down to the base and back. For e = 1.35 it is 40.5 px tall.
    QPainterPath llama({x, y - 30 * e});
    llama.cubicTo(x + 6 * e, y - 18 * e, x + 5 * e, y - 4 * e, x, y);
    llama.cubicTo(x - 5 * e, y - 4 * e, x - 6 * e, y - 18 * e, x, y - 30 * e);
    p.setPen(QPen(QColor(10, 35, 20), 0.8));
    p.setBrush(aColor(desdeHsv(azar.entre(130, 160), 0.7, 0.3)));
    p.drawPath(llama);
    p.setPen(QPen(aColor(desdeHsv(110, 0.6, 0.6)), 0.9 * e));
    // Four light strokes sit 6, 12, 18 and 24 e above the base, and each rises 3 e to the right.
    for (int i = 0; i < 4; ++i) {
        const double h = y - (6 + i * 6) * e;
        p.drawLine(QPointF(x - 1.5 * e, h), QPointF(x + 1.8 * e, h - 3 * e));
    }
}

void casa(QPainter& p, double x, double y, double e, Azar& azar)
{
    // The house is 9 to 15 e wide and 7 to 10 e tall. The front wall takes 72 percent of the
    // width, and the darker side wall takes the other 28.
    const double w = azar.entre(9, 15) * e, h = azar.entre(7, 10) * e;
    const QColor pared = aColor(desdeHsv(azar.entre(20, 60), azar.entre(0.15, 0.5), azar.entre(0.8, 1.0)));
    const QColor sombra = pared.darker(135);
    p.setPen(QPen(QColor(60, 40, 30), 0.7));
    p.setBrush(pared);
    p.drawRect(QRectF(x - w / 2, y - h, w * 0.72, h));
    p.setBrush(sombra);
    p.drawRect(QRectF(x - w / 2 + w * 0.72, y - h, w * 0.28, h));
    QPolygonF tejado;
    tejado << QPointF(x - w / 2 - e, y - h) << QPointF(x - w / 2 + w * 0.36, y - h - 6 * e)
           << QPointF(x + w / 2 + e * 0.5, y - h - 6 * e) << QPointF(x + w / 2 + e, y - h);
    // Three roofs in four take a hue from 0 to 18; the rest take one from 200 to 230.
    const double tono = azar.real() < 0.75 ? azar.entre(0, 18) : azar.entre(200, 230);
    p.setBrush(aColor(desdeHsv(tono, 0.75, 0.75)));
    p.drawPolygon(tejado);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 70, 110));
    p.drawRect(QRectF(x - w / 2 + w * 0.12, y - h * 0.7, w * 0.16, h * 0.3));
    p.setBrush(QColor(250, 220, 120));
    p.drawRect(QRectF(x - w / 2 + w * 0.42, y - h * 0.7, w * 0.16, h * 0.3));
    p.setBrush(QColor(100, 60, 30));
    p.drawRect(QRectF(x - w / 2 + w * 0.25, y - h * 0.45, w * 0.14, h * 0.45));
}

// The mill has a fixed size and is not scaled by escalaEn.
void molino(QPainter& p, double x, double y)
{
    QPolygonF torre;
    // The tower is 22 px wide at y + 4 and narrows to 12 px at y - 34.
    torre << QPointF(x - 11, y + 4) << QPointF(x - 6, y - 34) << QPointF(x + 6, y - 34) << QPointF(x + 11, y + 4);
    p.setPen(QPen(QColor(70, 50, 40), 1));
    p.setBrush(QColor(240, 232, 210));
    p.drawPolygon(torre);
    p.setPen(QPen(QColor(190, 170, 150), 1));
    // Courses run every 5 px from y - 28 down to y - 3, which makes six lines.
    for (double h = y - 28; h < y + 2; h += 5) p.drawLine(QPointF(x - 9, h), QPointF(x + 9, h));
    p.setPen(QPen(QColor(70, 50, 40), 1));
    p.setBrush(QColor(170, 40, 40));
    // drawChord takes angles in sixteenths of a degree. Angles 0 to 180 keep the upper half of the
    // 18 by 16 ellipse, whose flat side lies on the tower top at y - 34.
    p.drawChord(QRectF(x - 9, y - 42, 18, 16), 0, 180 * 16);
    p.setBrush(QColor(80, 60, 40));
    p.drawRect(QRectF(x - 2.5, y - 8, 5, 10));
    const QPointF eje(x, y - 31);
    for (int i = 0; i < 4; ++i) {
        // The four sails are a quarter turn apart, all turned by 0.35 rad. Each one starts a
        // quarter of the way along its 34 px arm and reaches 5 px to one side of it.
        const double a = 0.35 + i * kPi / 2;
        const QPointF punta = eje + QPointF(std::cos(a), std::sin(a)) * 34;
        const QPointF lado = QPointF(-std::sin(a), std::cos(a)) * 5;
        QPolygonF aspa;
        aspa << eje + (punta - eje) * 0.25 << punta << punta + lado << eje + (punta - eje) * 0.25 + lado;
        p.setPen(QPen(QColor(60, 40, 30), 1));
        p.setBrush(QColor(245, 240, 225, 200));
        p.drawPolygon(aspa);
        p.setPen(QPen(QColor(120, 90, 60), 0.6));
        // Slats cross each sail at fractions 0.35, 0.48, 0.61 and so on of the arm.
        for (double t = 0.35; t < 1.0; t += 0.13) p.drawLine(eje + (punta - eje) * t, eje + (punta - eje) * t + lado);
        p.setPen(QPen(QColor(60, 40, 30), 1.6));
        p.drawLine(eje, punta);
    }
    p.setBrush(QColor(60, 40, 30));
    p.drawEllipse(eje, 2.2, 2.2);
}

// The church has a fixed size: the nave lies left of x and the tower right of it. The cross tops
// out at y - 65.
void iglesia(QPainter& p, double x, double y)
{
    p.setPen(QPen(QColor(60, 40, 30), 0.9));
    p.setBrush(QColor(236, 222, 190));
    p.drawRect(QRectF(x - 18, y - 16, 26, 16));
    p.setBrush(QColor(200, 70, 50));
    QPolygonF nave;
    nave << QPointF(x - 20, y - 16) << QPointF(x - 5, y - 27) << QPointF(x + 10, y - 16);
    p.drawPolygon(nave);
    p.setBrush(QColor(226, 210, 176));
    p.drawRect(QRectF(x + 8, y - 38, 10, 38));
    p.setBrush(QColor(70, 110, 160));
    QPolygonF aguja;
    aguja << QPointF(x + 7, y - 38) << QPointF(x + 13, y - 58) << QPointF(x + 19, y - 38);
    p.drawPolygon(aguja);
    p.setPen(QPen(QColor(240, 200, 60), 1.2));
    p.drawLine(QPointF(x + 13, y - 58), QPointF(x + 13, y - 65));
    p.drawLine(QPointF(x + 10.5, y - 62), QPointF(x + 15.5, y - 62));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 50, 80));
    p.drawEllipse(QPointF(x + 13, y - 30), 2.5, 2.5);
    p.drawRect(QRectF(x - 9, y - 9, 5, 9));
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(x - 15 + i * 7, y - 13, 2.5, 4));
}

// The bridge crosses at y = 600 and reaches 10 px past each bank, plus 8 px of abutment.
void puente(QPainter& p)
{
    const double y = 600;
    const double c = centroRio(y), w = anchoRio(y) / 2 + 10;
    QPainterPath arco;
    arco.moveTo(c - w - 8, y - 4);
    arco.lineTo(c + w + 8, y - 4);
    arco.lineTo(c + w + 8, y + 6);
    arco.lineTo(c + w, y + 6);
    // The quadratic arch has its control point at y - 24, so at the middle its underside rises to
    // y - 9.
    arco.quadTo(c, y - 24, c - w, y + 6);
    arco.lineTo(c - w - 8, y + 6);
    arco.closeSubpath();
    p.setPen(QPen(QColor(70, 60, 50), 1.2));
    p.setBrush(QColor(180, 160, 130));
    p.drawPath(arco);
    p.save();
    // The clip keeps the bricks inside the bridge, and restore ends the clip before the railing is
    // drawn.
    p.setClipPath(arco);
    p.setPen(QPen(QColor(120, 100, 80), 0.8));
    for (double yy = y - 4; yy < y + 8; yy += 3.5)
        for (double xx = c - w - 8 + (static_cast<int>(yy) % 2) * 3; xx < c + w + 8; xx += 6)
            p.drawRect(QRectF(xx, yy, 6, 3.5));
    p.restore();
    p.setPen(QPen(QColor(90, 70, 50), 1.5));
    p.drawLine(QPointF(c - w - 8, y - 8), QPointF(c + w + 8, y - 8));
    // The railing runs at y - 8, with a post every 6 px down to the deck.
    for (double xx = c - w - 6; xx <= c + w + 6; xx += 6) p.drawLine(QPointF(xx, y - 8), QPointF(xx, y - 4));
}

}  // namespace

void dibujaBarcos(QPainter& p)
{
    Azar azar(21);
    int hechos = 0;
    // Boats take seed 21, at most 60 tries, and stop after 6.
    for (int intento = 0; intento < 60 && hechos < 6; ++intento) {
        const double x = azar.entre(300, 840), y = azar.entre(392, 468);
        // A spot is kept only if it and the points 14 px to each side and 10 px lower are all
        // lake.
        if (capaEn(x, y) != Capa::Lago || capaEn(x - 14, y + 10) != Capa::Lago || capaEn(x + 14, y + 10) != Capa::Lago)
            continue;
        ++hechos;
        // Boats grow with y: a boat at y = 392 gets e of about 0.71, and one at 468 gets 1.4.
        const double e = 0.6 + (y - 380) / 110;
        QPolygonF casco;
        casco << QPointF(x - 12 * e, y) << QPointF(x + 12 * e, y) << QPointF(x + 8 * e, y + 5 * e) << QPointF(x - 8 * e, y + 5 * e);
        p.setPen(QPen(QColor(40, 25, 20), 0.8));
        p.setBrush(QColor(120, 60, 30));
        p.drawPolygon(casco);
        const QColor vela = aColor(desdeHsv(azar.entre(0, 360), azar.entre(0, 0.7), 0.97));
        QPolygonF triangulo;
        triangulo << QPointF(x, y - 1) << QPointF(x, y - 24 * e) << QPointF(x + 11 * e, y - 2);
        p.setBrush(vela);
        p.drawPolygon(triangulo);
        QPolygonF foque;
        foque << QPointF(x - 1, y - 1) << QPointF(x - 1, y - 18 * e) << QPointF(x - 8 * e, y - 2);
        p.setBrush(vela.darker(120));
        p.drawPolygon(foque);
        // Trembling reflection.
        for (int k = 0; k < 5; ++k) {
            QColor r = vela;
            // The five reflection lines fade from alpha 90 to 30. Each lies 3 px lower and e
            // narrower on each side.
            r.setAlpha(90 - k * 15);
            p.setPen(QPen(r, 1.3));
            const double yy = y + 6 * e + k * 3;
            p.drawLine(QPointF(x - (6 - k) * e, yy), QPointF(x + (8 - k) * e, yy));
        }
    }
}

void dibujaCampo(QPainter& p)
{
    // The mill and the church stand at fixed x positions, set 4 and 6 px below the hill tops.
    molino(p, 112, cimaColinaA(112) + 4);
    iglesia(p, 900, cimaColinaB(905) + 6);

    struct Cosa {
        double x, y;
        int clase;  // 0 round tree, 1 cypress, 2 house
        // Each thing draws its seed from the main Azar when it is created. The sort below reorders
        // the things, but each keeps its own look.
        std::uint64_t semilla;
    };
    std::vector<Cosa> cosas;
    Azar azar(22);
    // A spot is free when it is on a hill, has the same layer 1 px above and 3 px below it, and
    // has no river at its own x or 8 px to either side.
    auto sitioLibre = [](double x, double y) {
        return esColina(capaEn(x, y)) && capaEn(x, y) == capaEn(x, y - 1) && !enRio(x, y) && !enRio(x + 8, y)
            && !enRio(x - 8, y) && capaEn(x, y + 3) == capaEn(x, y);
    };
    // Villages in three clusters.
    const double pueblos[][2] = {{700, 525}, {875, 392}, {250, 428}};
    // Each village makes 16 tries within 60 px across and 18 px up or down. Only free spots get a
    // house.
    for (const auto& pueblo : pueblos) {
        for (int i = 0; i < 16; ++i) {
            const double x = pueblo[0] + azar.entre(-60, 60), y = pueblo[1] + azar.entre(-18, 18);
            if (sitioLibre(x, y)) cosas.push_back({x, y, 2, azar.siguiente()});
        }
    }
    // Trees make 700 tries between y 330 and 660. About 3 accepted spots in 10 get a cypress.
    for (int i = 0; i < 700; ++i) {
        const double x = azar.entre(0, kAncho), y = azar.entre(330, 660);
        if (!sitioLibre(x, y)) continue;
        const int clase = azar.real() < 0.3 ? 1 : 0;
        cosas.push_back({x, y, clase, azar.siguiente()});
    }
    // Trees along the river banks.
    for (double y = 482; y < 660; y += 7) {
        for (int lado : {-1, 1}) {
            // River-bank trees stand 5 to 11 px past the bank, on both sides, every 7 px of y.
            const double x = centroRio(y) + lado * (anchoRio(y) / 2 + 5 + azar.entre(0, 6));
            if (esColina(capaEn(x, y)) && capaEn(x, y) == capaEn(x, y - 2)) cosas.push_back({x, y, 0, azar.siguiente()});
        }
    }
    // Things higher on the picture are drawn first, and nearer ones cover them. stable_sort keeps
    // creation order where y ties.
    std::stable_sort(cosas.begin(), cosas.end(), [](const Cosa& a, const Cosa& b) { return a.y < b.y; });
    for (const auto& c : cosas) {
        Azar local(c.semilla);
        // escalaEn gives 0.35 at y 330 and about 1.62 at y 660. Houses take 1.2 times that.
        const double e = escalaEn(c.y);
        if (c.clase == 0) arbolRedondo(p, c.x, c.y, e, local);
        else if (c.clase == 1) cipres(p, c.x, c.y, e, local);
        else casa(p, c.x, c.y, e * 1.2, local);
    }
    // The bridge is drawn last, over any tree or house near it.
    puente(p);
}

}  // namespace tes::arte
