// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Modulo1.h"
#include "music/device/MMControl1.h"
#include "music/device/PrecargaSintetizador.h"
#include "qt/Manejadores.h"
#include "qt/PlataformaQt.h"
#include "qt/RutasEntrada.h"
#include "qt/Traducciones.h"

#include <QApplication>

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
    // From the arguments' own bytes (the toolkit has taken its options out
    // of them): a name that is not UTF-8 is kept as it is on disk.
    const std::string foto = tes::fotoDeArgumentos(argc, argv);
    tes::protege([&] { programa = tes::Main(plataforma, foto); });
    const int codigo = QApplication::exec();
    programa.reset();
    return codigo;
}
