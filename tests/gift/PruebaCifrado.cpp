// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Cifrado.h"

#include "Disco.h"
#include "SucesionPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tes {
namespace {

using prueba::siguientes;

// The two inputs of one cipher pass: the restart constant and a single key.
struct CasoPasada
{
    std::int16_t constante;
    std::string clave;
};

// Two cases share -2417 and differ only in key; -32768 is the lowest int16, and '~' and '!' are
// the highest and lowest printable ASCII characters.
const std::vector<CasoPasada> kPasadas = {
    {-1, "A"},
    {-2417, "TeselaDorada"},
    {-2417, "Cuadro9"},
    {-32768, "~~~~~~~"},
    {-500, "!"},
};

TEST(Cifrado, PasadaDependeSoloDeConstanteYClave)
{
    for (const auto& caso : kPasadas) {
        Generador limpio;
        const SecuenciaCifrado esperada = secuenciaPasada(limpio, caso.constante, caso.clave);
        // This generator is moved away from the fresh state by a reseed and 123 draws, so the pass
        // must give the same bytes from any prior state.
        Generador usado;
        usado.Randomize(999.25);
        for (int i = 0; i < 123; ++i)
            usado.Rnd();
        EXPECT_EQ(secuenciaPasada(usado, caso.constante, caso.clave), esperada) << caso.clave;
        // The generators' states must also match after the pass, so the rest of the game draws the
        // same numbers whatever came before.
        EXPECT_EQ(siguientes(usado), siguientes(limpio)) << caso.clave;
    }
}

TEST(Cifrado, PasadaSigueElOrdenDeExtracciones)
{
    // Replays the pass by hand: restart, c draws per character with V the
    // last one rounded half to even, re-seed with V, then one draw per byte.
    for (const auto& caso : kPasadas) {
        Generador g;
        g.Rnd(-1234);
        Generador mano = g;
        const SecuenciaCifrado secuencia = secuenciaPasada(g, caso.constante, caso.clave);

        mano.Rnd(caso.constante);
        // The count starts at 1 for the restart draw Rnd(constante), whose value is discarded.
        int extracciones = 1;
        for (unsigned char c : caso.clave) {
            double v = 0;
            // A character with code c makes c draws and keeps only the last; for "A" (65), the
            // 65th draw is rounded and reseeds the generator. nearbyint rounds half to even under
            // the default rounding mode.
            for (unsigned i = 0; i < c; ++i, ++extracciones)
                v = std::nearbyint(mano.Rnd());
            mano.Randomize(v);
        }
        for (std::size_t j = 0; j < kBytesCifrados; ++j, ++extracciones)
            ASSERT_EQ(secuencia[j], static_cast<std::uint8_t>(std::floor(mano.Rnd() * 256))) << caso.clave << " " << j;
        EXPECT_EQ(siguientes(g), siguientes(mano)) << caso.clave;

        int suma = 0;
        for (unsigned char c : caso.clave)
            suma += c;
        // For key "A" this is 1 + 65 + kBytesCifrados draws.
        EXPECT_EQ(extracciones, 1 + suma + static_cast<int>(kBytesCifrados));
    }
}

TEST(Cifrado, ClavesDistintasDanSecuenciasDistintas)
{
    std::vector<SecuenciaCifrado> secuencias;
    for (const auto& caso : kPasadas) {
        Generador g;
        secuencias.push_back(secuenciaPasada(g, caso.constante, caso.clave));
    }
    for (std::size_t i = 0; i < secuencias.size(); ++i)
        for (std::size_t j = i + 1; j < secuencias.size(); ++j)
            EXPECT_NE(secuencias[i], secuencias[j]) << i << " y " << j;
}

TEST(Cifrado, DosPasadasSonElXorDeSusSecuencias)
{
    const AjustesRegalo ajustes{-2417, "TeselaDorada", "Cuadro9"};
    Generador g;
    g.Randomize(7.0);
    Generador mano = g;
    // secuenciaRegalo runs the clave1 pass, then the clave2 pass from the state the first one
    // leaves, and XORs the two sequences; mano repeats those two passes in the same order.
    const SecuenciaCifrado total = secuenciaRegalo(g, ajustes);
    const SecuenciaCifrado k1 = secuenciaPasada(mano, ajustes.constante, ajustes.clave1);
    const SecuenciaCifrado k2 = secuenciaPasada(mano, ajustes.constante, ajustes.clave2);
    for (std::size_t j = 0; j < kBytesCifrados; ++j)
        ASSERT_EQ(total[j], k1[j] ^ k2[j]) << j;
    EXPECT_EQ(siguientes(g), siguientes(mano));
}

TEST(Cifrado, AplicarDosVecesRestaura)
{
    Generador g;
    const SecuenciaCifrado s = secuenciaPasada(g, -2417, "TeselaDorada");
    // The lengths cover empty input, input shorter than the sequence, and input longer than it,
    // where bytes past kBytesCifrados must stay untouched.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1999}, std::size_t{2000}, std::size_t{2500}}) {
        const auto original = prueba::bytesAleatorios(n, static_cast<std::uint32_t>(n) + 1);
        auto bytes = original;
        aplicaSecuencia(bytes, s);
        for (std::size_t j = 0; j < n; ++j)
            ASSERT_EQ(bytes[j], j < kBytesCifrados ? (original[j] ^ s[j]) : original[j]) << n << " " << j;
        // XOR is its own inverse, so a second application with the same sequence restores every
        // byte.
        aplicaSecuencia(bytes, s);
        EXPECT_EQ(bytes, original) << n;
    }
}

} // namespace
} // namespace tes
