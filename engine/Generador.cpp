// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Generador.h"

#include <bit>

namespace tes {

namespace {

constexpr std::uint32_t kMultiplicador = 0x915F77F5u;
constexpr std::uint32_t kIncremento = 0x6B43A9B5u;
constexpr std::uint32_t kMezclaReinicio = 0x9E3779B1u;
constexpr std::uint32_t kMezclaSemilla = 0x85EBCA6Bu;
constexpr double kEscala = 1.0 / 16777216.0;  // 2^-24

} // namespace

double Generador::Rnd()
{
    // Unsigned arithmetic wraps modulo 2^32 by definition.
    estado_ = estado_ * kMultiplicador + kIncremento;
    // Keeps the top 24 bits, so the result is below 1.
    return static_cast<double>(estado_ >> 8) * kEscala;
}

double Generador::Rnd(std::int16_t negativo)
{
    if (negativo < 0) {
        // The cast goes through 16 bits first: -1 becomes 65535, so the state is 65536 times the
        // constant.
        const std::uint32_t n = static_cast<std::uint16_t>(negativo);
        estado_ = (n + 1u) * kMezclaReinicio;
    }
    return Rnd();
}

void Generador::Randomize(double semilla)
{
    const auto bits = std::bit_cast<std::uint64_t>(semilla);
    const auto m = static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
    // Rotating before the XOR keeps every old bit, so equal seeds from different states still
    // differ.
    estado_ = std::rotl(estado_, 16) ^ (m * kMezclaSemilla);
}

} // namespace tes
