// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks of the picture benchmarks: a bare libjpeg decode of a JPEG,
// and a bare libheif decode of a HEIC or AVIF, already in memory, with no
// toolkit around them.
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

/// Decodes the HEIF (HEIC or AVIF) in `datos` with libheif alone, as a
/// program that only wants its pixels does: read from memory, its primary
/// picture decoded into interleaved 8-bit RGB, with libheif's own defaults
/// (a tiled picture's tiles on libheif's threads). Returns the time taken,
/// in milliseconds, or a negative number when libheif refuses the data.
double decodificacionHEIFDesnuda(const unsigned char* datos, std::size_t largo);

} // namespace tes::banco
