// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/device/PrecargaSintetizador.h"

#include <future>
#include <mutex>
#include <optional>

namespace tes {

namespace {

// The single preload slot, guarded by m: once carga is set it is never cleared, so one load serves
// the whole run.
struct Precarga
{
    std::mutex m;
    std::string soundFont;
    std::optional<std::future<SintetizadorCargado>> carga;
};

Precarga& precarga()
{
    static Precarga p;
    return p;
}

// Runs on the worker thread; on failure it frees the settings and returns an empty pair, and the
// taker then builds its own synthesizer.
SintetizadorCargado carga(const std::string& soundFont)
{
    SintetizadorCargado s;
    s.settings = creaAjustesSintetizador();
    s.synth = creaSintetizador(s.settings, soundFont);
    if (!s.synth) {
        delete_fluid_settings(s.settings);
        return {};
    }
    return s;
}

} // namespace

fluid_synth_t* creaSintetizador(fluid_settings_t* settings, const std::string& soundFont)
{
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth && fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        return nullptr;
    }
    return synth;
}

fluid_settings_t* creaAjustesSintetizador()
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    return settings;
}

void precargaSintetizador(const std::string& soundFont)
{
    Precarga& p = precarga();
    std::lock_guard g(p.m);
    // Any later call, even for another SoundFont, is ignored, as is an empty path.
    if (p.carga || soundFont.empty())
        return;
    p.soundFont = soundFont;
    p.carga = std::async(std::launch::async, [soundFont] { return carga(soundFont); });
}

SintetizadorCargado tomaSintetizadorPrecargado(const std::string& soundFont)
{
    Precarga& p = precarga();
    std::lock_guard g(p.m);
    // After get() the future is no longer valid, so a second take returns empty; a different path
    // returns empty at once without waiting for the load.
    if (!p.carga || !p.carga->valid() || p.soundFont != soundFont)
        return {};
    return p.carga->get();
}

} // namespace tes
