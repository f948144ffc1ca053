// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tes {

/// The game's one pseudo-random generator. The shuffle, the song choice and
/// the gift-stamp scrambler all draw from the same instance, so its state
/// is explicit and tests can set it. Stamps already handed out depend on
/// its exact arithmetic: never change it.
class Generador
{
public:
    /// Next value r with 0 <= r < 1.
    double Rnd();

    /// A draw with a negative argument: restarts the sequence from a state
    /// fixed by that argument alone, then draws (the result may be ignored).
    double Rnd(std::int16_t negativo);

    /// Re-seeds with a number: changes the state by that number, keeping
    /// part of the state it had.
    void Randomize(double semilla);

private:
    std::uint32_t estado_ = 0x50000;
};

} // namespace tes
