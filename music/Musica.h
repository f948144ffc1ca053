// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ControlMultimedia.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tes {

class ElementoMenu;
class Generador;
class CarpetasPrograma;
class DispositivoMusica;
class Eventos;

/// The background music: a fixed song and a random song from the folder
/// "Musica" take turns while the program runs; the menu item switches the
/// music off and on. The main window owns the state variables it passes in.
class Musica
{
public:
    /// The songs play on the device; the folder "Musica" is looked for in
    /// the program's folder.
    Musica(DispositivoMusica& dispositivo, Eventos& eventos, CarpetasPrograma& carpetas, Generador& generador,
           ElementoMenu& menuMusica, std::string& Cancion_fija, bool& Turno_musica);
    ~Musica();

    Musica(const Musica&) = delete;
    Musica& operator=(const Musica&) = delete;

    /// Sets the fixed song, appends the folder's songs to the list, prepares
    /// the device and starts the next song.
    void Escoge_canciones();
    /// The device's open-time settings.
    void Preparar_dispositivo();
    /// Flips the turn, chooses the next song and starts it.
    void Prepara_reproduccion();
    /// The device's completion report: the song ended or a command failed.
    void MMControl1_Done(int codigo);
    /// The menu command: switches the music off or on.
    void Menu_musica_Click();

    /// Songs still to be played in this round, in the order they were added.
    const std::vector<std::string>& List1() const { return List1_; }
    ControlMultimedia& MMControl1() { return *MMControl1_; }

private:
    Eventos& eventos_;
    CarpetasPrograma& carpetas_;
    Generador& generador_;
    ElementoMenu& Menu_musica_;
    std::string& Cancion_fija_;
    bool& Turno_musica_;
    std::unique_ptr<ControlMultimedia> MMControl1_;
    std::vector<std::string> List1_;
    /// Counts the songs started and the menu commands, so that a report
    /// handler that let other events run can tell whether they already
    /// moved the music on (or switched it off).
    std::uint64_t ciclo_ = 0;
};

} // namespace tes
