// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchivoMidi.h"

#include <string>
#include <vector>

namespace tes::midi {

struct CancionGenerada
{
    /// Path under the program's folder: "Actualiza.MID" or "Musica/....mid".
    std::string ruta;
    std::string titulo;
    double segundos = 0;
    Bytes datos;
};

/// The game's songs: the fixed one first, then the folder's.
std::vector<CancionGenerada> canciones();

} // namespace tes::midi
