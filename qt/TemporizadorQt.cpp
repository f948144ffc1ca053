// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TemporizadorQt.h"

#include "qt/Manejadores.h"

namespace tes {

TemporizadorQt::TemporizadorQt()
{
    timer_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (alTick_) {
            auto manejador = alTick_;  // the handler may destroy the timer
            protege(manejador);
        }
    });
}

void TemporizadorQt::intervalo(int ms)
{
    intervalo_ = ms < 0 ? 0 : ms;
    actualiza();
}

void TemporizadorQt::habilitado(bool v)
{
    habilitado_ = v;
    actualiza();
}

void TemporizadorQt::actualiza()
{
    // Setting either property starts the count again.
    if (habilitado_ && intervalo_ > 0)
        timer_.start(intervalo_);
    else
        timer_.stop();
}

} // namespace tes
