// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tes::midi {

using Bytes = std::vector<std::uint8_t>;

/// Appends a number in the file's variable-length form: seven bits a byte,
/// most significant first, the top bit set on every byte but the last.
void agregaCantidadVariable(Bytes& salida, std::uint32_t valor);

/// One track of a Standard MIDI File, built from events at absolute ticks.
class PistaMidi
{
public:
    void nombre(const std::string& texto);
    void tempo(std::uint32_t tick, double pulsosPorMinuto);
    void compas(std::uint32_t tick, int numerador, int denominador);
    void programa(std::uint32_t tick, int canal, int instrumento);
    void control(std::uint32_t tick, int canal, int numero, int valor);
    /// A note from tick to tick + duracion.
    void nota(std::uint32_t tick, std::uint32_t duracion, int canal, int tecla, int velocidad);
    /// The track ends no earlier than this tick.
    void fin(std::uint32_t tick);

    /// Last tick of any event, the end included.
    std::uint32_t ultimoTick() const;
    /// The "MTrk" chunk: events in time order with delta times, ending in
    /// the end-of-track event. At one tick, notes end before others start.
    Bytes bytes() const;

private:
    struct Evento
    {
        std::uint32_t tick;
        int prioridad;  // order within one tick
        Bytes datos;
    };
    void agrega(std::uint32_t tick, int prioridad, Bytes datos);

    std::vector<Evento> eventos_;
    std::uint32_t fin_ = 0;
};

/// A format-1 file: header chunk then the tracks, with the given ticks per
/// quarter note.
Bytes archivoMidi(const std::vector<PistaMidi>& pistas, std::uint16_t division);

} // namespace tes::midi
