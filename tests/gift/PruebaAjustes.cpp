// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/AjustesRegalo.h"

#include "Disco.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {
namespace {

TEST(AjustesRegalo, LosInstaladosJuntoAlProgramaSonValidos)
{
    // Locates the settings file through the TESELARIO_CARPETA_PROGRAMA macro, then checks the
    // shape the parser demands: a negative constant, a first key of 12 characters, a second of 7,
    // and two different keys.
    const auto ruta = (std::filesystem::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo).string();
    const auto ajustes = leeAjustesRegalo(ruta);
    ASSERT_TRUE(ajustes.has_value()) << ruta;
    EXPECT_LT(ajustes->constante, 0);
    EXPECT_EQ(ajustes->clave1.size(), 12u);
    EXPECT_EQ(ajustes->clave2.size(), 7u);
    EXPECT_NE(ajustes->clave1, ajustes->clave2);
}

TEST(AjustesRegalo, FormasValidas)
{
    // Each case holds a label for failure output, the raw text, and the three values that text
    // must parse to.
    struct Caso
    {
        const char* nombre;
        std::string texto;
        std::int16_t constante;
        const char* clave1;
        const char* clave2;
    };
    // These cases show what the parser tolerates: names in any order, blank lines, lines starting
    // with '#', spaces and tabs around name and value, a CRLF ending, a last line without newline,
    // and '#' or '=' inside a value, so only the first '=' splits a line; -32768, the lowest
    // int16, is accepted.
    const std::vector<Caso> casos = {
        {"simple", "constante=-5\nclave1=abcdefghijkl\nclave2=1234567\n", -5, "abcdefghijkl", "1234567"},
        {"espacios y comentarios", "# hola\n\n  constante =  -32768 \r\n\tclave2 = !!!!!!!\nclave1=~~~~~~~~~~~~",
         -32768, "~~~~~~~~~~~~", "!!!!!!!"},
        {"constante -1", "clave1=A#B=C$D%E&FG\nconstante=-1\nclave2=xyz=uvw\n", -1, "A#B=C$D%E&FG", "xyz=uvw"},
    };
    for (const auto& caso : casos) {
        // interpretaAjustesRegalo works on text alone, while leeAjustesRegalo, used in the other
        // tests, also reads the file.
        const auto a = interpretaAjustesRegalo(caso.texto);
        ASSERT_TRUE(a.has_value()) << caso.nombre;
        EXPECT_EQ(a->constante, caso.constante) << caso.nombre;
        EXPECT_EQ(a->clave1, caso.clave1) << caso.nombre;
        EXPECT_EQ(a->clave2, caso.clave2) << caso.nombre;
    }
}

TEST(AjustesRegalo, FormasRechazadas)
{
    // Valid lines are joined so that each case below differs from a valid file in one point only.
    const std::string c1 = "clave1=abcdefghijkl\n";
    const std::string c2 = "clave2=1234567\n";
    const std::string k = "constante=-5\n";
    // Rejected here: missing, repeated or unknown names; lines without '='; a constant that is
    // zero, positive, below -32768, fractional, non-numeric or empty; keys one character too short
    // or too long; and keys with a space or a byte with the high bit set, which keeps that last
    // value at 7 bytes.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"vacío", ""},
        {"falta constante", c1 + c2},
        {"falta clave1", k + c2},
        {"falta clave2", k + c1},
        {"constante repetida", k + k + c1 + c2},
        {"clave repetida", k + c1 + c1 + c2},
        {"nombre desconocido", k + c1 + c2 + "clave3=x\n"},
        {"línea sin igual", k + c1 + c2 + "suelta\n"},
        {"constante cero", "constante=0\n" + c1 + c2},
        {"constante positiva", "constante=12\n" + c1 + c2},
        {"constante fuera de 16 bits", "constante=-32769\n" + c1 + c2},
        {"constante no entera", "constante=-5.5\n" + c1 + c2},
        {"constante no numérica", "constante=menos\n" + c1 + c2},
        {"constante vacía", "constante=\n" + c1 + c2},
        {"clave1 corta", k + "clave1=abcdefghijk\n" + c2},
        {"clave1 larga", k + "clave1=abcdefghijklm\n" + c2},
        {"clave2 corta", k + c1 + "clave2=123456\n"},
        {"clave con espacio", k + "clave1=abcde ghijkl\n" + c2},
        {"clave no ASCII", k + c1 + "clave2=12345\xc3\xb1\n"},
    };
    for (const auto& [nombre, texto] : casos)
        EXPECT_FALSE(interpretaAjustesRegalo(texto).has_value()) << nombre;
}

TEST(AjustesRegalo, ArchivoAusente)
{
    // A missing file is reported as an empty optional, not as an exception.
    EXPECT_FALSE(leeAjustesRegalo("/no/existe/Regalo.ini").has_value());
}

// The settings are read on the user-interface thread: a pipe in the file's
// place must be refused at once, not waited on until someone writes to it.
TEST(AjustesRegalo, UnaTuberiaSeRechazaSinEsperar)
{
    prueba::CarpetaTemporal carpeta;
    // The pipe takes the settings file's own name, so the reader meets it where the real file
    // would be.
    const std::string ruta = carpeta / kArchivoAjustesRegalo;
    // The pipe gets owner-only read and write permissions (0600), and the test stops if it cannot
    // be made.
    ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);

    // Reading on another thread lets the test bound the wait; the lambda holds ruta by reference,
    // which lives until lectura.get() below.
    auto lectura = std::async(std::launch::async, [&] { return leeAjustesRegalo(ruta); });
    const bool aTiempo = lectura.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!aTiempo) {
        // Release the stuck reader: a writer that leaves at once ends its wait.
        const int escritor = ::open(ruta.c_str(), O_WRONLY | O_NONBLOCK);
        if (escritor >= 0)
            ::close(escritor);
    }
    EXPECT_TRUE(aTiempo);
    // Once the reader has returned or been released, get() yields its result, and a pipe must read
    // as no settings at all.
    EXPECT_FALSE(lectura.get().has_value());
}

} // namespace
} // namespace tes
