// SPDX-License-Identifier: GPL-3.0-or-later
// teselario-cuno: makes gift stamps that the game unscrambles when the
// player claims them after a 192-piece win.
#include "platform/Disco.h"
#include "gift/AjustesRegalo.h"
#include "gift/Cuno.h"

#include <iostream>
#include <string>

namespace {

constexpr const char* kAyuda =
    "Uso: teselario-cuno ARCHIVO\n"
    "\n"
    "Escribe junto a ARCHIVO un cuño de regalo de Teselario: una copia con\n"
    "sus primeros 2000 bytes cifrados. El cuño se llama como ARCHIVO con su\n"
    "extensión cambiada por \".rpw\" (o con \".rpw\" añadido si no tiene).\n"
    "Cuando el jugador lo reclama en el juego, el cuño recupera los bytes de\n"
    "ARCHIVO y pasa a llamarse con \".cpw\" en lugar de \".rpw\": para que el\n"
    "regalo reclamado se llame igual que el original, dale a ARCHIVO la\n"
    "extensión \".cpw\" (premio.cpw -> premio.rpw -> premio.cpw).\n"
    "\n"
    "ARCHIVO queda como estaba. No se sobrescribe nunca un archivo existente\n"
    "y se rechazan los archivos de menos de 2000 bytes y los que ya son cuños\n"
    "(extensión \".rpw\").\n"
    "Las claves se leen de Regalo.ini, junto a este programa, como en el juego.\n"
    "\n"
    "Estado de salida: 0 si se escribió el cuño, 1 si no, 2 si el uso es incorrecto.\n";

// The settings are looked for beside the running executable, found through the /proc/self/exe
// link, not beside the working folder; when that link cannot be read, the current folder "." is
// used instead.
std::string carpetaDelPrograma()
{
    const auto ejecutable = tes::destinoDeEnlace("/proc/self/exe");
    return ejecutable ? tes::carpetaPadre(*ejecutable) : std::string(".");
}

} // namespace

int main(int argc, char** argv)
{
    // Help is recognised only as the sole argument, so "--help" followed by anything else falls to
    // the usage error below.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kAyuda;
        return 0;
    }
    // Any other count of arguments, or an empty one, ends with status 2 before the settings or the
    // file are touched.
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::cerr << "teselario-cuno: indica un solo ARCHIVO (--help para la ayuda)\n";
        return 2;
    }

    // The settings are read before the file, so missing or invalid settings end with status 1 and
    // no stamp is attempted.
    const auto rutaAjustes = tes::uneRuta(carpetaDelPrograma(), tes::kArchivoAjustesRegalo);
    const auto ajustes = tes::leeAjustesRegalo(rutaAjustes);
    if (!ajustes) {
        std::cerr << "teselario-cuno: faltan o no son válidos los ajustes de «" << rutaAjustes << "»\n";
        return 1;
    }
    // Only ErrorArchivo, the failure haceCuno reports, becomes status 1 with its Spanish reason on
    // standard error; on success the new stamp's path goes to standard output.
    try {
        const std::string cuno = tes::haceCuno(argv[1], *ajustes);
        std::cout << "Cuño escrito: " << cuno << '\n';
    } catch (const tes::ErrorArchivo& error) {
        std::cerr << "teselario-cuno: " << error.what() << "; no se ha escrito ningún cuño\n";
        return 1;
    }
    return 0;
}
