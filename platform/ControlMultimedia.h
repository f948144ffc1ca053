// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tes {

/// The multimedia device control that plays the background songs.
/// Settings apply to the next command; "play" returns at once and the song
/// plays on its own. The end of a song (or the result of a command sent
/// with notify set) is reported once through the completion handler, always
/// on the user-interface thread, never from inside a command.
class ControlMultimedia
{
public:
    static constexpr std::int32_t ModoParado = 525;

    virtual ~ControlMultimedia() = default;

    virtual void tipoDispositivo(const std::string& tipo) = 0;
    virtual void espera(bool v) = 0;
    virtual void compartible(bool v) = 0;
    virtual void nombreArchivo(const std::string& ruta) = 0;
    virtual void notifica(bool v) = 0;

    /// "open", "play", "stop" or "close".
    virtual void comando(const std::string& orden) = 0;

    virtual std::int32_t modo() const = 0;
    /// 0 when the last command succeeded.
    virtual std::int16_t error() const = 0;

    /// Completion notification; the code is not used by the program.
    virtual void alTerminar(std::function<void(int codigo)> manejador) = 0;
};

} // namespace tes
