// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchivoMidi.h"
#include "Partitura.h"

#include <map>
#include <string>

namespace tes::midi {

/// A General MIDI instrument on one channel (channel 9 is the drum kit).
struct Instrumento
{
    int canal = 0;
    int programa = 0;
    int volumen = 100;
    int pan = 64;
    int reverb = 40;
};

/// Builds a song for a small band: melodies, chords, bass and drums laid
/// out on a bar grid at one tempo. Each channel gets its own track.
class Arreglo
{
public:
    enum class Estilo { Sostenido, Arpegio, Pulsado };
    enum class Ritmo { Pop, Vals, Suave };
    static constexpr int VelocidadBajo = 92;
    static constexpr int VelocidadRemate = 90;

    Arreglo(std::string titulo, int pulsosPorCompas, double pulsosPorMinuto);

    /// Ticks of one bar.
    std::uint32_t compas() const;
    double pulsosPorMinuto() const { return bpm_; }

    void melodia(const Instrumento& ins, const Melodia& m, std::uint32_t desde, int velocidad = 96);
    /// Chord tones voiced close to the given middle key, changing as little
    /// as possible from one chord to the next.
    void acordes(const Instrumento& ins, const Armonia& a, std::uint32_t desde, Estilo estilo, int centro = 60,
                 int velocidad = 64);
    /// The chord's root on the first beat, its fifth halfway through long
    /// chords, low on the keyboard.
    void bajo(const Instrumento& ins, const Armonia& a, std::uint32_t desde, int velocidad = VelocidadBajo);
    /// Drum kit from tick desde to hasta, a crash cymbal at the start.
    void bateria(std::uint32_t desde, std::uint32_t hasta, Ritmo ritmo, int velocidad = 80);
    /// The last downbeat: crash cymbal and bass drum.
    void remate(std::uint32_t tick, int velocidad = VelocidadRemate);
    /// Every track ends at this tick.
    void final(std::uint32_t tick);

    std::uint32_t duracion() const;
    double segundos() const;
    Bytes archivo() const;

private:
    PistaMidi& pista(const Instrumento& ins, std::uint32_t desde);

    std::string titulo_;
    int pulsos_;
    double bpm_;
    PistaMidi director_;
    std::map<int, PistaMidi> pistas_;
    std::map<int, int> programas_;
    std::uint32_t final_ = 0;
};

} // namespace tes::midi
