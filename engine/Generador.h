// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tes {

/// The game's one pseudo-random generator. The shuffle, the song choice and
/// the gift-stamp scrambler all draw from the same instance, so its state
/// is explicit and tests can set it. Stamps already handed out depend on
/// its exact arithmetic: never change it.
///
/// Arithmetic (all on unsigned 32-bit words, wrapping modulo 2^32):
///
///   step:      s := s * 0x915F77F5 + 0x6B43A9B5
///   draw:      step, then r := (s >> 8) / 2^24
///              so r is a multiple of 2^-24 with 0 <= r < 1, exactly
///              representable in a double (Int(r * 256) is the top byte
///              of the state).
///   restart:   Rnd(n) with n < 0:  s := (uint16(n) + 1) * 0x9E3779B1
///              then draw. The new state depends on n alone; different
///              16-bit arguments give different states (the multiplier is
///              odd, so the map is one-to-one).
///              Rnd(n) with n >= 0 is a plain draw.
///   re-seed:   Randomize(x):  w := the 64 bits of the double x,
///              m := low32(w) XOR high32(w),
///              s := rotl(s, 16) XOR (m * 0x85EBCA6B)
///              Every bit of the old state survives (rotated), mixed with
///              the number; 0.0 only rotates, 1.0 also flips bits.
///
/// Start-up seeds it with Randomize(segundos del día) from the platform.
class Generador
{
public:
    /// Next value r with 0 <= r < 1.
    double Rnd();

    /// A draw with a negative argument: restarts the sequence from a state
    /// fixed by that argument alone, then draws (the result may be ignored).
    /// A non-negative argument is a plain draw.
    double Rnd(std::int16_t negativo);

    /// Re-seeds with a number: changes the state by that number, keeping
    /// the state it had, rotated. Also the start-up seeding, with the time
    /// of day in seconds.
    void Randomize(double semilla);

private:
    std::uint32_t estado_ = 0x7E5E1A51;
};

} // namespace tes
