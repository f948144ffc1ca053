// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ControlMultimedia.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tes {

class Eventos;

/// How the synthesizer behind MMControl1 is set up.
struct AjustesMMControl1
{
    /// SoundFont file; empty: TimGM6mb.sf2 in the system's SoundFont folder.
    std::string soundFont;
    /// Audio drivers tried in order at "open". Empty: no sound card is used,
    /// and whoever owns the control renders the sound with renderiza().
    std::vector<std::string> controladores{"pulseaudio", "alsa"};
    /// Output file of the "file" driver (benchmarks send it to /dev/null).
    std::string archivoSalida;
    /// Frames per audio period: larger periods cost less CPU.
    int tamanoPeriodo = 1024;
    /// A "play" that fails is reported after this delay, doubled at every
    /// further failure in a row up to the maximum, so that a device that
    /// can never play does not keep the program busy.
    std::chrono::milliseconds esperaTrasFallo{1000};
    std::chrono::milliseconds esperaMaxima{30000};
};

/// Runs a function on the user-interface thread; callable from any thread.
using Publicador = std::function<void(std::function<void()>)>;

/// The music device: plays Standard MIDI Files through the FluidSynth
/// software synthesizer with a General MIDI SoundFont.
///
/// Modes: 524 closed, 525 stopped (also after a song ended), 526 playing.
/// "play" returns at once; when the song reaches its last tick the handler
/// runs once on the user-interface thread. A "play" that fails (no
/// SoundFont, no audio output, a missing or unreadable song) leaves a
/// non-zero error and is also reported through the handler, after a delay
/// that grows while failures go on. "stop" and "close" drop any report
/// still pending, and always succeed.
class MMControl1 : public ControlMultimedia
{
public:
    static constexpr std::int32_t ModoCerrado = 524;
    static constexpr std::int32_t ModoReproduciendo = 526;

    enum Error : std::int16_t {
        Correcto = 0,
        SinSoundFont = 1,
        SinSalidaAudio = 2,
        ArchivoIlegible = 3,
        NoAbierto = 4,
        OrdenDesconocida = 5,
        TipoDesconocido = 6,
    };

    explicit MMControl1(Publicador publica, AjustesMMControl1 ajustes = {});
    ~MMControl1() override;

    MMControl1(const MMControl1&) = delete;
    MMControl1& operator=(const MMControl1&) = delete;

    void tipoDispositivo(const std::string& tipo) override;
    void espera(bool v) override;
    void compartible(bool v) override;
    void nombreArchivo(const std::string& ruta) override;
    void notifica(bool v) override;
    void comando(const std::string& orden) override;
    std::int32_t modo() const override;
    std::int16_t error() const override;
    void alTerminar(std::function<void(int codigo)> manejador) override;

    /// Without audio drivers: renders the next frames (interleaved stereo,
    /// 16-bit) and advances the song by as much.
    void renderiza(std::int16_t* muestras, int cuadros);
    int frecuenciaMuestreo() const;

private:
    struct Estado;
    std::shared_ptr<Estado> estado_;
};

/// The SoundFont path the control uses by default, or "" if none is found.
std::string soundFontPorDefecto();

/// The device the game plays its songs with.
std::unique_ptr<ControlMultimedia> creaMMControl1(Eventos& eventos);

} // namespace tes
