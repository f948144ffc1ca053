// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/PlataformaQt.h"
#include "qt/VentanaQt.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>

namespace tes::prueba {

/// A photo-like picture whose every pixel differs from its neighbours, so a
/// shift or a blur by one pixel shows.
QImage imagenRuidosa(int ancho, int alto, std::uint32_t semilla);

/// A smooth photo-like picture: slow waves of colour.
QImage imagenSuave(int ancho, int alto);

/// A picture of one colour, `lado` pixels square.
Dibujo liso(QColor c, int lado = 8);

/// Paints a surface on an image at a device pixel ratio.
QImage pintaSuperficie(SuperficieQt& s, double dpr);

/// The inner surface of a window.
SuperficieQt& superficieDe(Ventana& v);

/// Twips of n whole pixels.
inline Twips px(int n) { return static_cast<Twips>(n) * 15.0f; }

/// Mean absolute difference per channel between two images; far above any
/// tolerance for images of different sizes.
double diferenciaMedia(const QImage& a, const QImage& b);

} // namespace tes::prueba
