// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTest>

namespace tes::prueba {

/// Handles events until `hecho()` holds, for five seconds at most; whether
/// it holds.
template <typename F>
bool esperaA(F hecho)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < 5000)
        QTest::qWait(10);
    return hecho();
}

} // namespace tes::prueba
