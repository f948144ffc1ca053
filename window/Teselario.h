// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aids/Formulario_Muestra.h"
#include "picture/ArchivoTrabajo.h"
#include "about/Acerca_de.h"
#include "window/FormTeselario.h"
#include "picture/PictureClip.h"
#include "platform/Plataforma.h"
#include "window/EstadoJuego.h"
#include "engine/Diseno.h"
#include "engine/Escena.h"
#include "engine/Generador.h"
#include "engine/Interfaz.h"
#include "engine/Reloj.h"
#include "engine/Tablero.h"
#include "engine/Teclado.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tes {

class F_carga_grafico;
class Musica;
class Regalo;

/// The main game window: its controls, the game's values and every handler
/// and method that works on them, one file per handler or group. The rules
/// of the game and what the board shows are in engine/: each handler asks
/// there for the new values and shows the scene they make.
class Teselario
{
public:
    /// dibujoPresentacion: the picture of the splash window, the first puzzle.
    Teselario(Plataforma& plataforma, Generador& generador, Dibujo dibujoPresentacion);
    ~Teselario();
    Teselario(const Teselario&) = delete;
    Teselario& operator=(const Teselario&) = delete;

    // Start-up and shut-down. Form_Load is false when the program ended
    // during the load (a second instance, no picture).
    bool Form_Load();
    /// Makes the other windows, hidden: the sample, the About box and the
    /// picture browser, in that order. Form_Load makes them if this has
    /// not; the program calls it while the splash is up, so that the press
    /// on the splash is left with less.
    void preparaVentanas();
    void Form_Unload();
    /// A close of the main window asked from outside (the system ending the
    /// program): runs the unload as the window's close box does.
    void Form_QueryUnload();

    // Levels and the first picture.
    void N_piezas_Click(std::int16_t Index);
    void Deschequear(std::uint8_t valor);
    void Descrive_piezas(std::int16_t n);
    void Mi_puzzle_inicial();

    // The board.
    void Crea_patron();
    void Comenzar_Click();
    /// A mouse button going down on the board at `punto` (twips): the slot
    /// whose piece lies there (casillaEn) takes it through Image1_MouseDown.
    void Picture1_MouseDown(std::int16_t Button, std::int16_t Shift, Punto punto);
    void Image1_MouseDown(std::int16_t Index, std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    /// A key on the main window: moves the focus frame, or presses the
    /// focused slot through Image1_MouseDown.
    void Teclado_KeyDown(Tecla tecla);

    // Play aids.
    void Grafica_colocacion();
    void Mal_colocados_Click();
    void Distancia_Click();
    void Mostrar_pequeña();
    void Mostrar_grande();
    void Oculta_muestra();
    void pequeña_Click();
    void Grande_Click();
    void Muestra_Form_QueryUnload();
    void Muestra_Image1_Click();
    /// The sample window's first place taken again once the main window is
    /// on the screen (start-up shows the main window last): beside it where
    /// there is room, and in front of it.
    void colocaMuestra();

    // The picture browser.
    void Carga_gráfico_Click();
    /// The browser window, created (and loaded) again after a close.
    F_carga_grafico& CargaGrafico();
    /// Whether the browser exists (it does not after its close box).
    bool cargaGraficoCreado() const { return cargaGrafico_ != nullptr; }

    /// The first game with the photo given at start-up (decoded while the
    /// splash was up) instead of the built-in picture: loaded as "CARGAR"
    /// loads, then the new game. A photo that cannot be used gives the
    /// browser's message and the built-in game stays. `hecho` runs after
    /// either.
    void abreFotoInicial(const DibujoCargado& foto, std::function<void()> hecho);
    /// A photo handed in by another start of the game: the window comes to
    /// the front and the photo is loaded as "CARGAR" loads it. While a modal
    /// window or box is open, or another load is under way, it waits for
    /// them (only the last photo handed in waits).
    void Foto_Recibida(const std::string& ruta);
    /// A file dropped on the window: loaded as "CARGAR" loads it. Refused
    /// while a modal window or box is open or another load is under way.
    void Form_SoltarArchivo(const std::string& ruta);
    /// The photo handed in that waits for a box to close; empty if none.
    const std::string& fotoEnEspera() const { return fotoEnEspera_; }
    /// Whether a photo from outside the browser is being loaded.
    bool cargandoFoto() const { return cargandoFoto_; }

    // About box and gift.
    void Acerca_Click();
    void Coge_regalo();

    /// The working picture file: beside the program, or in the player's
    /// cache folder when the program's folder cannot be written.
    std::string rutaImagenTemporal() const;
    /// Writes the working picture file, beside the program when it can,
    /// else in the cache folder; when neither works the error names both.
    void guardaImagenTemporal(const Dibujo& dibujo);

    // For the rest of the program and for tests.
    EstadoJuego& estado() { return estado_; }
    /// The board in play. Tests give the window a board of their own here.
    Tablero& tablero() { return tablero_; }
    /// What the player holds and sees of it.
    const Interfaz& interfaz() const { return interfaz_; }
    const RelojJuego& reloj() const { return reloj_; }
    /// The layout of the board in play (Crea_patron).
    const DisenoTablero& diseno() const { return diseno_; }
    /// What the board and its labels show now.
    Escena escena() const;
    FormTeselario& form() { return form_; }
    Ventana& ventana() { return *form_.ventana; }
    PictureClip& PictureClip1() { return PictureClip1_; }
    /// The sample window, created again if the player closed it.
    Formulario_Muestra& Muestra();
    /// Whether the sample window exists (it does not after a close).
    bool muestraCreada() const { return muestra_ != nullptr; }
    Acerca_de& AcercaDe() { return *acerca_; }
    Musica* musica() { return musica_.get(); }

    /// Form_Load has begun (the window may be made before, while the
    /// splash is up).
    bool cargada() const { return cargada_; }

private:
    /// Runs an event handler; an error that leaves it is reported in a
    /// message box and ends the program.
    void evento(const std::function<void()>& manejador);
    void conectaEventos();
    void mostrarMuestra(bool grande);
    /// Small or large, as the "Muestra" menu says.
    void mostrarMuestraElegida();
    void eligeTamanoMuestra(bool grande);
    bool muestraMinimizada();
    void iniciaDestello(int cual, std::int16_t k);
    void conectaFotos();
    bool fotoPuedeEsperar() const;
    void cargaFoto(const std::string& ruta);
    void revisaFotoEnEspera();
    /// Steps after a load of the menu command: orientation, grid, new game.
    void empiezaConFotoCargada();
    void destello(int cual);
    /// A mouse press on slot k: the focus follows it, the frame hides.
    void sigueRaton(std::int16_t k);
    void colocaMarcoTeclado();
    /// The board draws the scene as it is now.
    void dibujaTablero();
    /// The board's accessible name: the focused slot and whether it is home.
    void anunciaCasillaEnfocada();
    /// A new game: the focus frame as its view has it (hidden, on the
    /// first slot).
    void reiniciaTeclado();
    /// The check marks of the "Ayudas" menu that change the board.
    Ayudas ayudas() const;

    Plataforma& plataforma_;
    Generador& generador_;
    Dibujo dibujoPresentacion_;
    ArchivoTrabajo archivoTrabajo_;
    EstadoJuego estado_;
    Tablero tablero_;
    Interfaz interfaz_;
    RelojJuego reloj_;
    DisenoTablero diseno_;
    FormTeselario form_;
    PictureClip PictureClip1_;
    std::unique_ptr<Formulario_Muestra> muestra_;
    std::unique_ptr<Acerca_de> acerca_;
    std::unique_ptr<F_carga_grafico> cargaGrafico_;
    /// Form_Load has begun: the timers act from then on.
    bool cargada_ = false;
    /// The load's first song is still to be chosen (it comes right after
    /// the load's event).
    bool cancionesPendientes_ = false;
    /// Gone with the window: events it posted find it gone.
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
    bool cargaGraficoCerrado_ = false;
    std::unique_ptr<Musica> musica_;
    std::unique_ptr<Regalo> regalo_;
    std::string fotoEnEspera_;
    std::unique_ptr<Temporizador> esperaFoto_;
    bool cargandoFoto_ = false;
};

} // namespace tes
