// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Teselario.h"

#include "gift/Regalo.h"
#include "music/Musica.h"
#include "picture/F_carga_grafico.h"

#include <utility>

namespace tes {

Teselario::Teselario(Plataforma& plataforma, Generador& generador, Dibujo dibujoPresentacion)
    : plataforma_(plataforma)
    , generador_(generador)
    , dibujoPresentacion_(std::move(dibujoPresentacion))
    , archivoTrabajo_(plataforma, plataforma)
    , form_(plataforma)
{
    conectaEventos();
}

Teselario::~Teselario() = default;

void Teselario::evento(const std::function<void()>& manejador)
{
    try {
        manejador();
    } catch (const ErrorPlataforma& e) {
        plataforma_.mensaje(e.what(), "Teselario", IconoMensaje::Critico);
        plataforma_.termina(1);
    }
}

void Teselario::conectaEventos()
{
    FormTeselario& f = form_;
    f.ventana->alCerrar([this] { Form_QueryUnload(); });
    f.ventana->alTecla([this](Tecla tecla) { evento([=, this] { Teclado_KeyDown(tecla); }); });
    f.Picture1->alPulsar([this](std::int16_t boton, std::int16_t shift, Punto punto) {
        evento([=, this] { Picture1_MouseDown(boton, shift, punto); });
    });
    // The window may be made a while before its load (while the splash is
    // up); its timers, some of which run from the start, wait for the load.
    f.Timer1->alTick([this] { if (cargada_) evento([this] { Timer1_Timer(); }); });
    f.Timer2->alTick([this] { if (cargada_) evento([this] { Timer2_Timer(); }); });
    f.Timer3->alTick([this] { if (cargada_) evento([this] { Timer3_Timer(); }); });
    for (std::int16_t i = 0; i < 3; ++i)
        f.N_piezas[i]->alClic([this, i] { evento([this, i] { N_piezas_Click(i); }); });
    f.Comenzar->alClic([this] { evento([this] { Comenzar_Click(); }); });
    f.Mal_colocados->alClic([this] { evento([this] { Mal_colocados_Click(); }); });
    f.Distancia->alClic([this] { evento([this] { Distancia_Click(); }); });
    f.pequeña->alClic([this] { evento([this] { pequeña_Click(); }); });
    f.Grande->alClic([this] { evento([this] { Grande_Click(); }); });
    f.Acerca->alClic([this] { evento([this] { Acerca_Click(); }); });
    f.Carga_gráfico->alClic([this] { evento([this] { Carga_gráfico_Click(); }); });
    f.Menu_musica->alClic([this] {
        evento([this] {
            // The menu decides now: the first song, if still to come,
            // is the menu's to start or not.
            cancionesPendientes_ = false;
            if (musica_)
                musica_->Menu_musica_Click();
        });
    });
}

Ayudas Teselario::ayudas() const
{
    return {form_.Mal_colocados->marcado()};
}

Escena Teselario::escena() const
{
    return escenaDe(tablero_, interfaz_, diseno_, reloj_, ayudas(), plataforma_.twipsPorPixel());
}

std::string Teselario::rutaImagenTemporal() const
{
    return archivoTrabajo_.ruta();
}

void Teselario::guardaImagenTemporal(const Dibujo& dibujo)
{
    archivoTrabajo_.guarda(dibujo);
}

bool Teselario::Form_Load()
{
    cargada_ = true;
    // A second instance ends at once, silently.
    if (plataforma_.otraInstancia()) {
        plataforma_.termina(0);
        return false;
    }
    // No song has played yet; no gift is due.
    estado_.Turno_musica = false;
    estado_.Regalo_posible = false;
    // Seed again from the clock.
    generador_.Randomize(plataforma_.segundosDelDia());
    // The other windows, hidden.
    preparaVentanas();
    // The first game: 12 pieces.
    estado_.Nivel = 0;
    // The built-in picture is the first puzzle.
    Mi_puzzle_inicial();
    // Without a picture there is no game to play.
    if (PictureClip1_.Picture().vacio()) {
        plataforma_.termina(0);
        return false;
    }
    // Centre on the screen with the outer size the layout gave it.
    plataforma_.centra(ventana());
    // The music.
    musica_ = std::make_unique<Musica>(plataforma_, plataforma_, plataforma_, generador_, *form_.Menu_musica,
                                       estado_.Cancion_fija, estado_.Turno_musica);
    // The first song is chosen and opened once the load's event is over:
    // opening the device then overlaps the window system showing the
    // window, instead of coming before it.
    cancionesPendientes_ = true;
    plataforma_.publica([this, vivo = std::weak_ptr<int>(vivo_)] {
        if (vivo.expired() || !std::exchange(cancionesPendientes_, false) || !musica_)
            return;
        evento([this] { musica_->Escoge_canciones(); });
    });
    // Photos handed in by later starts of the game, or dropped on the window.
    conectaFotos();
    return true;
}

void Teselario::preparaVentanas()
{
    Muestra();
    if (!acerca_)
        acerca_ = std::make_unique<Acerca_de>(plataforma_);
    CargaGrafico();
}

void Teselario::Form_Unload()
{
    // A missing working file, or a folder that cannot be entered, is ignored.
    // Every copy of the working file the game made goes, wherever it is.
    try {
        plataforma_.cambiaCarpeta(plataforma_.carpetaPrograma());
    } catch (const ErrorPlataforma&) {
    }
    archivoTrabajo_.borraTodas();

    PictureClip1_.Picture(Dibujo());
    muestra_.reset();
    acerca_.reset();
    cargaGrafico_.reset();
    plataforma_.termina(0);
}

void Teselario::Form_QueryUnload()
{
    evento([this] { Form_Unload(); });
}

void Teselario::Acerca_Click()
{
    plataforma_.centra(acerca_->ventana());
    acerca_->ventana().muestraModal();
}

void Teselario::Coge_regalo()
{
    if (!regalo_)
        regalo_ = std::make_unique<Regalo>(plataforma_, plataforma_, generador_);
    regalo_->Coge_regalo();
}

} // namespace tes
