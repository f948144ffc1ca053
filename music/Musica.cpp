// SPDX-License-Identifier: GPL-3.0-or-later
#include "Musica.h"

#include "platform/Carpetas.h"
#include "platform/Controles.h"
#include "platform/Disco.h"
#include "platform/Plataforma.h"
#include "engine/Generador.h"

#include <algorithm>
#include <cmath>

namespace tes {

namespace {

// The ordinary "*.mid" files of a folder (any letter case), in the order
// the file system gives them. Any error while reading leaves the list
// empty, as if the folder held no songs.
std::vector<std::string> leeCanciones(const std::string& carpeta)
{
    std::vector<std::string> canciones;
    for (const std::string& nombre : archivosCorrientesDe(carpeta, "*.mid"))
        canciones.push_back(uneRuta(carpeta, nombre));
    return canciones;
}

} // namespace

Musica::Musica(DispositivoMusica& dispositivo, Eventos& eventos, CarpetasPrograma& carpetas, Generador& generador,
               ElementoMenu& menuMusica, std::string& Cancion_fija, bool& Turno_musica)
    : eventos_(eventos)
    , carpetas_(carpetas)
    , generador_(generador)
    , Menu_musica_(menuMusica)
    , Cancion_fija_(Cancion_fija)
    , Turno_musica_(Turno_musica)
    , MMControl1_(dispositivo.creaControlMultimedia())
{
    MMControl1_->alTerminar([this](int codigo) { MMControl1_Done(codigo); });
}

// Shutting down sends the device no command; it closes as it goes.
Musica::~Musica() = default;

void Musica::Escoge_canciones()
{
    const std::string programa = carpetas_.carpetaPrograma();
    Cancion_fija_ = uneRuta(programa, "Actualiza.MID");

    // A missing music folder counts as an empty one: the fixed song plays
    // on its own and the game goes on.
    const std::string carpeta = uneRuta(programa, "Musica");
    bool dentro = true;
    try {
        carpetas_.cambiaCarpeta(carpeta);
    } catch (const ErrorPlataforma&) {
        dentro = false;
    }
    if (dentro) {
        // Appended to what the list still holds, never cleared first.
        const auto canciones = leeCanciones(carpeta);
        List1_.insert(List1_.end(), canciones.begin(), canciones.end());
    }

    Preparar_dispositivo();
    Prepara_reproduccion();
}

void Musica::Preparar_dispositivo()
{
    MMControl1_->tipoDispositivo("Sequencer");
    MMControl1_->espera(true);
    MMControl1_->compartible(false);
}

void Musica::Prepara_reproduccion()
{
    Turno_musica_ = !Turno_musica_;
    std::string cancion;
    if (Turno_musica_) {
        cancion = Cancion_fija_;
    } else {
        if (List1_.empty()) {
            // Reads the folder again; the turn flips back and the fixed song
            // plays at once.
            Escoge_canciones();
            return;
        }
        const auto n = List1_.size();
        const double r = generador_.Rnd();
        auto k = static_cast<std::size_t>(std::floor(r * static_cast<double>(n)));
        k = std::min(k, n - 1);
        cancion = List1_[k];
        List1_.erase(List1_.begin() + static_cast<std::ptrdiff_t>(k));
    }
    ++ciclo_;
    MMControl1_->nombreArchivo(cancion);
    MMControl1_->comando("open");
    MMControl1_->notifica(true);
    MMControl1_->comando("play");
}

void Musica::MMControl1_Done(int /*codigo*/)
{
    const auto siguiente = [this] {
        MMControl1_->comando("stop");
        MMControl1_->comando("close");
        Preparar_dispositivo();
        Prepara_reproduccion();
    };
    if (MMControl1_->modo() == ControlMultimedia::ModoParado)
        siguiente();
    if (MMControl1_->error() != 0) {
        // Pending events run first. One of them may be another report or
        // the menu command, and it may already have started a song or
        // switched the music off: then that stands, and this handler must
        // not stop it or start a second one.
        const auto ciclo = ciclo_;
        eventos_.procesaEventos();
        if (ciclo_ != ciclo || !Menu_musica_.marcado())
            return;
        siguiente();
    }
}

void Musica::Menu_musica_Click()
{
    Menu_musica_.marcado(!Menu_musica_.marcado());
    ++ciclo_;
    if (Menu_musica_.marcado()) {
        Escoge_canciones();
    } else {
        MMControl1_->comando("stop");
        MMControl1_->comando("close");
    }
}

} // namespace tes
