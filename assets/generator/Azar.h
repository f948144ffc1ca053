// SPDX-License-Identifier: GPL-3.0-or-later
// Deterministic random numbers and noise for the artwork generator.
// The standard distributions differ between libraries, so the pictures use
// their own: the same seed gives the same picture on every machine.
#pragma once

#include <cmath>
#include <cstdint>

namespace tes::arte {

class Azar {
public:
    explicit Azar(std::uint64_t semilla) : estado_(semilla) {}

    // splitmix64 step.
    std::uint64_t siguiente()
    {
        std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double real() { return static_cast<double>(siguiente() >> 11) * (1.0 / 9007199254740992.0); }
    double entre(double a, double b) { return a + (b - a) * real(); }
    int entero(int n) { return static_cast<int>(siguiente() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t estado_;
};

// A well-mixed hash of integer coordinates, in [0, 1).
inline double hash01(std::int64_t a, std::int64_t b, std::int64_t c = 0)
{
    std::uint64_t z = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ULL
        ^ static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4FULL
        ^ static_cast<std::uint64_t>(c) * 0x165667B19E3779F9ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// Smooth value noise on an integer lattice, in [0, 1).
inline double ruido(double x, double y, int capa = 0)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, capa), b = hash01(ix + 1, iy, capa);
    const double c = hash01(ix, iy + 1, capa), d = hash01(ix + 1, iy + 1, capa);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Two octaves of value noise, in [0, 1).
inline double ruido2(double x, double y, int capa = 0)
{
    return 0.65 * ruido(x, y, capa) + 0.35 * ruido(x * 2.7 + 13.1, y * 2.7 + 7.3, capa + 1);
}

inline double limita(double v, double lo = 0.0, double hi = 1.0) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace tes::arte
