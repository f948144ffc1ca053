// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchivoMidi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tes::midi {

namespace {

// Order among events at one tick, lowest first: a note that ends where the same key starts again
// is released before it restarts, and settings land before the notes they shape.
enum Prioridad { FinNota = 0, Meta = 1, Ajuste = 2, InicioNota = 3 };

std::uint8_t byte7(int v)
{
    if (v < 0 || v > 127)
        throw std::out_of_range("valor MIDI fuera de 0..127");
    return static_cast<std::uint8_t>(v);
}

// tipo holds the message kind in the high nibble and canal the low one: tipo 0x90 with canal 9
// gives 0x99.
std::uint8_t estado(int tipo, int canal)
{
    if (canal < 0 || canal > 15)
        throw std::out_of_range("canal MIDI fuera de 0..15");
    return static_cast<std::uint8_t>(tipo | canal);
}

// Big-endian, as chunk lengths are stored: 262 appends 00 00 01 06.
void agrega32(Bytes& b, std::uint32_t v)
{
    for (int desp = 24; desp >= 0; desp -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> desp));
}

} // namespace

void agregaCantidadVariable(Bytes& salida, std::uint32_t valor)
{
    if (valor > 0x0FFFFFFF)
        throw std::out_of_range("cantidad variable mayor de 28 bits");
    std::uint8_t grupos[4];
    int n = 0;
    // Seven-bit groups are taken lowest first, then written back highest first with the top bit
    // set: 200 gives groups 0x48, 0x01 and bytes 0x81 0x48; 0 gives the single byte 0x00.
    do {
        grupos[n++] = static_cast<std::uint8_t>(valor & 0x7F);
        valor >>= 7;
    } while (valor != 0);
    while (n > 1)
        salida.push_back(static_cast<std::uint8_t>(grupos[--n] | 0x80));
    salida.push_back(grupos[0]);
}

void PistaMidi::agrega(std::uint32_t tick, int prioridad, Bytes datos)
{
    eventos_.push_back({tick, prioridad, std::move(datos)});
}

void PistaMidi::nombre(const std::string& texto)
{
    Bytes d{0xFF, 0x03};
    agregaCantidadVariable(d, static_cast<std::uint32_t>(texto.size()));
    d.insert(d.end(), texto.begin(), texto.end());
    agrega(0, Meta, std::move(d));
}

void PistaMidi::tempo(std::uint32_t tick, double pulsosPorMinuto)
{
    // Microseconds per quarter note, rounded: 120 beats a minute gives 500000, written as three
    // bytes, high first.
    const auto micro = static_cast<std::uint32_t>(std::lround(60'000'000.0 / pulsosPorMinuto));
    agrega(tick, Meta,
           {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micro >> 16), static_cast<std::uint8_t>(micro >> 8),
            static_cast<std::uint8_t>(micro)});
}

void PistaMidi::compas(std::uint32_t tick, int numerador, int denominador)
{
    // The denominator is stored as its power of two: 4 gives 2, 8 gives 3; a denominator that is
    // not a power of two rounds up, so 6 gives 3.
    int potencia = 0;
    while ((1 << potencia) < denominador)
        ++potencia;
    agrega(tick, Meta, {0xFF, 0x58, 0x04, byte7(numerador), byte7(potencia), 24, 8});
}

void PistaMidi::programa(std::uint32_t tick, int canal, int instrumento)
{
    agrega(tick, Ajuste, {estado(0xC0, canal), byte7(instrumento)});
}

void PistaMidi::control(std::uint32_t tick, int canal, int numero, int valor)
{
    agrega(tick, Ajuste, {estado(0xB0, canal), byte7(numero), byte7(valor)});
}

void PistaMidi::nota(std::uint32_t tick, std::uint32_t duracion, int canal, int tecla, int velocidad)
{
    // A zero-length note is dropped: its note-off would sort before its note-on at the same tick
    // and leave the key sounding.
    if (duracion == 0)
        return;
    // Velocity 0 is raised to 1, since a note-on with velocity 0 is read as a note-off.
    agrega(tick, InicioNota, {estado(0x90, canal), byte7(tecla), byte7(std::max(1, velocidad))});
    agrega(tick + duracion, FinNota, {estado(0x80, canal), byte7(tecla), 0x40});
}

void PistaMidi::fin(std::uint32_t tick) { fin_ = std::max(fin_, tick); }

std::uint32_t PistaMidi::ultimoTick() const
{
    std::uint32_t t = fin_;
    for (const auto& e : eventos_)
        t = std::max(t, e.tick);
    return t;
}

Bytes PistaMidi::bytes() const
{
    auto orden = eventos_;
    // Sorts a copy so bytes() stays const; stable_sort keeps the order of adding among events with
    // equal tick and priority.
    std::stable_sort(orden.begin(), orden.end(), [](const Evento& a, const Evento& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.prioridad < b.prioridad;
    });
    Bytes cuerpo;
    std::uint32_t anterior = 0;
    for (const auto& e : orden) {
        agregaCantidadVariable(cuerpo, e.tick - anterior);
        cuerpo.insert(cuerpo.end(), e.datos.begin(), e.datos.end());
        anterior = e.tick;
    }
    // The end event's delta reaches fin_ when fin() set a tick later than every event, and is 0
    // otherwise.
    agregaCantidadVariable(cuerpo, ultimoTick() - anterior);
    cuerpo.insert(cuerpo.end(), {0xFF, 0x2F, 0x00});

    Bytes trozo{'M', 'T', 'r', 'k'};
    agrega32(trozo, static_cast<std::uint32_t>(cuerpo.size()));
    trozo.insert(trozo.end(), cuerpo.begin(), cuerpo.end());
    return trozo;
}

Bytes archivoMidi(const std::vector<PistaMidi>& pistas, std::uint16_t division)
{
    // Length 6 and format 1, then track count and division as 16-bit big-endian values.
    Bytes b{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    b.push_back(static_cast<std::uint8_t>(pistas.size() >> 8));
    b.push_back(static_cast<std::uint8_t>(pistas.size()));
    b.push_back(static_cast<std::uint8_t>(division >> 8));
    b.push_back(static_cast<std::uint8_t>(division));
    for (const auto& p : pistas) {
        const auto t = p.bytes();
        b.insert(b.end(), t.begin(), t.end());
    }
    return b;
}

} // namespace tes::midi
