// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Manejadores.h"

#include "qt/CanalInstancia.h"

#include <QApplication>
#include <QLockFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace tes {

namespace {
QLockFile* candado_ = nullptr;
const CanalInstancia* canal_ = nullptr;
}

void protege(const std::function<void()>& manejador)
{
    if (!manejador)
        return;
    QString descripcion;
    try {
        manejador();
        return;
    } catch (const std::exception& e) {
        descripcion = QString::fromStdString(e.what());
    } catch (...) {
        descripcion = QStringLiteral("Error desconocido");
    }
    QMessageBox caja(QMessageBox::Critical, QCoreApplication::applicationName(), descripcion, QMessageBox::Ok);
    caja.exec();
    terminaAhora(1);
}

void registraCandado(QLockFile* candado)
{
    candado_ = candado;
}

void registraCanal(const CanalInstancia* canal)
{
    canal_ = canal;
}

void terminaAhora(int codigo)
{
    if (canal_)
        canal_->retira();
    if (candado_)
        candado_->unlock();
    std::fflush(nullptr);
    std::_Exit(codigo);
}

} // namespace tes
