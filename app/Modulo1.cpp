// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Modulo1.h"

#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "platform/Carpetas.h"

#include <utility>

namespace tes {

Programa::Programa(Plataforma& plataforma, std::string fotoInicial)
    : plataforma_(plataforma)
    , fotoInicial_(std::move(fotoInicial))
{
}

Programa::~Programa()
{
    teselario_.reset();
    presentacion_.reset();
}

void Programa::Main()
{
    plataforma_.alPedirFin([this] { pideFin(); });
    // Asked before the splash: the copy that is first to start is the one
    // that runs, and it takes photos handed in from then on. A second copy
    // without a photo still ends at the main window's load, as always.
    const bool otra = plataforma_.otraInstancia();
    if (!fotoInicial_.empty()) {
        // A photo for a copy that is already running goes to that copy,
        // which comes to the front with it; this start ends silently. When
        // that copy could not take it, the player is told: the photo is
        // not lost without a word.
        if (otra) {
            plataforma_.entregaAOtraInstancia(fotoInicial_, [this](bool entregada) {
                if (!entregada)
                    plataforma_.mensaje("No se ha podido pasar la foto a Teselario, que ya está abierto:\n"
                                            + nombreLegible(fotoInicial_)
                                            + "\nCiérrelo y vuelva a abrir la foto, o ábrala desde su navegador.",
                                        "Teselario", IconoMensaje::Exclamacion);
                plataforma_.termina(entregada ? 0 : 1);
            });
            return;
        }
        // Decoded for play while the splash is up: the first game can take
        // it as soon as the main window is loaded.
        // Started once the splash is on the screen, which comes as quickly
        // as without a photo.
        plataforma_.cargaEnJuegoSinPrisa(fotoInicial_, plataforma_.pixelesDispositivo(),
                                         [this, vivo = std::weak_ptr<int>(vivo_)](DibujoCargado r) {
                                             if (!vivo.expired())
                                                 fotoDecodificada(std::move(r));
                                         });
    }
    presentacion_ = std::make_unique<Presentacion>(plataforma_, plataforma_, generador_, [this] { finPresentacion(); });
    presentacion_->Form_Load();
    presentacion_->ventana().muestra();
    // The main window's controls and its other windows (hidden) are made
    // while the splash is up, once it has been painted: the press on the
    // splash is then left with the window's load alone. Nothing of it
    // shows, plays or is written before that load.
    plataforma_.enSegundoPlano([] {}, [this, vivo = std::weak_ptr<int>(vivo_)](const std::string&) {
        if (!vivo.expired())
            preparaPrincipal();
    });
}

Teselario* Programa::teselario()
{
    return teselario_ && teselario_->cargada() ? teselario_.get() : nullptr;
}

void Programa::preparaPrincipal()
{
    if (teselario_ || !presentacion_)
        return;
    try {
        teselario_ = std::make_unique<Teselario>(plataforma_, generador_, presentacion_->Image1().picture());
        teselario_->preparaVentanas();
    } catch (const ErrorPlataforma&) {
        // Made again at the press, where a failure is told.
        teselario_.reset();
    }
}

void Programa::finPresentacion()
{
    // The main window's load runs completely while the splash still exists:
    // it takes the splash picture.
    try {
        if (!teselario_)
            teselario_ = std::make_unique<Teselario>(plataforma_, generador_, presentacion_->Image1().picture());
        if (teselario_->Form_Load()) {
            if (fotoInicial_.empty())
                muestraPrincipal();
            else if (foto_)
                teselario_->abreFotoInicial(*std::exchange(foto_, std::nullopt), [this] { muestraPrincipal(); });
            else
                principalEsperaFoto_ = true;  // the window shows once the photo is in
        } else {
            teselario_->colocaMuestra();
        }
    } catch (const ErrorPlataforma& e) {
        // An error in the load is not handled: reported, then the end.
        plataforma_.mensaje(e.what(), "Teselario", IconoMensaje::Critico);
        plataforma_.termina(1);
    }
    // The splash goes once its own event is over.
    presentacion_->ventana().oculta();
    std::shared_ptr<Presentacion> fin(presentacion_.release());
    plataforma_.publica([fin] {});
}

void Programa::muestraPrincipal()
{
    teselario_->ventana().muestra();
    teselario_->colocaMuestra();
}

void Programa::fotoDecodificada(DibujoCargado foto)
{
    foto_ = std::move(foto);
    if (!principalEsperaFoto_ || !teselario_)
        return;
    principalEsperaFoto_ = false;
    try {
        teselario_->abreFotoInicial(*std::exchange(foto_, std::nullopt), [this] { muestraPrincipal(); });
    } catch (const ErrorPlataforma& e) {
        plataforma_.mensaje(e.what(), "Teselario", IconoMensaje::Critico);
        plataforma_.termina(1);
    }
}

void Programa::pideFin()
{
    // The main window ends the game once it is loaded; before that only
    // the splash is up, even when the window's controls are already made.
    if (teselario_ && teselario_->cargada())
        teselario_->Form_QueryUnload();
    else
        plataforma_.termina(0);
}

std::unique_ptr<Programa> Main(Plataforma& plataforma, std::string fotoInicial)
{
    auto programa = std::make_unique<Programa>(plataforma, std::move(fotoInicial));
    programa->Main();
    return programa;
}

} // namespace tes
