// SPDX-License-Identifier: GPL-3.0-or-later
#include "Caras.h"

#include <QColor>
#include <QList>

#include <cmath>

namespace tes::arte {

namespace {

// The classic 16-colour palette, plus full transparency.
const QRgb kTransparente = qRgba(0, 0, 0, 0);
const QRgb kNegro = qRgb(0, 0, 0);
const QRgb kGranate = qRgb(128, 0, 0);
const QRgb kOliva = qRgb(128, 128, 0);
const QRgb kRojo = qRgb(255, 0, 0);
const QRgb kAmarillo = qRgb(255, 255, 0);
const QRgb kBlanco = qRgb(255, 255, 255);

QList<QRgb> paleta()
{
    return {kTransparente,       kNegro,          kGranate,           qRgb(0, 128, 0),    kOliva,
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128),
            kRojo,               qRgb(0, 255, 0), kAmarillo,          qRgb(0, 0, 255),    qRgb(255, 0, 255),
            qRgb(0, 255, 255),   kBlanco};
}

bool enElipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Colour of the face at a pixel centre, before the mouth and nose.
QRgb fondoCara(double x, double y)
{
    const double d = std::hypot(x - 16, y - 16);
    if (d > 15.2) return kTransparente;
    if (d > 13.9) return kNegro;
    if (enElipse(x, y, 11, 12.5, 1.3, 2.6) || enElipse(x, y, 21, 12.5, 1.3, 2.6)) return kNegro;
    // Highlight at the top left, shade along the lower right rim.
    if (enElipse(x, y, 9.5, 7.5, 2.2, 1.6)) return kBlanco;
    if (d > 12.2 && (x - 16) + (y - 16) > 9) return kOliva;
    return kAmarillo;
}

QRgb boca(int numero, double x, double y, QRgb fondo)
{
    switch (numero) {
    case 0:
        if (y > 21 && y < 23 && x > 10 && x < 22) return kNegro;
        break;
    case 1: {
        const double d = std::hypot(x - 16, y - 14);
        if (d > 8.0 && d < 9.6 && y > 18.5 && std::abs(x - 16) < 7.6) return kNegro;
        break;
    }
    default: {
        const double d = std::hypot(x - 16, y - 13.5);
        if (d < 10.6 && y > 18) {
            if (d > 9.3 || y < 19) return kNegro;
            if (enElipse(x, y, 16, 23.4, 3.6, 1.4)) return kGranate;
            return kRojo;
        }
        if (numero == 3) {
            // A little nose between the eyes and the mouth.
            const double d = std::hypot(x - 16, y - 15.5);
            if (d < 1.9) return y > 16 ? kNegro : kOliva;
        }
        break;
    }
    }
    return fondo;
}

}  // namespace

QImage dibujaCara(int numero)
{
    QImage cara(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const QRgb fondo = fondoCara(px, py);
            cara.setPixel(x, y, fondo == kAmarillo || fondo == kOliva ? boca(numero, px, py, fondo) : fondo);
        }
    }
    // Stored as a real palette picture; every colour above is in the palette.
    return cara.convertToFormat(QImage::Format_Indexed8, paleta(), Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace tes::arte
