// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the contract cases: the Qt implementation needs an application
// object, made on demand, and a known screen (see PantallaVirtual.h).
#include "Contrato.h"

#include "tests/qt/PantallaVirtual.h"

#include <QApplication>
#include <QFile>

#include <memory>

namespace tes::prueba {

INSTANTIATE_TEST_SUITE_P(Plataformas, Contrato, testing::Values(Implementacion::Memoria, Implementacion::Qt),
                         [](const testing::TestParamInfo<Implementacion>& i) {
                             return i.param == Implementacion::Memoria ? "memoria" : "qt";
                         });

} // namespace tes::prueba

namespace {

int argcQt = 1;
char nombreQt[] = "prueba_contrato_plataforma";
char* argvQt[] = {nombreQt, nullptr};
std::unique_ptr<QApplication> aplicacion;

} // namespace

namespace tes::prueba {

// Made only when a Qt case runs: each case runs in a process of its own, and
// the in-memory cases need no toolkit.
void aseguraAplicacionQt()
{
    if (aplicacion)
        return;
    aplicacion = std::make_unique<QApplication>(argcQt, argvQt);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace tes::prueba

int main(int argc, char* argv[])
{
    const QString config = tes::prueba::usaPantallaVirtual(QStringLiteral("teselario-contrato"));
    testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    aplicacion.reset();
    QFile::remove(config);
    return resultado;
}
