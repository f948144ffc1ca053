// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's songs into a folder: Actualiza.MID and Musica/*.mid.
// Run by hand when a song changes; the files it writes are kept in assets/.
#include "Canciones.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path carpeta = argv[1];
    for (const auto& c : tes::midi::canciones()) {
        const fs::path ruta = carpeta / c.ruta;
        fs::create_directories(ruta.parent_path());
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(c.datos.data()), static_cast<std::streamsize>(c.datos.size()));
        if (!f) {
            std::fprintf(stderr, "no se pudo escribir %s\n", ruta.c_str());
            return 1;
        }
        std::printf("%-28s %5.1f s  %6zu bytes  %s\n", c.ruta.c_str(), c.segundos, c.datos.size(), c.titulo.c_str());
    }
    return 0;
}
