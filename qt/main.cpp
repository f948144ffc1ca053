// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Modulo1.h"
#include "music/dispositivo/MMControl1.h"
#include "music/dispositivo/PrecargaSintetizador.h"
#include "qt/Manejadores.h"
#include "qt/PlataformaQt.h"
#include "qt/Traducciones.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Without any display Qt would abort with a toolkit message; say it plainly.
bool hayPantalla()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The photo to play, given as a file's path or a file:// address ("Abrir
// con Teselario" in a file manager): its full path, so that a running copy,
// started elsewhere, finds it too. Empty when none was given.
std::string fotoDeArgumentos(const QStringList& argumentos)
{
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a.isEmpty() || a.startsWith(QLatin1Char('-')))
            continue;
        const QUrl url(a);
        const QString ruta = url.isLocalFile() ? url.toLocalFile() : a;
        return QFileInfo(ruta).absoluteFilePath().toStdString();
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (!hayPantalla()) {
        std::fprintf(stderr,
                     "Teselario necesita una pantalla gráfica y no hay ninguna (DISPLAY y WAYLAND_DISPLAY están "
                     "vacías); para jugar sin pantalla use un servidor virtual: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QApplication aplicacion(argc, argv);
    tes::instalaTraducciones(aplicacion);  // the toolkit's dialogs in Spanish too
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    // Windows are hidden, not closed, and the program decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);

    // The SoundFont loads on another core while the splash is up.
    tes::precargaSintetizador(tes::soundFontPorDefecto());
    tes::PlataformaQt plataforma;
    std::unique_ptr<tes::Programa> programa;
    const std::string foto = fotoDeArgumentos(QCoreApplication::arguments());
    tes::protege([&] { programa = tes::Main(plataforma, foto); });
    const int codigo = QApplication::exec();
    programa.reset();
    return codigo;
}
