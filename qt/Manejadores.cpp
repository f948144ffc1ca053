// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Manejadores.h"

#include "qt/CajaMensaje.h"
#include "qt/CanalInstancia.h"

#include <QApplication>
#include <QLockFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace tes {

namespace {
// Both slots stay null until registraCandado fills them; terminaAhora unlocks only the non-null
// ones.
QLockFile* candados_[2] = {nullptr, nullptr};
const CanalInstancia* canal_ = nullptr;
}

void protege(const std::function<void()>& manejador)
{
    if (!manejador)
        return;
    QString descripcion;
    try {
        manejador();
        // Returning here means the message box appears only when the handler throws.
        return;
    } catch (const std::exception& e) {
        descripcion = QString::fromStdString(e.what());
    } catch (...) {
        descripcion = QStringLiteral("Error desconocido");
    }
    QMessageBox caja(QMessageBox::Critical, QCoreApplication::applicationName(), textoCaja(descripcion),
                     QMessageBox::Ok);
    caja.exec();
    // Once the box is closed, the process ends with status 1 and the exception is not rethrown
    // into the event loop.
    terminaAhora(1);
}

void registraCandado(QLockFile* candado, QLockFile* otro)
{
    // Each call replaces both slots, so a later call without a second lock clears it.
    candados_[0] = candado;
    candados_[1] = otro;
}

void registraCanal(const CanalInstancia* canal)
{
    canal_ = canal;
}

void terminaAhora(int codigo)
{
    if (canal_)
        canal_->retira();
    for (QLockFile* candado : candados_)
        if (candado)
            candado->unlock();
    // Needed because _Exit skips flushing stdio buffers.
    std::fflush(nullptr);
    std::_Exit(codigo);
}

} // namespace tes
