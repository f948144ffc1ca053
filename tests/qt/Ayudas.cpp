// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ayudas.h"

#include "qt/FuenteDibujoQt.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <random>

namespace tes::prueba {

// The seed fixes the generator's sequence, and each channel is drawn on its own from 0 to 255, so
// neighbouring pixels seldom match.
QImage imagenRuidosa(int ancho, int alto, std::uint32_t semilla)
{
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<int> canal(0, 255);
    QImage img(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            img.setPixel(x, y, qRgb(canal(azar), canal(azar), canal(azar)));
    return img;
}

Dibujo liso(QColor c, int lado)
{
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(c);
    return FuenteDibujoQt::crea(img);
}

// Each channel is 128 plus 127 times a sine or cosine, truncated, so it stays within 1 to 255.
// Periods of tens of pixels keep neighbours close.
QImage imagenSuave(int ancho, int alto)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            img.setPixel(x, y, qRgb(128 + static_cast<int>(127 * std::sin(x / 15.0 + y / 40.0)),
                                    128 + static_cast<int>(127 * std::sin(y / 17.0)),
                                    128 + static_cast<int>(127 * std::cos((x + y) / 23.0))));
    return img;
}

QImage pintaSuperficie(SuperficieQt& s, double dpr)
{
    // The image is made in device pixels, the logical size times dpr rounded, and tagged with dpr
    // so the painter works in logical units. For example, 100 × 50 at 1.5 gives 150 × 75 pixels.
    QImage img(QSize(qRound(s.width() * dpr), qRound(s.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    s.pintaEn(p, QRect(QPoint(0, 0), s.size()));
    p.end();
    return img;
}

SuperficieQt& superficieDe(Ventana& v)
{
    // A reference dynamic_cast throws std::bad_cast when v is not a VentanaQt.
    return *dynamic_cast<VentanaQt&>(v).superficie();
}

double diferenciaMedia(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1e9;
    // Both images are brought to one 32-bit format so pixel() compares like with like.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double suma = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            suma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The sum covers three channels per pixel, so dividing by 3 × pixels gives the mean
    // per-channel difference, from 0 to 255.
    return suma / (3.0 * x.width() * x.height());
}

} // namespace tes::prueba
