// SPDX-License-Identifier: GPL-3.0-or-later
// The valley is painted in two kinds of passes: per-pixel colour for the
// sky, the mountains, the lake, the patchwork of fields and the river, and
// brush work with QPainter for everything with a shape (sun, clouds,
// balloons, trees, houses, flowers). Every region carries texture, so that
// any 64 x 64 cell of the picture can be told from the others.
#include "Paisaje.h"

#include "Azar.h"
#include "Objetos.h"
#include "Terreno.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace tes::arte {

namespace {

double fraccion(double v) { return v - std::floor(v); }

// Light on a mountain face: the ridge's own slope near the crest, blending
// further down into gullies that wander with a smooth noise field.
double luzDeMonte(double x, double y, double cima, double (*perfil)(double), int capa)
{
    const double pendiente = (perfil(x + 6) - perfil(x - 6)) / 12;
    const double cresta = limita(0.55 - pendiente * 1.2, 0.1, 1.0);
    const double giro = 5 * ruido2(x / 70, y / 45, capa) + (y - cima) * 0.015;
    const double barranco = 0.5 + 0.4 * std::sin(x * 0.075 + giro);
    const double peso = limita((y - cima) / 45);
    return cresta + (barranco - cresta) * peso;
}

Rgb montanaLejana(double x, double y)
{
    const double cima = cimaLejana(x);
    const double luz = luzDeMonte(x, y, cima, cimaLejana, 34);
    const double u = x / kAncho;
    Rgb c = desdeHsv(262 - 25 * u, 0.38, 0.3 + 0.5 * luz);
    // Slanting strata in the rock.
    c = mezcla(c, {0, 0, 0}, 0.3 * (ruido((x + y * 0.7) / 5, (y - x * 0.4) / 1.8, 31) - 0.5));
    // Snow caps only on the high peaks, deeper on the highest, ragged at the edge.
    const double nieve = 42 * limita((262 - cima) / 55) * (0.55 + 0.6 * ruido(x / 7, y / 6, 32));
    if (y - cima < nieve) {
        const Rgb blanca = mezcla({160, 156, 210}, {255, 248, 250}, luz);
        c = mezcla(c, blanca, limita((nieve - (y - cima)) / 4));
    }
    return mezcla(c, colorCielo(x, 380), 0.5 * limita((y - 260) / 130));
}

Rgb montanaCercana(double x, double y)
{
    const double cima = cimaCercana(x);
    const double luz = luzDeMonte(x, y, cima, cimaCercana, 36);
    const double u = x / kAncho;
    Rgb c = desdeHsv(150 + 50 * u, 0.5, 0.22 + 0.4 * luz);
    // Pine woods: dark dots that thicken down the slope.
    const double bosque = ruido(x / 2.2, y / 2.6, 33);
    if (bosque > 0.75 - limita((y - cima) / 60) * 0.2) c = mezcla(c, {12, 48, 40}, 0.7);
    if (y - cima < 2) c = mezcla(c, {30, 30, 60}, 0.5);
    return mezcla(c, colorCielo(x, 390), 0.35 * limita((y - 330) / 50));
}

Rgb lago(double x, double y)
{
    const double d = y - kOrilla;
    Rgb c = colorCielo(x, kOrilla - d * 2.2);
    c = mezcla(c, {26, 70, 142}, 0.3 + 0.35 * limita(d / 100));
    // Reflection of the near mountains just under the shore.
    if (d < (kOrilla - cimaCercana(x)) * 0.7) c = mezcla(c, {28, 80, 82}, 0.55);
    const double onda = ruido(x / 26 + std::sin(y * 0.7), y / 2.1, 40);
    c = mezcla(c, onda > 0.5 ? Rgb{255, 255, 255} : Rgb{0, 20, 60}, std::abs(onda - 0.5) * 0.45);
    const double sol = std::exp(-(x - kSolX) * (x - kSolX) / (2 * 40.0 * 40.0));
    if (ruido(x / 7, y / 1.6, 41) > 0.62) c = mezcla(c, {255, 226, 140}, 0.85 * sol);
    return c;
}

struct Campo {
    double tono, saturacion, valor;
};

constexpr Campo kCampos[] = {
    {52, 0.78, 0.95},  // wheat
    {100, 0.62, 0.72}, // meadow
    {132, 0.7, 0.5},   // dark crop
    {272, 0.45, 0.78}, // lavender
    {4, 0.75, 0.88},   // poppies
    {30, 0.78, 0.95},  // pumpkins
    {24, 0.5, 0.55},   // ploughed earth
    {76, 0.7, 0.85},   // young barley
    {165, 0.5, 0.6},   // cabbages
    {45, 0.95, 1.0},   // sunflowers
    {332, 0.38, 0.95}, // flowering orchard
};

Rgb colina(double x, double y, double cima, int numero)
{
    const double v = y - cima;
    const double s = 1 + (y - 330) / 170;
    const double filaReal = v / (11 * s) + ruido(x / 90, numero, 50) * 0.9;
    const double fila = std::floor(filaReal);
    const double colReal = (x + 30 * std::sin(v * 0.05 + numero)) / (50 * s) + fila * 0.37;
    const double col = std::floor(colReal);
    const auto f = static_cast<std::int64_t>(fila), k = static_cast<std::int64_t>(col);
    const Campo& campo = kCampos[static_cast<int>(hash01(numero, f, k) * std::size(kCampos))];
    const double tono = campo.tono + (hash01(numero, f, k + 999) - 0.5) * 18;
    Rgb c = desdeHsv(tono, campo.saturacion, campo.valor);
    const double angulo = hash01(numero, k, f + 77) * std::numbers::pi;
    const double surco = std::sin((x * std::cos(angulo) + y * std::sin(angulo)) * 2 * std::numbers::pi / (4.5 * s));
    c = mezcla(c, surco > 0 ? Rgb{255, 250, 220} : Rgb{20, 30, 10}, std::abs(surco) * 0.16);
    c = mezcla(c, {0, 0, 0}, (ruido(x / 2, y / 2, 51) - 0.5) * 0.18);
    // Hedges between the fields.
    if (fraccion(filaReal) < 0.09 || fraccion(colReal) < 0.05) c = mezcla({34, 86, 34}, {70, 130, 50}, ruido(x / 2, y / 2, 52));
    // Outline of the hill crest against what lies behind.
    if (v < 1.6) c = mezcla(c, {20, 50, 30}, 0.6);
    const double bruma = 0.35 * limita(1 - (y - 340) / 240);
    return mezcla(c, colorCielo(x, 370), bruma);
}

Rgb rio(double x, double y)
{
    const double centro = centroRio(y), ancho = anchoRio(y);
    const double borde = std::abs(x - centro) / (ancho / 2);
    Rgb c = mezcla({70, 150, 215}, {36, 92, 170}, limita((y - 470) / 300));
    const double corriente = ruido((x - centro) / 6, y / 2.5, 60);
    if (corriente > 0.66) c = mezcla(c, {235, 250, 255}, 0.7);
    else if (corriente < 0.3) c = mezcla(c, {20, 50, 110}, 0.35);
    if (borde > 0.86) c = mezcla(c, {200, 180, 120}, 0.7);
    return c;
}

Rgb prado(double x, double y)
{
    const double tono = 96 + 36 * (ruido(x / 70, y / 45, 70) - 0.5);
    const double valor = 0.42 + 0.3 * ruido(x / 18, y / 10, 71);
    return desdeHsv(tono, 0.68, valor);
}

Rgb pixel(double x, double y)
{
    const Capa capa = capaEn(x, y);
    if (capa >= Capa::ColinaA && enRio(x, y)) return rio(x, y);
    switch (capa) {
    case Capa::Cielo: return colorCielo(x, y);
    case Capa::MonteLejano: return montanaLejana(x, y);
    case Capa::MonteCercano: return montanaCercana(x, y);
    case Capa::Lago: return lago(x, y);
    case Capa::ColinaA: return colina(x, y, cimaColinaA(x), 1);
    case Capa::ColinaB: return colina(x, y, cimaColinaB(x), 2);
    case Capa::ColinaC: return colina(x, y, cimaColinaC(x), 3);
    case Capa::Prado: return prado(x, y);
    }
    return {};
}

void pintaPixeles(QImage& imagen, bool soloTierra)
{
    for (int y = 0; y < kAlto; ++y) {
        auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < kAncho; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (soloTierra && capaEn(px, py) == Capa::Cielo) continue;
            linea[x] = aColor(pixel(px, py)).rgb();
        }
    }
}

// A faint canvas grain over the whole picture.
void granoDeLienzo(QImage& imagen)
{
    for (int y = 0; y < kAlto; ++y) {
        auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < kAncho; ++x) {
            const double f = 1 + 0.07 * (ruido(x / 2.5, y / 2.5, 90) - 0.5);
            const QRgb p = linea[x];
            auto canal = [f](int v) { return static_cast<int>(limita(v * f, 0, 255)); };
            linea[x] = qRgb(canal(qRed(p)), canal(qGreen(p)), canal(qBlue(p)));
        }
    }
}

// Brush strokes over the mountains, in the colours already there, running
// down the slopes; clipped so they stay off the sky and the hills.
void pinceladasMontes(QPainter& p, const QImage& fuente)
{
    QPainterPath montes;
    montes.moveTo(0, kOrilla);
    for (int x = 0; x <= kAncho; x += 2) montes.lineTo(x, cimaLejana(x) + 1.5);
    montes.lineTo(kAncho, kOrilla);
    montes.closeSubpath();
    QPainterPath colinas;
    colinas.moveTo(0, kAlto);
    for (int x = 0; x <= kAncho; x += 2) colinas.lineTo(x, std::min(cimaColinaA(x), cimaColinaB(x)));
    colinas.lineTo(kAncho, kAlto);
    colinas.closeSubpath();
    p.save();
    p.setClipPath(montes.subtracted(colinas));
    Azar azar(16);
    for (int i = 0; i < 5000; ++i) {
        const double x = azar.entre(0, kAncho), y = azar.entre(180, kOrilla);
        const Capa capa = capaEn(x, y);
        if (capa != Capa::MonteLejano && capa != Capa::MonteCercano) continue;
        auto perfil = capa == Capa::MonteLejano ? cimaLejana : cimaCercana;
        const double pendiente = (perfil(x + 8) - perfil(x - 8)) / 16;
        const double largo = azar.entre(6, 13);
        const double dx = limita(pendiente, -1.5, 1.5) * 0.6 + azar.entre(-0.2, 0.2);
        const QColor base = fuente.pixelColor(static_cast<int>(x), static_cast<int>(y));
        QColor color = base.lighter(static_cast<int>(azar.entre(82, 125)));
        color.setAlpha(170);
        p.setPen(QPen(color, azar.entre(1.6, 2.8), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + dx * largo, y + largo));
    }
    p.restore();
}

}  // namespace

QImage dibujaPaisaje()
{
    QImage imagen(kAncho, kAlto, QImage::Format_RGB32);
    pintaPixeles(imagen, false);
    {
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        dibujaPinceladasCielo(p);
        dibujaArcoIris(p);
        dibujaSol(p);
        dibujaEstrellas(p);
        dibujaNubes(p);
    }
    // The land is painted again over the brush work that spilled past the ridges.
    pintaPixeles(imagen, true);
    {
        const QImage fuente = imagen.copy();
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        pinceladasMontes(p, fuente);
        dibujaBarcos(p);
        dibujaCampo(p);
        dibujaPrado(p);
        dibujaGlobos(p);
        dibujaPajaros(p);
    }
    granoDeLienzo(imagen);
    return imagen;
}

}  // namespace tes::arte
