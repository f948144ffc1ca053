// SPDX-License-Identifier: GPL-3.0-or-later
// Photos that reach the game from outside the picture browser: given at
// start-up ("Abrir con Teselario"), handed in by a later start of the game,
// or dropped on the window. Each is loaded through the browser's own load,
// as "CARGAR" loads a clicked file, and starts a new game as the menu
// command does after a load.
#include "window/Teselario.h"
#include "picture/F_carga_grafico.h"

#include <utility>

namespace tes {

namespace {

/// How often a waiting photo looks whether the box in its way has closed.
constexpr int IntervaloEsperaFoto = 200;

} // namespace

void Teselario::conectaFotos()
{
    ventana().alSoltarArchivo([this](const std::string& ruta) { evento([&] { Form_SoltarArchivo(ruta); }); });
    plataforma_.alRecibirRuta([this](const std::string& ruta) { evento([&] { Foto_Recibida(ruta); }); });
}

void Teselario::empiezaConFotoCargada()
{
    try {
        estado_.Orientacion = orientacionDe(PictureClip1_.Width(), PictureClip1_.Height());
        Descrive_piezas(piezasDeNivel(estado_.Nivel));
        Comenzar_Click();
    } catch (const ErrorPlataforma& e) {
        plataforma_.mensaje(e.what(), "Teselario", IconoMensaje::Ninguno);
    }
}

void Teselario::abreFotoInicial(const DibujoCargado& foto, std::function<void()> hecho)
{
    cargandoFoto_ = true;
    CargaGrafico().cargaDecodificado(foto, [this, hecho = std::move(hecho)](bool cargado) {
        cargandoFoto_ = false;
        if (cargado)
            empiezaConFotoCargada();
        hecho();
        revisaFotoEnEspera();
    });
}

bool Teselario::fotoPuedeEsperar() const
{
    // A modal window or box has the player's attention, or a load is
    // already on its way: a new game now would pull the board from under it.
    return plataforma_.hayModalAbierta() || cargandoFoto_ || (cargaGrafico_ && cargaGrafico_->ocupado());
}

void Teselario::cargaFoto(const std::string& ruta)
{
    cargandoFoto_ = true;
    CargaGrafico().cargaArchivo(ruta, [this](bool cargado) {
        cargandoFoto_ = false;
        if (cargado)
            empiezaConFotoCargada();
        revisaFotoEnEspera();
    });
}

void Teselario::Foto_Recibida(const std::string& ruta)
{
    // The player asked for this game: it comes to the front at once (a
    // window not shown yet shows when its first game is ready).
    if (ventana().visible()) {
        if (ventana().estado() == EstadoVentana::Minimizada)
            ventana().estado(EstadoVentana::Normal);
        ventana().muestra();
    }
    if (fotoPuedeEsperar()) {
        // Only the last photo handed in waits: it is the one asked for.
        fotoEnEspera_ = ruta;
        if (!esperaFoto_) {
            esperaFoto_ = plataforma_.creaTemporizador();
            esperaFoto_->intervalo(IntervaloEsperaFoto);
            esperaFoto_->alTick([this] { evento([this] { revisaFotoEnEspera(); }); });
        }
        esperaFoto_->habilitado(true);
        return;
    }
    cargaFoto(ruta);
}

void Teselario::revisaFotoEnEspera()
{
    if (fotoEnEspera_.empty()) {
        if (esperaFoto_)
            esperaFoto_->habilitado(false);
        return;
    }
    if (fotoPuedeEsperar())
        return;
    if (esperaFoto_)
        esperaFoto_->habilitado(false);
    cargaFoto(std::exchange(fotoEnEspera_, {}));
}

void Teselario::Form_SoltarArchivo(const std::string& ruta)
{
    // The platform refuses drops while a box is open; a drop that still
    // arrives then, or during another load, is ignored.
    if (fotoPuedeEsperar())
        return;
    cargaFoto(ruta);
}

} // namespace tes
