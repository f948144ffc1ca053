// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TrabajosQt.h"

#include "qt/ArchivosDibujo.h"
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
        const int lado = std::max(tamano.width(), tamano.height());
        if (lado > ladoMaximo) {
            // The scaled size applies before the turn: keep it as stored.
            const double f = static_cast<double>(ladoMaximo) / lado;
            lector.setScaledSize(QSize(std::max(1, static_cast<int>(std::lround(tamano.width() * f))),
                                       std::max(1, static_cast<int>(std::lround(tamano.height() * f)))));
        }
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
