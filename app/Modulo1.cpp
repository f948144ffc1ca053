// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Modulo1.h"

#include "app/Presentacion.h"
#include "app/principal/Teselario.h"

namespace tes {

Programa::Programa(Plataforma& plataforma)
    : plataforma_(plataforma)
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
    presentacion_ = std::make_unique<Presentacion>(plataforma_, plataforma_, generador_, [this] { finPresentacion(); });
    presentacion_->Form_Load();
    presentacion_->ventana().muestra();
}

void Programa::finPresentacion()
{
    // The main window's load runs completely while the splash still exists:
    // it takes the splash picture.
    try {
        teselario_ = std::make_unique<Teselario>(plataforma_, generador_, presentacion_->Image1().picture());
        if (teselario_->Form_Load())
            teselario_->ventana().muestra();
        teselario_->colocaMuestra();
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

void Programa::pideFin()
{
    if (teselario_)
        teselario_->Form_QueryUnload();
    else
        plataforma_.termina(0);
}

std::unique_ptr<Programa> Main(Plataforma& plataforma)
{
    auto programa = std::make_unique<Programa>(plataforma);
    programa->Main();
    return programa;
}

} // namespace tes
