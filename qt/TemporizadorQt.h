// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"

#include <QTimer>

#include <functional>

namespace tes {

/// A timer that ticks while enabled with an interval above 0.
class TemporizadorQt final : public Temporizador
{
public:
    TemporizadorQt();

    void intervalo(int ms) override;
    void habilitado(bool v) override;
    void alTick(std::function<void()> manejador) override { alTick_ = std::move(manejador); }

private:
    void actualiza();

    QTimer timer_;
    int intervalo_ = 0;
    bool habilitado_ = true;
    std::function<void()> alTick_;
};

} // namespace tes
