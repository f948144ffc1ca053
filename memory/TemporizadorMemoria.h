// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/ComoMemoria.h"
#include "memory/Escritorio.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tes {

/// A timer on the platform's virtual clock. It ticks only when the test
/// advances the clock (PlataformaMemoria::avanza) or fires it directly.
/// Like the original design's timers it starts enabled with interval 0.
/// Enabling a disabled timer, or changing the interval, starts a new
/// period from the current virtual time.
class TemporizadorMemoria final : public Temporizador
{
public:
    explicit TemporizadorMemoria(std::shared_ptr<Escritorio> escritorio);
    ~TemporizadorMemoria() override;
    TemporizadorMemoria(const TemporizadorMemoria&) = delete;
    TemporizadorMemoria& operator=(const TemporizadorMemoria&) = delete;

    int intervalo() const { return intervalo_; }
    void intervalo(int ms) override;
    bool habilitado() const { return habilitado_; }
    void habilitado(bool v) override;
    void alTick(std::function<void()> manejador) override { alTick_ = std::move(manejador); }

    /// Enabled with a non-zero interval: it will tick.
    bool activo() const { return habilitado_ && intervalo_ > 0; }
    /// Virtual time of the next tick (meaningful when activo()).
    std::int64_t proximoMs() const { return proximoMs_; }
    /// Whether its handler is running right now.
    bool enManejador() const { return enManejador_; }
    std::uint64_t orden() const { return orden_; }
    /// How many times it has ticked.
    int ticks() const { return ticks_; }

    /// Runs the handler once, now; the due time is not touched.
    void dispara();
    /// The clock reached the due time: schedule the next one, then tick.
    void vence();

private:
    std::shared_ptr<Escritorio> escritorio_;
    std::uint64_t orden_;
    int intervalo_ = 0;
    bool habilitado_ = true;
    std::int64_t proximoMs_ = 0;
    bool enManejador_ = false;
    int ticks_ = 0;
    std::function<void()> alTick_;
    std::shared_ptr<const int> testigo_ = std::make_shared<const int>(0);
};

template <> struct EnMemoria<Temporizador> { using Tipo = TemporizadorMemoria; };

} // namespace tes
