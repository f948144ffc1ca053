// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dibujo.h"

#include <QImage>

namespace tes {

/// The pixels of a picture for the Qt layer: one decoded QImage that every
/// view (every puzzle cell) shares.
class FuenteDibujoQt final : public FuenteDibujo
{
public:
    explicit FuenteDibujoQt(QImage imagen);
    ~FuenteDibujoQt() override;

    int ancho() const override { return imagen_.width(); }
    int alto() const override { return imagen_.height(); }
    const QImage& imagen() const { return imagen_; }

    /// A whole picture made of this image (converted to a fast drawing format).
    static Dibujo crea(QImage imagen);
    /// The Qt source behind a picture; null when empty or not a Qt picture.
    static const FuenteDibujoQt* de(const Dibujo& d);
    /// The pixels a picture shows (a copy of its rectangle).
    static QImage pixeles(const Dibujo& d);

private:
    QImage imagen_;
};

} // namespace tes
