// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/FuenteDibujoQt.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>

namespace tes {

namespace {

// 32-bit formats draw onto the backing store without conversion.
QImage formatoRapido(QImage imagen)
{
    const auto formato = imagen.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (imagen.format() != formato)
        imagen.convertTo(formato);
    return imagen;
}

} // namespace

FuenteDibujoQt::FuenteDibujoQt(QImage imagen)
    : imagen_(formatoRapido(std::move(imagen)))
{
}

FuenteDibujoQt::~FuenteDibujoQt()
{
    // Giving a photo's hundred megabytes back to the system takes it some
    // milliseconds: a pool thread does it, so that a new game or a load
    // that drops the old picture does not wait for it.
    constexpr qsizetype grande = qsizetype(16) << 20;
    if (imagen_.sizeInBytes() < grande || !imagen_.isDetached())
        return;
    // Only while the application runs: a picture that outlives it (a static
    // object destroyed at exit) must not ask a pool that is going away for
    // work, or the exit waits for ever. It is freed here, in the call.
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return;
    if (QThreadPool* hilos = QThreadPool::globalInstance())
        hilos->start([imagen = std::move(imagen_)]() mutable { imagen = QImage(); });
}

Dibujo FuenteDibujoQt::crea(QImage imagen)
{
    if (imagen.isNull())
        return {};
    return Dibujo(std::make_shared<const FuenteDibujoQt>(std::move(imagen)));
}

const FuenteDibujoQt* FuenteDibujoQt::de(const Dibujo& d)
{
    return dynamic_cast<const FuenteDibujoQt*>(d.fuente().get());
}

QImage FuenteDibujoQt::pixeles(const Dibujo& d)
{
    const auto* f = de(d);
    if (!f)
        return {};
    const auto& r = d.recorte();
    return f->imagen().copy(r.x, r.y, r.ancho, r.alto);
}

} // namespace tes
