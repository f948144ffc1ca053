// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/TemporizadorMemoria.h"

#include <algorithm>

namespace tes {

// Takes a number from the desktop's shared counter, which gives every timer, window or other node
// a distinct, increasing orden, and registers the timer until the destructor removes it.
TemporizadorMemoria::TemporizadorMemoria(std::shared_ptr<Escritorio> escritorio)
    : escritorio_(std::move(escritorio))
    , orden_(escritorio_->siguienteOrden++)
{
    escritorio_->temporizadores.push_back(this);
}

TemporizadorMemoria::~TemporizadorMemoria()
{
    Escritorio::quita(escritorio_->temporizadores, this);
}

void TemporizadorMemoria::intervalo(int ms)
{
    // A negative interval counts as 0, and the period restarts from now even while the timer is
    // disabled.
    intervalo_ = std::max(ms, 0);
    proximoMs_ = escritorio_->ahoraMs + intervalo_;
}

void TemporizadorMemoria::habilitado(bool v)
{
    // Enabling a timer that is already enabled keeps its current due time.
    if (v && !habilitado_)
        proximoMs_ = escritorio_->ahoraMs + intervalo_;
    habilitado_ = v;
}

void TemporizadorMemoria::dispara()
{
    // The handler may change or destroy this timer.
    const auto vivo = std::weak_ptr<const int>(testigo_);
    // A copy, so a handler that replaces alTick_ or destroys the timer does not destroy the
    // function while it runs.
    const auto manejador = alTick_;
    ++ticks_;
    enManejador_ = true;
    try {
        if (manejador)
            manejador();
    } catch (...) {
        if (!vivo.expired())
            enManejador_ = false;
        throw;
    }
    if (!vivo.expired())
        enManejador_ = false;
}

void TemporizadorMemoria::vence()
{
    // Scheduled from the later of due time and now: with due 1000, now 1250 and interval 100, the
    // next tick is at 1350, so a late clock causes no run of catch-up ticks.
    proximoMs_ = std::max(proximoMs_, escritorio_->ahoraMs) + intervalo_;
    dispara();
}

} // namespace tes
