// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tes::midi {

/// Ticks per quarter note in every song we write.
constexpr std::uint32_t Negra = 480;

struct Nota
{
    std::uint32_t inicio = 0;
    std::uint32_t duracion = 0;
    int tecla = 60;  // MIDI key number, 60 = middle C
};

struct Melodia
{
    std::vector<Nota> notas;
    std::uint32_t duracion = 0;  // in ticks, rests included
};

/// Reads a melody written as tokens: a note name, an optional sharp '#' or
/// flat 'b', an octave (C4 is middle C) and a length (w h q e s: whole to
/// sixteenth, '.' dotted), e.g. "F#5q." ; a rest is 'R' and a length.
/// A '|' ends a bar, which must be full; so must the last one. Throws
/// std::invalid_argument on anything else.
Melodia leeMelodia(std::string_view texto, int pulsosPorCompas, int transporte = 0);

struct Acorde
{
    std::uint32_t inicio = 0;
    std::uint32_t duracion = 0;
    int raiz = 0;                 // pitch class, 0 = C
    std::vector<int> intervalos;  // semitones above the root, 0 first
};

struct Armonia
{
    std::vector<Acorde> acordes;
    std::uint32_t duracion = 0;
};

/// Reads chords bar by bar: "C | G7 | Am F | Dm:2 G:1 |". A chord without
/// a length in beats shares the beats its bar has left evenly with the
/// others without one. Qualities: major, m, 7, m7, maj7, dim, sus4.
Armonia leeAcordes(std::string_view texto, int pulsosPorCompas, int transporte = 0);

/// The same melody or chords moved later by some ticks.
Melodia desplaza(Melodia m, std::uint32_t ticks);

} // namespace tes::midi
