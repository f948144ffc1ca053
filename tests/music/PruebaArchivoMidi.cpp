// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI file writer, the score notation and the songs the game ships.
#include "music/generator/ArchivoMidi.h"
#include "music/generator/Canciones.h"
#include "music/generator/Partitura.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace tes::midi {
namespace {

namespace fs = std::filesystem;

// Each byte carries seven bits, the most significant group first, and every byte but the last has
// its top bit set. For example, 0x80 is 1·128 + 0, so it becomes 0x81 0x00, and 0x3FFF is 127·128
// + 127, so it becomes 0xFF 0x7F.
TEST(ArchivoMidi, CantidadVariable)
{
    const std::vector<std::pair<std::uint32_t, Bytes>> casos{
        {0x00, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [valor, bytes] : casos) {
        Bytes b;
        agregaCantidadVariable(b, valor);
        EXPECT_EQ(b, bytes) << valor;
    }
    Bytes b;
    // 0x0FFFFFFF is the largest value four bytes can hold, and one more throws.
    EXPECT_THROW(agregaCantidadVariable(b, 0x10000000), std::out_of_range);
}

// Events come out in time order with delta times; at one tick a note ends
// before the next starts; the track closes with end-of-track.
TEST(ArchivoMidi, PistaOrdenadaConTiemposRelativos)
{
    PistaMidi p;
    p.nota(480, 480, 0, 62, 90);
    p.nota(0, 480, 0, 60, 100);
    p.programa(0, 0, 73);
    p.fin(1200);
    // The length 26 counts the event bytes that follow. The program change was added last but
    // still comes first at tick 0. 0x83 0x60 is the delta 3·128 + 96 = 480. At tick 480 the first
    // note's off precedes the second note's on. 0x81 0x70 is 240, from the last note-off at 960 to
    // the end at 1200.
    const Bytes esperados{
        'M', 'T', 'r', 'k', 0, 0, 0, 26,
        0x00, 0xC0, 73,
        0x00, 0x90, 60, 100,
        0x83, 0x60, 0x80, 60, 0x40,
        0x00, 0x90, 62, 90,
        0x83, 0x60, 0x80, 62, 0x40,
        0x81, 0x70, 0xFF, 0x2F, 0x00,
    };
    EXPECT_EQ(p.bytes(), esperados);
    // Channel 16 and key 128 are rejected.
    EXPECT_THROW(p.nota(0, 10, 16, 60, 100), std::out_of_range);
    EXPECT_THROW(p.nota(0, 10, 0, 128, 100), std::out_of_range);
}

TEST(ArchivoMidi, CabeceraFormatoUno)
{
    PistaMidi a, b;
    const auto f = archivoMidi({a, b}, 480);
    // Format 1, two tracks, and 480 ticks per quarter as the big-endian 0x01E0.
    const Bytes cabecera{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};
    ASSERT_GE(f.size(), cabecera.size());
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 14), cabecera);
    EXPECT_EQ(f.size(), 14u + 2 * 12u);  // two empty tracks: header + end event
}

TEST(Partitura, NotasDuracionesYCompases)
{
    // At 480 ticks a quarter, the dotted eighth is 360 and the sixteenth is 120. The rest moves
    // the next note from 960 to 1440, so the first bar fills its 1920 ticks before the bar line.
    // D#4 and Eb4 are both key 63.
    const auto m = leeMelodia("C4q D#4e. Eb4s Rq A4q|B3w|", 4);
    ASSERT_EQ(m.notas.size(), 5u);
    const std::vector<std::tuple<std::uint32_t, std::uint32_t, int>> esperadas{
        {0, 480, 60}, {480, 360, 63}, {840, 120, 63}, {1440, 480, 69}, {1920, 1920, 59}};
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(m.notas[i].inicio, std::get<0>(esperadas[i])) << i;
        EXPECT_EQ(m.notas[i].duracion, std::get<1>(esperadas[i])) << i;
        EXPECT_EQ(m.notas[i].tecla, std::get<2>(esperadas[i])) << i;
    }
    EXPECT_EQ(m.duracion, 3840u);
    // A third argument of 12 shifts C4 from 60 to 72.
    EXPECT_EQ(leeMelodia("C4q", 1, 12).notas.at(0).tecla, 72);
    // The first bad case closes a bar after 480 of its 1920 ticks, and the second after 2400.
    for (const char* malo : {"C4q | D4q", "C4h D4h D4q |", "H4q", "C4x", "C4", "Cq", "C4q.."})
        EXPECT_THROW(leeMelodia(malo, 4), std::invalid_argument) << malo;
}

TEST(Partitura, AcordesRepartenElCompas)
{
    // The third argument 2 shifts every root, so C becomes 2 and Bb wraps to 0. Plain chords share
    // what weighted ones leave: Am and F get 960 each, and E and Edim split the two beats after Bb
    // at 480 each.
    const auto a = leeAcordes("C | Am F | G7:3 Dm:1 | Bb:2 E Edim", 4, 2);
    ASSERT_EQ(a.acordes.size(), 8u);
    const std::vector<std::tuple<int, std::uint32_t, std::vector<int>>> esperados{
        {2, 1920, {0, 4, 7}}, {11, 960, {0, 3, 7}}, {7, 960, {0, 4, 7}}, {9, 1440, {0, 4, 7, 10}},
        {4, 480, {0, 3, 7}}, {0, 960, {0, 4, 7}}, {6, 480, {0, 4, 7}}, {6, 480, {0, 3, 6}},
    };
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(a.acordes[i].raiz, std::get<0>(esperados[i])) << i;
        EXPECT_EQ(a.acordes[i].duracion, std::get<1>(esperados[i])) << i;
        EXPECT_EQ(a.acordes[i].intervalos, std::get<2>(esperados[i])) << i;
    }
    EXPECT_EQ(a.duracion, 4u * 1920);
    // Weights adding to 5 beats overflow a four-beat bar.
    EXPECT_THROW(leeAcordes("C:3 G:2", 4), std::invalid_argument);
    EXPECT_THROW(leeAcordes("C G A", 4), std::invalid_argument);
    EXPECT_THROW(leeAcordes("Cx", 4), std::invalid_argument);
}

// The files the game ships are exactly what the song maker writes, and
// each song is 40 to 90 seconds long.
TEST(Canciones, LosArchivosDelJuegoSonLosDelGenerador)
{
    const fs::path carpeta = fs::path(TESELARIO_CARPETA_PRUEBAS) / ".." / ".." / "assets" / "music";
    const auto todas = canciones();
    ASSERT_GE(todas.size(), 5u);
    EXPECT_EQ(todas.front().ruta, "Actualiza.MID");
    std::set<std::string> rutas;
    for (const auto& c : todas) {
        SCOPED_TRACE(c.ruta);
        rutas.insert(c.ruta);
        EXPECT_GE(c.segundos, 40.0);
        EXPECT_LE(c.segundos, 90.0);
        std::ifstream f(carpeta / c.ruta, std::ios::binary);
        ASSERT_TRUE(f.good());
        const Bytes enDisco{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        EXPECT_EQ(enDisco, c.datos);
    }
    EXPECT_EQ(rutas.size(), todas.size());
    std::size_t enCarpeta = 0;
    // Counts the folder entries that are listed songs. Every song but the first, Actualiza.MID,
    // must be found under Musica.
    for (const auto& e : fs::directory_iterator(carpeta / "Musica"))
        enCarpeta += rutas.count("Musica/" + e.path().filename().string());
    EXPECT_EQ(enCarpeta, todas.size() - 1);
}

} // namespace
} // namespace tes::midi
