// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Generador.h"
#include "gift/AjustesRegalo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tes {

/// A stamp's scrambled bytes: the first 2000 of the file.
inline constexpr std::size_t kBytesCifrados = 2000;

/// The byte each of those positions is XORed with.
using SecuenciaCifrado = std::array<std::uint8_t, kBytesCifrados>;

/// One scrambler pass's sequence, drawn from `generador`:
///   1. restart: Rnd(constante), its result unused;
///   2. key schedule: V := 0; for each character of `clave`, with code c,
///      draw c numbers, V := the last one rounded half to even (0 or 1),
///      then Randomize(V);
///   3. for positions 1 to 2000 in order: draw r, k := Int(r * 256).
/// The sequence depends only on the constant and the key; the generator is
/// left after the last draw (1 + sum of the codes + 2000 draws in all).
SecuenciaCifrado secuenciaPasada(Generador& generador, std::int16_t constante, std::string_view clave);

/// Both passes of a claim, first key then second key: the XOR of their
/// sequences, with the generator left where the second pass leaves it.
SecuenciaCifrado secuenciaRegalo(Generador& generador, const AjustesRegalo& ajustes);

/// XORs the first bytes of `bytes` (at most 2000) with the sequence.
void aplicaSecuencia(std::span<std::uint8_t> bytes, const SecuenciaCifrado& secuencia);

} // namespace tes
