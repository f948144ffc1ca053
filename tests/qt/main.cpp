// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt layer's tests on the offscreen platform with a known screen:
// see PantallaVirtual.h.
#include "PantallaVirtual.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const QString config = tes::prueba::usaPantallaVirtual(QStringLiteral("teselario-pruebas-qt"));
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    QFile::remove(config);
    return resultado;
}
