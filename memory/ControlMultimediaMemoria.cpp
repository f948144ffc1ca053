// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ControlMultimediaMemoria.h"

#include <filesystem>

namespace tes {

namespace fs = std::filesystem;

namespace {

/// The commands the device knows.
bool esOrden(const std::string& s)
{
    // An unknown name gets ErrorOrdenDesconocida before any injected failure is looked up, so
    // fallaComando on such a name changes nothing.
    return s == "open" || s == "play" || s == "stop" || s == "close";
}

} // namespace

ControlMultimediaMemoria::ControlMultimediaMemoria(std::shared_ptr<Escritorio> escritorio)
    : escritorio_(std::move(escritorio))
{
    // Registering in the shared state lets the platform reach every live device; the destructor
    // removes the entry again.
    escritorio_->dispositivos.push_back(this);
}

ControlMultimediaMemoria::~ControlMultimediaMemoria()
{
    Escritorio::quita(escritorio_->dispositivos, this);
}

void ControlMultimediaMemoria::tipoDispositivo(const std::string& tipo)
{
    tipo_ = tipo;
    anota("tipoDispositivo " + tipo);
}

void ControlMultimediaMemoria::espera(bool v)
{
    espera_ = v;
    anota(std::string("espera ") + (v ? "1" : "0"));
}

void ControlMultimediaMemoria::compartible(bool v)
{
    compartible_ = v;
    anota(std::string("compartible ") + (v ? "1" : "0"));
}

void ControlMultimediaMemoria::nombreArchivo(const std::string& ruta)
{
    archivo_ = ruta;
    anota("nombreArchivo " + ruta);
}

void ControlMultimediaMemoria::notifica(bool v)
{
    notifica_ = v;
    anota(std::string("notifica ") + (v ? "1" : "0"));
}

// Decides a command's result without recording it; comando does the recording. The checks run in
// this order: unknown name, then an injected failure, then the command's own rule.
std::int16_t ControlMultimediaMemoria::ejecuta(const std::string& orden)
{
    if (!esOrden(orden))
        return ErrorOrdenDesconocida;
    if (auto f = fallosOrden_.find(orden); f != fallosOrden_.end())
        return f->second;

    if (orden == "open") {
        // Injected file failures match both the name as passed and the resolved path: "a.mid" with
        // current folder "/j" checks "a.mid", then "/j/a.mid".
        const std::string completo = escritorio_->resuelve(archivo_);
        for (const auto& clave : {archivo_, completo})
            if (auto f = fallosArchivo_.find(clave); f != fallosArchivo_.end())
                return f->second;
        std::error_code ec;
        // The error_code overload does not throw, so a path that cannot be inspected counts as a
        // missing file.
        if (!fs::is_regular_file(completo, ec))
            return ErrorArchivoNoEncontrado;
        // Opening again while a song plays resets the mode to stopped and drops any owed
        // notification.
        abierto_ = archivo_;
        modo_ = ControlMultimedia::ModoParado;
        pendiente_ = false;
        return 0;
    }
    if (orden == "close") {
        abierto_.clear();
        modo_ = ModoNoAbierto;
        pendiente_ = false;
        return 0;
    }
    // "open" and "close" have already returned, so they work in any mode; only "play" and "stop"
    // need an open device.
    if (modo_ == ModoNoAbierto)
        return ErrorNoAbierto;
    if (orden == "play") {
        modo_ = ModoReproduciendo;
        // Records the file that was opened, not the current nombreArchivo setting, which may have
        // changed since "open".
        reproducidos_.push_back(abierto_);
        return 0;
    }
    // "stop": an owed notification is dropped, the song was cut short.
    modo_ = ControlMultimedia::ModoParado;
    pendiente_ = false;
    return 0;
}

void ControlMultimediaMemoria::comando(const std::string& orden)
{
    // Read before it is cleared, because the notify option applies to this command alone.
    const bool conAviso = notifica_;
    // Wait and notify apply to this command only.
    espera_ = false;
    notifica_ = false;

    error_ = ejecuta(orden);
    if (error_ == 0) {
        anota(orden);
        // Only a successful "play" sent with notify owes a completion, which terminaCancion later
        // pays.
        if (orden == "play" && conAviso)
            pendiente_ = true;
        return;
    }
    anota(orden + " -> error " + std::to_string(error_));
    if (conAviso && notificaFallos_) {
        // The posted function holds only a weak reference to testigo_, so if this device is
        // destroyed before the queue runs, it sees the token expired and does nothing.
        const auto vivo = std::weak_ptr<const int>(testigo_);
        escritorio_->publica([this, vivo] {
            if (!vivo.expired())
                notificaAhora(NotificacionFallo);
        });
    }
}

std::vector<std::string> ControlMultimediaMemoria::comandos() const
{
    std::vector<std::string> r;
    for (const auto& e : registro_) {
        // Keeps the first word of each entry; settings start with other words and are dropped, and
        // " -> error N" is cut off.
        std::string orden = e.substr(0, e.find(' '));
        if (esOrden(orden))
            r.push_back(std::move(orden));
    }
    return r;
}

void ControlMultimediaMemoria::fallaComando(const std::string& orden, std::int16_t error)
{
    fallosOrden_[orden] = error;
}

void ControlMultimediaMemoria::fallaArchivo(const std::string& ruta, std::int16_t error)
{
    fallosArchivo_[ruta] = error;
}

void ControlMultimediaMemoria::quitaFallos()
{
    fallosOrden_.clear();
    fallosArchivo_.clear();
}

bool ControlMultimediaMemoria::terminaCancion()
{
    // The mode becomes stopped only if it was playing; the owed flag is cleared even when no
    // handler is set, so a later call returns false.
    if (modo_ == ModoReproduciendo)
        modo_ = ControlMultimedia::ModoParado;
    if (!pendiente_)
        return false;
    pendiente_ = false;
    return notificaAhora(NotificacionExito);
}

bool ControlMultimediaMemoria::notificaAhora(int codigo)
{
    const auto manejador = alTerminar_;  // it may destroy this device
    if (!manejador)
        return false;
    manejador(codigo);
    return true;
}

} // namespace tes
