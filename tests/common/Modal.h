// SPDX-License-Identifier: GPL-3.0-or-later
// Answering a modal window from a Qt test: the test's own code is blocked
// inside the window's event loop, so a timer does it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace tes::prueba {

/// Runs `accion` on the modal widget once it is up.
template <class F>
void cuandoHayaModal(F accion)
{
    auto* sondeo = new QTimer;
    QObject::connect(sondeo, &QTimer::timeout, [sondeo, accion] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            sondeo->stop();
            sondeo->deleteLater();
            accion(w);
        }
    });
    sondeo->start(10);
}

} // namespace tes::prueba
