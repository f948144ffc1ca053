// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TrabajosQt.h"

#include "qt/ArchivosDibujo.h"
#include "qt/DecodificaJPEG.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/Manejadores.h"
#include "qt/UnidadesQt.h"

#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <new>

namespace tes {

TrabajosQt::TrabajosQt()
{
    // A preview and a whole picture decode side by side.
    hilos_.setMaxThreadCount(2);
}

TrabajosQt::~TrabajosQt()
{
    hilos_.waitForDone();
}

void TrabajosQt::lanza(std::function<void()> trabajo, std::function<void()> entrega)
{
    ++pendientes_;
    hilos_.start([this, trabajo = std::move(trabajo), entrega = std::move(entrega)]() mutable {
        trabajo();
        QMetaObject::invokeMethod(
            qApp,
            [this, entrega = std::move(entrega)] {
                --pendientes_;
                protege(entrega);
            },
            Qt::QueuedConnection);
    });
}

void TrabajosQt::espera()
{
    while (pendientes_ > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

namespace {

/// The size of a picture whose longer side is brought down to `ladoMaximo`.
QSize tamanoEscalado(QSize tamano, int ladoMaximo)
{
    const int lado = std::max(tamano.width(), tamano.height());
    if (lado <= ladoMaximo)
        return tamano;
    const double f = static_cast<double>(ladoMaximo) / lado;
    return {std::max(1, static_cast<int>(std::lround(tamano.width() * f))),
            std::max(1, static_cast<int>(std::lround(tamano.height() * f)))};
}

/// A picture the decoder already brought near the size, finished smoothly.
QImage aLado(QImage imagen, QSize guardado, int ladoMaximo)
{
    const QSize escalado = tamanoEscalado(guardado, ladoMaximo);
    if (imagen.size() == escalado)
        return imagen;
    return imagen.scaled(escalado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

DibujoCargado cargaDibujoEscalado(const std::string& ruta, int ladoMaximo)
{
    DibujoCargado r;
    try {
        if (ladoMaximo <= 0) {
            r.dibujo = cargaDibujoArchivo(ruta);
            r.anchoOriginal = r.dibujo.ancho();
            r.altoOriginal = r.dibujo.alto();
            return r;
        }
        preparaLecturaDibujos();
        const QString nombre = aQString(ruta);
        if (auto jpeg = decodificaJPEG(nombre, ladoMaximo)) {
            // Scaled as stored, then turned upright: the box follows the
            // picture as shown.
            const QImageIOHandler::Transformations t = jpeg->orientacion;
            const bool gira = t & QImageIOHandler::TransformationRotate90;
            const QSize erguido = gira ? jpeg->guardado.transposed() : jpeg->guardado;
            r.anchoOriginal = erguido.width();
            r.altoOriginal = erguido.height();
            r.dibujo = FuenteDibujoQt::crea(derecha(aLado(std::move(jpeg->imagen), jpeg->guardado, ladoMaximo), t));
            return r;
        }
        QImageReader lector(nombre);
        lector.setAutoTransform(true);
        const QSize tamano = lector.size();  // from the header, as stored
        if (!tamano.isValid()) {
            // Let the decoder say what is wrong.
            return cargaDibujoEscalado(ruta, 0);
        }
        compruebaTamanoDibujo(tamano, nombre);
        const bool gira = lector.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize erguido = gira ? tamano.transposed() : tamano;
        r.anchoOriginal = erguido.width();
        r.altoOriginal = erguido.height();
        if (const QSize escalado = tamanoEscalado(tamano, ladoMaximo); escalado != tamano)
            lector.setScaledSize(escalado);  // applies before the turn: kept as stored
        QImage imagen;
        if (!lector.read(&imagen))
            return cargaDibujoEscalado(ruta, 0);
        r.dibujo = FuenteDibujoQt::crea(std::move(imagen));
    } catch (const ErrorPlataforma& e) {
        r = DibujoCargado{};
        r.error = e.what();
    } catch (const std::bad_alloc&) {
        r = DibujoCargado{};
        r.error = "No hay memoria suficiente para cargar la imagen " + ruta;
    }
    return r;
}

} // namespace tes
