// SPDX-License-Identifier: GPL-3.0-or-later
// What a generator gives next, for comparing generators' states.
#pragma once

#include "engine/Generador.h"

#include <vector>

namespace tes::prueba {

/// The next `n` numbers of a copy of `g` (g itself does not move).
inline std::vector<double> siguientes(Generador g, int n = 4)
{
    std::vector<double> r;
    for (int i = 0; i < n; ++i)
        r.push_back(g.Rnd());
    return r;
}

} // namespace tes::prueba
