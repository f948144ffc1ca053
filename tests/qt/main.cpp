// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt layer's tests on the offscreen platform with a known screen:
// 1920 x 1080 at 96 dpi, with the platform's 2-pixel window frames.
#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // One file per process: ctest runs several of these at once, and a file
    // being rewritten while another process reads it would abort that one.
    const QString config = QDir::temp().filePath(
        QStringLiteral("teselario-pruebas-qt-pantalla-%1.json").arg(QCoreApplication::applicationPid()));
    QFile archivo(config);
    if (archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        archivo.write(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":true,)"
                      R"("screens":[{"name":"S","x":0,"y":0,"width":1920,"height":1080,)"
                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1.0}]})");
        archivo.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    QFile::remove(config);
    return resultado;
}
