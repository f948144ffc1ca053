// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fluidsynth.h>

#include <string>

namespace tes {

/// A synthesizer with its SoundFont loaded: settings and synth, owned by
/// whoever takes them.
struct SintetizadorCargado
{
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

/// Starts loading the SoundFont into a new synthesizer on a worker thread.
/// Loading takes tens of milliseconds; started at program start, it is done
/// long before the first song opens and the main window appears sooner.
/// Only the first call does anything.
void precargaSintetizador(const std::string& soundFont);

/// The preloaded synthesizer for this SoundFont, waiting for the load to
/// finish if needed; empty when none was started for it, the load failed,
/// or it was taken already.
SintetizadorCargado tomaSintetizadorPrecargado(const std::string& soundFont);

/// The synthesizer settings the music device plays with (set before the
/// synth is made).
fluid_settings_t* creaAjustesSintetizador();

/// A new synthesizer on these settings with the SoundFont loaded, or null
/// if either step fails; the settings stay the caller's.
fluid_synth_t* creaSintetizador(fluid_settings_t* settings, const std::string& soundFont);

} // namespace tes
