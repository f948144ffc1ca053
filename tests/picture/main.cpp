// SPDX-License-Identifier: GPL-3.0-or-later
// The browser through the Qt layer on the offscreen platform.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The game writes its working picture beside its executable. Test runs
    // side by side would share that file, so each run executes from a
    // private hard link of this program in a folder of its own.
    const std::string carpeta = "/tmp/teselario-prueba-navegador-qt-" + std::to_string(getpid());
    if (!std::getenv("TESELARIO_COPIA_PRIVADA")) {
        char propio[PATH_MAX] = {};
        const ssize_t n = readlink("/proc/self/exe", propio, sizeof propio - 1);
        mkdir(carpeta.c_str(), 0700);
        const std::string copia = carpeta + "/prueba_navegador_qt";
        if (n > 0 && link(propio, copia.c_str()) == 0) {
            setenv("TESELARIO_COPIA_PRIVADA", carpeta.c_str(), 1);
            execv(copia.c_str(), argv);
        }
        std::fprintf(stderr, "sin copia privada: el archivo de trabajo se comparte\n");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The game keeps its instance lock here, apart from any running game.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(carpeta));
    // Previews may come from the desktop's thumbnail cache: the tests' own,
    // never the user's.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(carpeta + "/cache"));
    mkdir(carpeta.c_str(), 0700);
    int codigo = 0;
    {
        QApplication aplicacion(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Teselario"));
        QApplication::setQuitOnLastWindowClosed(false);
        testing::InitGoogleTest(&argc, argv);
        codigo = RUN_ALL_TESTS();
    }
    if (const char* privada = std::getenv("TESELARIO_COPIA_PRIVADA")) {
        // Clean up the private folder: the link, the working picture, the lock.
        const std::string orden = std::string("rm -rf '") + privada + "'";
        if (std::system(orden.c_str()) != 0)
            std::fprintf(stderr, "no se pudo borrar %s\n", privada);
    }
    return codigo;
}
