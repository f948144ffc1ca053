// SPDX-License-Identifier: GPL-3.0-or-later
// The songs. "Actualiza" is our own tune; the others are arrangements of
// traditional melodies and a classical theme long in the public domain.
#include "Canciones.h"

#include "Arreglo.h"

#include <initializer_list>

namespace tes::midi {

namespace {

using E = Arreglo::Estilo;
using R = Arreglo::Ritmo;

// General MIDI programs used below.
enum Programa {
    // Each value is copied into Instrumento::programa of an instrument below; the enumerators need
    // not be in numeric order.
    Piano = 0, Clave = 6, CajaMusica = 10, Vibrafono = 11, Glockenspiel = 9, GuitarraNylon = 24,
    BajoAcustico = 32, BajoDedos = 33, Arpa = 46, Cuerdas = 48, Trompeta = 56, Fagot = 70, Clarinete = 71,
    Oboe = 68, Flauta = 73, FlautaDulce = 74,
};

// One chord part of an accompaniment: who plays, how, around which key,
// how loud.
struct Parte
{
    // Held by reference: every Parte here is built inside the acompana call from a local
    // Instrumento of the enclosing song function, which outlives the initializer_list.
    const Instrumento& ins;
    E estilo;
    int centro;
    int velocidad;
};

// The chord parts, then the bass, over one harmony from a tick on.
void acompana(Arreglo& a, const Armonia& armonia, std::uint32_t desde, std::initializer_list<Parte> partes,
              const Instrumento& bajo, int velocidadBajo = Arreglo::VelocidadBajo)
{
    // Each chord part reads the same harmony from the same tick, then the bass follows on its own
    // instrument, so one section's whole accompaniment is a single call.
    for (const auto& p : partes)
        a.acordes(p.ins, armonia, desde, p.estilo, p.centro, p.velocidad);
    a.bajo(bajo, armonia, desde, velocidadBajo);
}

// The last downbeat, then a beat of silence after its bar.
void cierra(Arreglo& a, std::uint32_t ultimo, int velocidad = Arreglo::VelocidadRemate)
{
    a.remate(ultimo, velocidad);
    // The end tick lands one bar plus one quarter (480 ticks) past ultimo: the last bar rings out,
    // then a beat of silence passes before every track stops.
    a.final(ultimo + a.compas() + Negra);
}

CancionGenerada empaqueta(std::string ruta, const Arreglo& a, std::string titulo)
{
    // Fields follow CancionGenerada's order: path, title, length in seconds, file bytes. Both
    // segundos and archivo are read from the arrangement after every part has been added.
    return {std::move(ruta), std::move(titulo), a.segundos(), a.archivo()};
}

// Our own tune in G major: a two-bar lead-in, a sixteen-bar tune, a last chord.
CancionGenerada actualiza()
{
    Arreglo a("Actualiza", 4, 100);
    const auto c = a.compas();
    // Sixteen bars plus a seventeenth holding G5w, the closing whole note; leeMelodia throws if
    // any bar does not fill four beats.
    const auto tema = leeMelodia(
        "B4q D5q G5q D5q | E5q. F#5e G5q E5q | C5q E5q G5q E5q | F#5h A5q F#5q |"
        "G5q. F#5e E5q D5q | B4q E5q G5q B5q | A5q G5q F#5q E5q | G5h. Rq |"
        "E5q G5q C6q G5q | F#5q A5q D6q A5q | B5q A5q G5q F#5q | E5q A5q F#5q D5q |"
        "E5q. F#5e G5q E5q | F#5q. G5e A5q F#5q | G5q D5q E5q B4q | C5q E5q D5h |"
        "G5w |",
        4);
    const auto entrada = leeAcordes("G | D7 |", 4);
    // Also seventeen bars, one per tune bar, so the last G chord sits under the closing note.
    const auto armonia = leeAcordes(
        "G | Em | C | D | G | Em | Am D | G |"
        "C | D | Bm Em | Am D | C | D | G Em | Am D7 |"
        "G |",
        4);
    // Fields in order: channel, program, volume, pan, reverb; each instrument in this song gets
    // its own channel.
    const Instrumento flauta{0, Flauta, 110, 70, 50};
    const Instrumento piano{1, Piano, 80, 50, 40};
    const Instrumento bajo{2, BajoDedos, 100, 64, 20};
    const Instrumento cuerdas{3, Cuerdas, 60, 84, 70};

    // Two-bar lead-in from tick 0: piano chords and bass, with a soft kit under them, before the
    // tune starts at cuerpo.
    acompana(a, entrada, 0, {{piano, E::Pulsado, 62, 70}}, bajo);
    a.bateria(0, 2 * c, R::Suave);
    const auto cuerpo = 2 * c;
    a.melodia(flauta, tema, cuerpo, 100);
    acompana(a, armonia, cuerpo, {{piano, E::Pulsado, 62, 66}, {cuerdas, E::Sostenido, 55, 56}}, bajo);
    // Start of the seventeenth bar, the closing note: the Pop kit stops there and the final crash
    // and bass drum land on it.
    const auto ultimo = cuerpo + tema.duracion - c;
    a.bateria(cuerpo, ultimo, R::Pop);
    cierra(a, ultimo);
    return empaqueta("Actualiza.MID", a, "Actualiza");
}

// The joy theme of a ninth symphony, twice: clarinet and strings, then
// trumpet with piano and drums. In D major.
CancionGenerada alegria()
{
    Arreglo a("Alegria", 4, 116);
    const auto c = a.compas();
    // Two semitones up: the theme and chords are written in C and come out in D.
    const int tono = 2;
    const auto tema = leeMelodia(
        "E5q E5q F5q G5q | G5q F5q E5q D5q | C5q C5q D5q E5q | E5q. D5e D5h |"
        "E5q E5q F5q G5q | G5q F5q E5q D5q | C5q C5q D5q E5q | D5q. C5e C5h |"
        "D5q D5q E5q C5q | D5q E5e F5e E5q C5q | D5q E5e F5e E5q D5q | C5q D5q G4h |"
        "E5q E5q F5q G5q | G5q F5q E5q D5q | C5q C5q D5q E5q | D5q. C5e C5h |",
        4, tono);
    const auto armonia = leeAcordes(
        "C | G | C | G | C | G | C | G C |"
        "G C | G C | G7 | C G |"
        "C | G | C | G C |",
        4, tono);
    const auto entrada = leeAcordes("C | G7 |", 4, tono);
    const auto fin = leeAcordes("C |", 4, tono);
    const Instrumento clarinete{0, Clarinete, 110, 64, 50};
    // Same channel as the clarinet. They never overlap, because the trumpet enters at p2, where
    // the clarinet's pass ends.
    const Instrumento trompeta{0, Trompeta, 100, 64, 50};
    const Instrumento cuerdas{1, Cuerdas, 75, 40, 70};
    const Instrumento bajo{2, BajoDedos, 100, 64, 20};
    const Instrumento piano{3, Piano, 80, 90, 40};

    acompana(a, entrada, 0, {{cuerdas, E::Sostenido, 60, 60}}, bajo);
    const auto p1 = 2 * c;
    a.melodia(clarinete, tema, p1, 100);
    acompana(a, armonia, p1, {{cuerdas, E::Sostenido, 60, 58}}, bajo);
    const auto p2 = p1 + tema.duracion;
    a.melodia(trompeta, tema, p2, 96);
    acompana(a, armonia, p2, {{piano, E::Arpegio, 60, 62}, {cuerdas, E::Sostenido, 55, 50}}, bajo);
    a.bateria(p2, p2 + tema.duracion, R::Pop);
    // End of the second pass; a one-bar tonic chord is held there while cierra strikes the last
    // downbeat on the same tick.
    const auto ultimo = p2 + tema.duracion;
    acompana(a, fin, ultimo, {{cuerdas, E::Sostenido, 62, 70}, {piano, E::Sostenido, 60, 70}}, bajo);
    cierra(a, ultimo);
    return empaqueta("Musica/Alegria.mid", a, "Alegria");
}

// A traditional English air in triple time: flute over harp, the drums
// joining for the refrain.
CancionGenerada mangasVerdes()
{
    Arreglo a("Mangas verdes", 3, 92);
    const auto c = a.compas();
    // The first bar is a pickup: a half rest and an upbeat A4. Two 16-bar halves, verse and
    // refrain, follow it, making 33 bars.
    const auto tema = leeMelodia(
        "Rh A4q |"
        "C5h D5q | E5q. F5e E5q | D5h B4q | G4q. A4e B4q | C5h A4q | A4q. G#4e A4q | B4h G#4q | E4h A4q |"
        "C5h D5q | E5q. F5e E5q | D5h B4q | G4q. A4e B4q | C5q. B4e A4q | G#4q. F#4e G#4q | A4h. | A4h. |"
        "G5h. | G5q. F#5e E5q | D5h B4q | G4q. A4e B4q | C5h A4q | A4q. G#4e A4q | B4h G#4q | E4h. |"
        "G5h. | G5q. F#5e E5q | D5h B4q | G4q. A4e B4q | C5q. B4e A4q | G#4q. F#4e G#4q | A4h. | A4h. |",
        3);
    const auto armonia = leeAcordes(
        "Am |"
        "Am | C | G | Em | Am | F | E | E |"
        "Am | C | G | Em | Am | E | Am | Am |"
        "C | Em | G | Em | Am | F | E | E |"
        "C | Em | G | Em | Am | E | Am | Am |",
        3);
    const auto entrada = leeAcordes("Am | E |", 3);
    const auto fin = leeAcordes("Am |", 3);
    const Instrumento flauta{0, Flauta, 110, 64, 60};
    const Instrumento arpa{1, Arpa, 90, 40, 60};
    const Instrumento bajo{2, BajoAcustico, 95, 64, 30};
    const Instrumento cuerdas{3, Cuerdas, 55, 90, 80};

    // Bass at 80 here and 86 below, softer than the default VelocidadBajo.
    acompana(a, entrada, 0, {{arpa, E::Arpegio, 57, 70}}, bajo, 80);
    const auto p = 2 * c;
    a.melodia(flauta, tema, p, 98);
    acompana(a, armonia, p, {{arpa, E::Arpegio, 57, 66}, {cuerdas, E::Sostenido, 60, 50}}, bajo, 86);
    // Skips the pickup bar and the 16 verse bars, so the waltz kit enters with the refrain's first
    // G5 and plays to the end of the tune.
    const auto estribillo = p + 17 * c;
    const auto ultimo = p + tema.duracion;
    a.bateria(estribillo, ultimo, R::Vals, 70);
    acompana(a, fin, ultimo, {{arpa, E::Sostenido, 57, 70}, {cuerdas, E::Sostenido, 60, 60}}, bajo, 86);
    cierra(a, ultimo, 70);
    return empaqueta("Musica/Mangas_verdes.mid", a, "Mangas verdes");
}

// A French children's song by moonlight: oboe and harpsichord, then
// vibraphone with piano and a light kit.
CancionGenerada claroDeLuna()
{
    Arreglo a("Claro de luna", 4, 112);
    const auto c = a.compas();
    const auto tema = leeMelodia(
        "C5q C5q C5q D5q | E5h D5h | C5q E5q D5q D5q | C5w |"
        "C5q C5q C5q D5q | E5h D5h | C5q E5q D5q D5q | C5w |"
        "D5q D5q D5q D5q | A4h A4h | D5q C5q B4q A4q | G4w |"
        "C5q C5q C5q D5q | E5h D5h | C5q E5q D5q D5q | C5w |",
        4);
    const auto armonia = leeAcordes(
        "C | C G | C G | C |"
        "C | C G | C G | C |"
        "G | Dm | D7 | G |"
        "C | C G | C G | C |",
        4);
    const auto entrada = leeAcordes("C | G7 |", 4);
    const auto fin = leeAcordes("C |", 4);
    const Instrumento oboe{0, Oboe, 105, 64, 50};
    // Oboe and vibraphone share channel 0, as do harpsichord and piano on channel 1. In each pair,
    // the second instrument enters at p2, where the first one's parts end.
    const Instrumento vibrafono{0, Vibrafono, 115, 64, 60};
    const Instrumento clave{1, Clave, 85, 40, 40};
    const Instrumento piano{1, Piano, 80, 40, 40};
    const Instrumento bajo{2, BajoAcustico, 100, 64, 30};
    const Instrumento cuerdas{3, Cuerdas, 55, 90, 80};

    acompana(a, entrada, 0, {{clave, E::Arpegio, 60, 70}}, bajo);
    const auto p1 = 2 * c;
    a.melodia(oboe, tema, p1, 96);
    acompana(a, armonia, p1, {{clave, E::Arpegio, 60, 66}}, bajo);
    const auto p2 = p1 + tema.duracion;
    a.melodia(vibrafono, tema, p2, 104);
    acompana(a, armonia, p2, {{piano, E::Pulsado, 60, 62}, {cuerdas, E::Sostenido, 55, 52}}, bajo);
    a.bateria(p2, p2 + tema.duracion, R::Suave);
    const auto ultimo = p2 + tema.duracion;
    acompana(a, fin, ultimo, {{piano, E::Sostenido, 60, 70}, {cuerdas, E::Sostenido, 55, 60}}, bajo);
    cierra(a, ultimo, 70);
    return empaqueta("Musica/Claro_de_luna.mid", a, "Claro de luna");
}

// The sleeping friar as a four-voice round: each voice sings the tune twice,
// two bars after the one before.
CancionGenerada fraySantiago()
{
    Arreglo a("Fray Santiago", 4, 112);
    const auto c = a.compas();
    // Eight bars; each voice plays it twice, and the trailing '|' lets the two copies join into
    // valid bars.
    const std::string tema =
        "C4q D4q E4q C4q | C4q D4q E4q C4q | E4q F4q G4h | E4q F4q G4h |"
        "G4e A4e G4e F4e E4q C4q | G4e A4e G4e F4e E4q C4q | C4q G3q C4h | C4q G3q C4h |";
    // Channels 0, 1, 3 and 4 skip 2, taken by the bass, and 5, taken by the strings.
    const Instrumento voces[] = {
        {0, FlautaDulce, 105, 40, 50},
        {1, Clarinete, 100, 88, 50},
        {3, Vibrafono, 110, 56, 60},
        {4, Fagot, 105, 72, 50},
    };
    // Semitones added to each voice: recorder and vibraphone an octave up, clarinet as written,
    // bassoon an octave down.
    const int octavas[] = {12, 0, 12, -12};
    std::uint32_t final = 0;
    // Voice v enters at bar 2v, and each leeMelodia call rebuilds the same 16 bars with that
    // voice's transposition. final is overwritten on every pass and ends as the last voice's end:
    // 6 bars + 16 bars = 22 bars.
    for (int v = 0; v < 4; ++v) {
        const auto m = leeMelodia(tema + tema, 4, octavas[v]);
        const auto desde = static_cast<std::uint32_t>(2 * v) * c;
        a.melodia(voces[v], m, desde, 92);
        final = desde + m.duracion;
    }
    std::string compases;
    // One C bar per bar of the round: with final at 22 bars, this builds 22 "C | " chunks, so the
    // string chord and bass drone under every voice.
    for (std::uint32_t t = 0; t < final; t += c)
        compases += "C | ";
    const auto armonia = leeAcordes(compases, 4);
    const Instrumento bajo{2, BajoDedos, 95, 64, 20};
    const Instrumento cuerdas{5, Cuerdas, 50, 64, 80};
    acompana(a, armonia, 0, {{cuerdas, E::Sostenido, 55, 50}}, bajo);
    // The kit waits two bars, until the second voice enters, then runs to the end of the round.
    a.bateria(2 * c, final, R::Pop, 72);
    const auto fin = leeAcordes("C |", 4);
    acompana(a, fin, final, {{cuerdas, E::Sostenido, 60, 66}}, bajo);
    cierra(a, final, 80);
    return empaqueta("Musica/Fray_Santiago.mid", a, "Fray Santiago");
}

// The twinkling little star: music box and harp, then piano and
// glockenspiel an octave apart with strings and a light kit.
CancionGenerada estrellita()
{
    Arreglo a("Estrellita", 4, 96);
    const auto c = a.compas();
    // Kept as text, not a Melodia, so it can be read three times: as written, an octave down and
    // an octave up.
    const std::string tema =
        "C5q C5q G5q G5q | A5q A5q G5h | F5q F5q E5q E5q | D5q D5q C5h |"
        "G5q G5q F5q F5q | E5q E5q D5h | G5q G5q F5q F5q | E5q E5q D5h |"
        "C5q C5q G5q G5q | A5q A5q G5h | F5q F5q E5q E5q | D5q D5q C5h |";
    const auto armonia = leeAcordes(
        "C | F C | F C | G C |"
        "C G7 | C G | C G7 | C G |"
        "C | F C | F C | G C |",
        4);
    const auto entrada = leeAcordes("C | G |", 4);
    const auto fin = leeAcordes("C |", 4);
    // Music box and piano share channel 0; the piano plays only from p2, where the music box's
    // pass ends.
    const Instrumento caja{0, CajaMusica, 110, 64, 60};
    const Instrumento piano{0, Piano, 100, 64, 50};
    const Instrumento glock{4, Glockenspiel, 80, 80, 60};
    const Instrumento arpa{1, Arpa, 85, 40, 60};
    const Instrumento bajo{2, BajoAcustico, 95, 64, 30};
    const Instrumento cuerdas{3, Cuerdas, 55, 90, 80};

    acompana(a, entrada, 0, {{arpa, E::Arpegio, 60, 70}}, bajo, 80);
    const auto p1 = 2 * c;
    const auto m1 = leeMelodia(tema, 4);
    a.melodia(caja, m1, p1, 100);
    acompana(a, armonia, p1, {{arpa, E::Arpegio, 60, 64}}, bajo, 84);
    // m1.duracion times both passes because transposition moves keys but never lengths.
    const auto p2 = p1 + m1.duracion;
    a.melodia(piano, leeMelodia(tema, 4, -12), p2, 96);
    a.melodia(glock, leeMelodia(tema, 4, 12), p2, 70);
    // The harp keeps arpeggiating in the second pass, voiced around key 67, seven semitones above
    // its first pass.
    acompana(a, armonia, p2, {{cuerdas, E::Sostenido, 55, 52}, {arpa, E::Arpegio, 67, 56}}, bajo, 88);
    a.bateria(p2, p2 + m1.duracion, R::Suave, 76);
    const auto ultimo = p2 + m1.duracion;
    acompana(a, fin, ultimo, {{cuerdas, E::Sostenido, 60, 60}, {arpa, E::Arpegio, 60, 60}}, bajo, 84);
    cierra(a, ultimo, 70);
    return empaqueta("Musica/Estrellita.mid", a, "Estrellita");
}

} // namespace

std::vector<CancionGenerada> canciones()
{
    // Order matters: the header promises the fixed Actualiza.MID song first, then the folder's
    // songs.
    return {actualiza(), alegria(), mangasVerdes(), claroDeLuna(), fraySantiago(), estrellita()};
}

} // namespace tes::midi
