// SPDX-License-Identifier: GPL-3.0-or-later
#include "Terreno.h"

#include "Azar.h"

#include <cmath>

namespace tes::arte {

namespace {

// Gaussian bump of height 1 at x == centro, falling to exp(-1) ≈ 0.37 at one ancho away; the ridge
// functions subtract it to lift a stretch of skyline or a hill top, and ancho must not be zero.
double campana(double x, double centro, double ancho)
{
    const double d = (x - centro) / ancho;
    return std::exp(-d * d);
}

// Rough ridge detail: large and small wrinkles from value noise.
double arrugas(double x, int capa, double amplitud)
{
    // Two octaves of noise: a coarse one sampled every 14 units and a finer one every 4.5 units at
    // 0.35 of the amplitude, on layers capa and capa + 1, so the callers' layers 10 and 20 never
    // share noise.
    return (ruido(x / 14.0, 0.5, capa) - 0.5) * amplitud + (ruido(x / 4.5, 0.5, capa + 1) - 0.5) * amplitud * 0.35;
}

}  // namespace

double cimaLejana(double x)
{
    // y grows downward, so subtracting lifts the ridge: the bump at x = 610 raises the far skyline
    // by up to 40 pixels above its base of about 245.
    return 245 + 32 * std::sin(x * 0.0095 + 1.0) + 18 * std::sin(x * 0.023 + 2.0) + 9 * std::sin(x * 0.061)
        - 40 * campana(x, 610, 90) + arrugas(x, 10, 26);
}

double cimaCercana(double x)
{
    return 322 + 30 * std::sin(x * 0.0072 + 4.0) + 13 * std::sin(x * 0.031 + 0.5) + arrugas(x, 20, 14);
}

// Hill A peaks near the left edge: at x = 110 its top is about 478 - 150 = 328, above the shore at
// 380, so it stands against the lake.
double cimaColinaA(double x) { return 478 - 150 * campana(x, 110, 240) + 6 * std::sin(x * 0.05); }

double cimaColinaB(double x) { return 474 - 135 * campana(x, 905, 210) + 5 * std::sin(x * 0.043 + 1); }

double cimaColinaC(double x)
{
    return 565 - 62 * campana(x, 700, 190) - 18 * std::sin(x * 0.011 + 0.7) + 4 * std::sin(x * 0.07);
}

double cimaPrado(double x) { return 652 + 18 * std::sin(x * 0.012 + 1.0) - 44 * campana(x, 90, 170) + 3 * std::sin(x * 0.09); }

// The layers are tested from front to back, and the first ridge at or above y wins. For example,
// at x = 500, y = 400, hill A's top is about 466, so the point falls through to the lake because
// 400 >= 380.
Capa capaEn(double x, double y)
{
    if (y >= cimaPrado(x)) return Capa::Prado;
    if (y >= cimaColinaC(x)) return Capa::ColinaC;
    if (y >= cimaColinaB(x)) return Capa::ColinaB;
    if (y >= cimaColinaA(x)) return Capa::ColinaA;
    if (y >= kOrilla) return Capa::Lago;
    if (y >= cimaCercana(x)) return Capa::MonteCercano;
    if (y >= cimaLejana(x)) return Capa::MonteLejano;
    return Capa::Cielo;
}

// The river centre starts at x = 520 on the line y = 470 and drifts left by 0.55 per row, with an
// 80-pixel meander. At y = 768, d = 298 and the centre is about 520 - 46 - 164 ≈ 310.
double centroRio(double y)
{
    const double d = y - 470;
    return 520 + 80 * std::sin(d * 0.019) - d * 0.55;
}

// The river is 5 pixels wide at y = 470 and widens by 0.42 per row, reaching about 130 at the
// bottom edge.
double anchoRio(double y) { return 5 + (y - 470) * 0.42; }

bool enRio(double x, double y)
{
    // Above y = 470 there is no river. Above about y = 458 anchoRio would also turn negative.
    if (y < 470) return false;
    return std::abs(x - centroRio(y)) < anchoRio(y) / 2;
}

Rgb mezcla(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb desdeHsv(double h, double s, double v)
{
    // fmod keeps the sign of h, so a negative hue is wrapped here: -30 becomes 330.
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360.0;
    s = limita(s);
    v = limita(v);
    const double c = v * s;
    const double hp = h / 60.0;
    const double x = c * (1 - std::abs(std::fmod(hp, 2.0) - 1));
    Rgb r;
    // hp lies in [0, 6) and picks one of six 60-degree sectors. The default case takes sector 5
    // and any rounding up to 6.
    switch (static_cast<int>(hp)) {
    case 0: r = {c, x, 0}; break;
    case 1: r = {x, c, 0}; break;
    case 2: r = {0, c, x}; break;
    case 3: r = {0, x, c}; break;
    case 4: r = {x, 0, c}; break;
    default: r = {c, 0, x}; break;
    }
    const double m = v - c;
    // Channels come out on a 0–255 scale but are not rounded; aColor clamps and rounds them.
    return {(r.r + m) * 255, (r.g + m) * 255, (r.b + m) * 255};
}

QColor aColor(const Rgb& c, int alfa)
{
    auto canal = [](double v) { return static_cast<int>(std::lround(limita(v, 0, 255))); };
    return QColor(canal(c.r), canal(c.g), canal(c.b), alfa);
}

Rgb colorCielo(double x, double y)
{
    const double u = limita(x / kAncho);
    const double t = std::pow(limita(y / 400.0), 1.3);
    // Top: violet on the left to deep night blue on the right.
    const Rgb arriba = mezcla({92, 54, 150}, {22, 34, 104}, u);
    // Horizon: gold by the sun, rose in the middle, turquoise on the right.
    const Rgb horizonte = u < 0.5 ? mezcla({255, 196, 92}, {250, 132, 150}, u * 2)
                                  : mezcla({250, 132, 150}, {104, 204, 226}, (u - 0.5) * 2);
    Rgb c = mezcla(arriba, horizonte, t);
    const double dx = x - kSolX, dy = y - kSolY;
    const double brillo = std::exp(-(dx * dx + dy * dy) / (2 * 130.0 * 130.0));
    c = mezcla(c, {255, 236, 170}, 0.7 * brillo);
    return c;
}

}  // namespace tes::arte
