// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game through the Qt layer on the offscreen platform.
#include <QApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The game keeps its instance lock here; keep tests apart from a game
    // that may be running on the same machine.
    const QByteArray carpeta = QByteArray("/tmp/teselario-prueba-juego-qt-") + QByteArray::number(getpid());
    mkdir(carpeta.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", carpeta);
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
