// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FormatoHora.h"

#include <cmath>

namespace tes {

std::string formatoHMS(double dias)
{
    // Rounds to whole seconds and keeps only the time within one day. 1.5 days gives 43200 s,
    // shown unpadded as "12:0:0".
    long long segundos = std::llround(dias * 86400.0) % 86400;
    if (segundos < 0)
        segundos += 86400;
    return std::to_string(segundos / 3600) + ":" + std::to_string(segundos / 60 % 60) + ":" +
           std::to_string(segundos % 60);
}

} // namespace tes
