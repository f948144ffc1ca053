// SPDX-License-Identifier: GPL-3.0-or-later
// Board contents the rules' tests share.
#pragma once

#include <cstdint>
#include <numeric>
#include <vector>

namespace tes::prueba {

using C = std::vector<std::int16_t>;

/// Twelve pieces, 0..7 exchanged in pairs, 8..11 home.
inline const C pares{1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11};

/// Every piece home.
inline C resuelto(std::int16_t piezas)
{
    C c(piezas);
    std::iota(c.begin(), c.end(), std::int16_t{0});
    return c;
}

} // namespace tes::prueba
