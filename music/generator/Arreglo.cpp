// SPDX-License-Identifier: GPL-3.0-or-later
#include "Arreglo.h"

#include <algorithm>

namespace tes::midi {

namespace {

// Channel 9 is the General MIDI percussion channel; pista() sends no program change on it.
constexpr int CanalBateria = 9;
const Instrumento Kit{CanalBateria, 0, 90, 64, 30};

enum Percusion {
    Bombo = 36, BaquetaAro = 37, Caja = 38, CharlesCerrado = 42, CharlesPedal = 44, Platillo = 49, Ride = 51,
    Pandereta = 54,
};

// A small, repeatable spread of loudness so that the parts breathe.
int matiz(int velocidad, std::uint32_t tick)
{
    // The tick is taken in steps of 120, so notes within one step get the same offset; the product
    // wraps in 32 bits and its top three bits give 0..7.
    const int desvio = static_cast<int>((tick / 120 * 2654435761u) >> 29) - 3;  // -3..4
    return std::clamp(velocidad + desvio, 1, 127);
}

// The key of a pitch class nearest to a middle key.
int cercana(int clase, int centro)
{
    // The result lies in centro-6 .. centro+5; the double modulo keeps negative differences in
    // 0..11: class 7 with centro 60 gives 55, class 0 gives 60.
    return centro - 6 + ((clase - (centro - 6)) % 12 + 12) % 12;
}

} // namespace

Arreglo::Arreglo(std::string titulo, int pulsosPorCompas, double pulsosPorMinuto)
    : titulo_(std::move(titulo))
    , pulsos_(pulsosPorCompas)
    , bpm_(pulsosPorMinuto)
{
    director_.nombre(titulo_);
    director_.tempo(0, bpm_);
    // The meter's beat is always the quarter note.
    director_.compas(0, pulsos_, 4);
}

std::uint32_t Arreglo::compas() const { return static_cast<std::uint32_t>(pulsos_) * Negra; }

PistaMidi& Arreglo::pista(const Instrumento& ins, std::uint32_t desde)
{
    // One track per channel: instruments sharing a channel share a track, and volume, pan and
    // reverb are sent only when it is created, so the first instrument's values stay.
    auto [it, nueva] = pistas_.try_emplace(ins.canal);
    PistaMidi& p = it->second;
    if (nueva) {
        p.control(0, ins.canal, 7, ins.volumen);
        p.control(0, ins.canal, 10, ins.pan);
        p.control(0, ins.canal, 91, ins.reverb);
    }
    if (ins.canal != CanalBateria) {
        auto prog = programas_.find(ins.canal);
        // A program change is added at desde only when it differs from the channel's last
        // requested program, so calling again with the same instrument adds none.
        if (prog == programas_.end() || prog->second != ins.programa) {
            p.programa(desde, ins.canal, ins.programa);
            programas_[ins.canal] = ins.programa;
        }
    }
    return p;
}

void Arreglo::melodia(const Instrumento& ins, const Melodia& m, std::uint32_t desde, int velocidad)
{
    auto& p = pista(ins, desde);
    for (const auto& n : m.notas) {
        const std::uint32_t t = desde + n.inicio;
        // Notes on the bar's first beat a little stronger; a short gap
        // before the next note keeps repeated notes distinct.
        const int acento = (t % compas() == 0) ? 8 : 0;
        // The accent test counts bars from tick 0, not from desde; notes longer than a sixteenth
        // are shortened by a sixty-fourth, shorter ones keep their length.
        const auto dur = n.duracion > Negra / 4 ? n.duracion - Negra / 16 : n.duracion;
        p.nota(t, dur, ins.canal, n.tecla, matiz(velocidad + acento, t));
    }
}

void Arreglo::acordes(const Instrumento& ins, const Armonia& a, std::uint32_t desde, Estilo estilo, int centro,
                      int velocidad)
{
    auto& p = pista(ins, desde);
    for (const auto& ac : a.acordes) {
        std::vector<int> teclas;
        for (int iv : ac.intervalos)
            teclas.push_back(cercana((ac.raiz + iv) % 12, centro));
        // Each tone sits at its key nearest centro; sorting puts the lowest first for the
        // arpeggio.
        std::sort(teclas.begin(), teclas.end());
        const std::uint32_t t0 = desde + ac.inicio;
        switch (estilo) {
        case Estilo::Sostenido:
            for (int k : teclas)
                p.nota(t0, ac.duracion, ins.canal, k, matiz(velocidad, t0));
            break;
        case Estilo::Pulsado: {
            // One short chord a beat; in triple time the first beat is left
            // to the bass.
            for (std::uint32_t t = 0; t < ac.duracion; t += Negra) {
                const auto abs = t0 + t;
                // Beats are stepped from the chord's start, but the skipped first beat is found
                // from the absolute tick.
                if (pulsos_ == 3 && abs % compas() == 0)
                    continue;
                for (int k : teclas)
                    p.nota(abs, Negra * 3 / 4, ins.canal, k, matiz(velocidad, abs));
            }
            break;
        }
        case Estilo::Arpegio: {
            // Up through the chord, the lowest tone an octave higher, then back down without
            // repeating top or bottom: 60 64 67 gives 60 64 67 72 67 64, played in eighths that
            // each ring a full beat, so they overlap.
            std::vector<int> figura = teclas;
            figura.push_back(teclas.front() + 12);
            for (std::size_t i = figura.size() - 2; i >= 1; --i)
                figura.push_back(figura[i]);
            std::size_t i = 0;
            for (std::uint32_t t = 0; t < ac.duracion; t += Negra / 2, ++i) {
                const auto abs = t0 + t;
                p.nota(abs, Negra, ins.canal, figura[i % figura.size()], matiz(velocidad, abs));
            }
            break;
        }
        }
    }
}

void Arreglo::bajo(const Instrumento& ins, const Armonia& a, std::uint32_t desde, int velocidad)
{
    auto& p = pista(ins, desde);
    for (const auto& ac : a.acordes) {
        // Root 0 gives 36 and root 4 gives 28, keeping the bass within one octave.
        const int raiz = 28 + (ac.raiz + 8) % 12;  // E1 .. D#2
        const std::uint32_t t0 = desde + ac.inicio;
        // In 4/4 a chord of a bar or more gets the root for two beats, then the fifth, 8 softer,
        // for the rest; each note stops 30 ticks early.
        if (pulsos_ == 4 && ac.duracion >= 4 * Negra) {
            p.nota(t0, 2 * Negra - 30, ins.canal, raiz, matiz(velocidad, t0));
            p.nota(t0 + 2 * Negra, ac.duracion - 2 * Negra - 30, ins.canal, raiz + 7, matiz(velocidad - 8, t0 + 1));
        } else {
            p.nota(t0, std::min(ac.duracion, 2 * Negra) - 30, ins.canal, raiz, matiz(velocidad, t0));
        }
    }
}

void Arreglo::bateria(std::uint32_t desde, std::uint32_t hasta, Ritmo ritmo, int velocidad)
{
    auto& p = pista(Kit, desde);
    // Every drum section opens with a cymbal crash at desde.
    p.nota(desde, Negra * 2, CanalBateria, Platillo, velocidad);
    for (std::uint32_t t = desde; t < hasta; t += Negra / 2) {
        // Bar position is measured from desde, unlike the accents in melodia().
        const auto enCompas = (t - desde) % compas();
        const bool pulso = enCompas % Negra == 0;
        const int numPulso = static_cast<int>(enCompas / Negra);
        const auto v = matiz(velocidad, t);
        switch (ritmo) {
        case Ritmo::Pop:
            // Closed hi-hat on every eighth, softer off the beat; kick on even beats and snare on
            // odd ones.
            p.nota(t, Negra / 4, CanalBateria, CharlesCerrado, pulso ? v - 10 : v - 25);
            if (pulso && numPulso % 2 == 0)
                p.nota(t, Negra / 4, CanalBateria, Bombo, v + 5);
            if (pulso && numPulso % 2 == 1)
                p.nota(t, Negra / 4, CanalBateria, Caja, v);
            break;
        case Ritmo::Vals:
            if (!pulso)
                break;
            // Kick on the first beat, pedal hi-hat on the others, and tambourine added on the
            // third.
            if (numPulso == 0)
                p.nota(t, Negra / 4, CanalBateria, Bombo, v);
            else
                p.nota(t, Negra / 4, CanalBateria, CharlesPedal, v - 20);
            if (numPulso == 2)
                p.nota(t, Negra / 4, CanalBateria, Pandereta, v - 30);
            break;
        case Ritmo::Suave:
            if (!pulso)
                break;
            // Ride on every beat, kick on the first and side stick on odd beats.
            p.nota(t, Negra / 4, CanalBateria, Ride, v - 25);
            if (numPulso == 0)
                p.nota(t, Negra / 4, CanalBateria, Bombo, v - 10);
            if (numPulso % 2 == 1)
                p.nota(t, Negra / 4, CanalBateria, BaquetaAro, v - 20);
            break;
        }
    }
}

void Arreglo::remate(std::uint32_t tick, int velocidad)
{
    auto& p = pista(Kit, tick);
    p.nota(tick, Negra * 2, CanalBateria, Platillo, velocidad);
    p.nota(tick, Negra / 2, CanalBateria, Bombo, velocidad);
}

void Arreglo::final(std::uint32_t tick) { final_ = std::max(final_, tick); }

std::uint32_t Arreglo::duracion() const
{
    std::uint32_t t = std::max(final_, director_.ultimoTick());
    for (const auto& [canal, p] : pistas_)
        t = std::max(t, p.ultimoTick());
    return t;
}

// Ticks to quarter notes to seconds: 16 quarter notes at 120 beats a minute give 8 seconds.
double Arreglo::segundos() const { return duracion() / static_cast<double>(Negra) * 60.0 / bpm_; }

Bytes Arreglo::archivo() const
{
    const auto fin = duracion();
    // Copies, so the end padding leaves the stored tracks untouched; every track is padded to the
    // same end, with the conductor track first.
    std::vector<PistaMidi> todas{director_};
    for (const auto& [canal, p] : pistas_)
        todas.push_back(p);
    for (auto& p : todas)
        p.fin(fin);
    return archivoMidi(todas, static_cast<std::uint16_t>(Negra));
}

} // namespace tes::midi
