// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the picture benchmarks: a bare libjpeg decode of a JPEG
// already in memory, with no toolkit around it.
#pragma once

#include <cstddef>
#include <vector>

namespace tes::banco {

/// Decodes the JPEG in `datos` into 32-bit pixels (as a toolkit keeps them)
/// in `pixeles`, which is only ever grown so that its allocation stays out
/// of the timing; `octavo` asks the decoder for 1/8 of the size (the least a
/// preview can cost). Returns the time taken, in milliseconds.
double decodificacionDesnuda(const unsigned char* datos, std::size_t largo, bool octavo,
                             std::vector<unsigned char>& pixeles);

} // namespace tes::banco
