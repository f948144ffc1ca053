// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Cifrado.h"

#include <algorithm>
#include <cmath>

namespace tes {

SecuenciaCifrado secuenciaPasada(Generador& generador, std::int16_t constante, std::string_view clave)
{
    generador.Rnd(constante);

    std::int16_t v = 0;
    for (char caracter : clave) {
        const unsigned codigo = static_cast<unsigned char>(caracter);
        // Only the last of the c draws decides v. A character with code 0 makes no draws, and v
        // keeps its previous value.
        for (unsigned i = 0; i < codigo; ++i) {
            // Draws lie in [0, 1): rounding half to even gives 1 only above
            // one half; exactly 0.5 goes to 0.
            v = generador.Rnd() > 0.5 ? 1 : 0;
        }
        generador.Randomize(v);
    }

    SecuenciaCifrado secuencia{};
    for (auto& k : secuencia)
        k = static_cast<std::uint8_t>(std::floor(generador.Rnd() * 256.0));
    return secuencia;
}

SecuenciaCifrado secuenciaRegalo(Generador& generador, const AjustesRegalo& ajustes)
{
    SecuenciaCifrado total = secuenciaPasada(generador, ajustes.constante, ajustes.clave1);
    const SecuenciaCifrado segunda = secuenciaPasada(generador, ajustes.constante, ajustes.clave2);
    // XOR is its own inverse: applying the same sequence twice restores the bytes, so one routine
    // both scrambles and unscrambles.
    for (std::size_t j = 0; j < kBytesCifrados; ++j)
        total[j] ^= segunda[j];
    return total;
}

void aplicaSecuencia(std::span<std::uint8_t> bytes, const SecuenciaCifrado& secuencia)
{
    // A file shorter than 2000 bytes has only its own length XORed; the rest of the sequence goes
    // unused.
    const std::size_t n = std::min(bytes.size(), kBytesCifrados);
    for (std::size_t j = 0; j < n; ++j)
        bytes[j] ^= secuencia[j];
}

} // namespace tes
