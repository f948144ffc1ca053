// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/Escritorio.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tes {

/// A scripted sequencer device. It plays nothing: it records every setting
/// and command in order, keeps a mode (524 not open, 525 stopped, 526
/// playing) and an error value, and the test ends songs or raises the
/// completion notification itself.
///
/// "open" fails with ErrorArchivoNoEncontrado when the file does not exist
/// (relative names against the platform's current folder); "play" and "stop" fail with ErrorNoAbierto
/// when the device is not open; an unknown command fails with
/// ErrorOrdenDesconocida; the test can make any command fail. A failed
/// command leaves the mode as it was. The wait and notify options apply to
/// the next command only.
class ControlMultimediaMemoria final : public ControlMultimedia
{
public:
    static constexpr std::int32_t ModoNoAbierto = 524;
    static constexpr std::int32_t ModoReproduciendo = 526;
    static constexpr std::int16_t ErrorArchivoNoEncontrado = 275;
    static constexpr std::int16_t ErrorNoAbierto = 263;
    static constexpr std::int16_t ErrorOrdenDesconocida = 261;
    static constexpr std::int16_t ErrorInyectado = 266;

    /// Notification codes.
    static constexpr int NotificacionExito = 1;
    static constexpr int NotificacionFallo = 8;

    explicit ControlMultimediaMemoria(std::shared_ptr<Escritorio> escritorio);
    ~ControlMultimediaMemoria() override;
    ControlMultimediaMemoria(const ControlMultimediaMemoria&) = delete;
    ControlMultimediaMemoria& operator=(const ControlMultimediaMemoria&) = delete;

    void tipoDispositivo(const std::string& tipo) override;
    void espera(bool v) override;
    void compartible(bool v) override;
    void nombreArchivo(const std::string& ruta) override;
    void notifica(bool v) override;
    void comando(const std::string& orden) override;
    std::int32_t modo() const override { return modo_; }
    std::int16_t error() const override { return error_; }
    void alTerminar(std::function<void(int codigo)> manejador) override { alTerminar_ = std::move(manejador); }

    // Current settings.
    const std::string& tipoDispositivo() const { return tipo_; }
    bool espera() const { return espera_; }
    bool compartible() const { return compartible_; }
    const std::string& nombreArchivo() const { return archivo_; }
    bool notifica() const { return notifica_; }

    /// Everything done to the device, in order: "tipoDispositivo Sequencer",
    /// "espera 1", "compartible 0", "nombreArchivo /ruta", "notifica 1", and
    /// each command as "open", "play", "stop", "close" (a failed one with
    /// " -> error N" added).
    const std::vector<std::string>& registro() const { return registro_; }
    /// Commands only, in order, without results.
    std::vector<std::string> comandos() const;
    /// File name of each successful "play": the songs heard, in order.
    const std::vector<std::string>& reproducidos() const { return reproducidos_; }
    bool tieneManejador() const { return static_cast<bool>(alTerminar_); }

    /// Every later command with this name fails with this error.
    void fallaComando(const std::string& orden, std::int16_t error = ErrorInyectado);
    /// "open" fails for this file (full or as passed).
    void fallaArchivo(const std::string& ruta, std::int16_t error = ErrorArchivoNoEncontrado);
    void quitaFallos();
    /// When set, a failed command sent with notify set owes a failure
    /// notification, posted to the platform's event queue (so it never runs
    /// inside the command). Off by default.
    void notificaFallos(bool v) { notificaFallos_ = v; }

    /// The song plays to its end: the mode becomes stopped and, if the
    /// "play" was sent with notify set, the completion handler runs now with
    /// NotificacionExito. Returns whether the handler ran.
    bool terminaCancion();
    /// Runs the completion handler now with any code, owed or not.
    bool notificaAhora(int codigo = NotificacionExito);

private:
    void anota(std::string s) { registro_.push_back(std::move(s)); }
    std::int16_t ejecuta(const std::string& orden);

    std::shared_ptr<Escritorio> escritorio_;
    std::string tipo_;
    bool espera_ = false;
    bool compartible_ = false;
    std::string archivo_;
    bool notifica_ = false;
    std::int32_t modo_ = ModoNoAbierto;
    std::int16_t error_ = 0;
    std::string abierto_;
    bool pendiente_ = false;
    bool notificaFallos_ = false;
    std::map<std::string, std::int16_t> fallosOrden_;
    std::map<std::string, std::int16_t> fallosArchivo_;
    std::vector<std::string> registro_;
    std::vector<std::string> reproducidos_;
    std::function<void(int)> alTerminar_;
    std::shared_ptr<const int> testigo_ = std::make_shared<const int>(0);
};

} // namespace tes
