// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Presentacion.h"

namespace tes {

namespace {
DisenoVentana disenoPresentacion()
{
    DisenoVentana d;
    d.sinBarraTitulo = true;
    d.mostrarEnBarraTareas = false;
    d.icono = IconoVentana::Ninguno;
    d.fondo = {0, 0, 0};
    return d;
}
} // namespace

Presentacion::Presentacion(Pantalla& pantalla, Eventos& eventos, Generador& generador,
                           std::function<void()> alTerminar)
    : pantalla_(pantalla)
    , eventos_(eventos)
    , generador_(generador)
    , alTerminar_(std::move(alTerminar))
    , ventana_(pantalla.creaVentana(disenoPresentacion()))
    , Image1_(ventana_->creaImagen(AjusteImagen::Estirada))
    , Timer1_(eventos.creaTemporizador())
{
    Image1_->izquierda(0);
    Image1_->arriba(0);
    Image1_->picture(pantalla.dibujoIncorporado(DibujoIncorporado::Presentacion));
    Image1_->visible(true);
    // The timer runs from the moment the window exists.
    Timer1_->intervalo(3000);
    Timer1_->habilitado(true);
    // A tick and a press both lead to termina, whose guard lets alTerminar run only once.
    Timer1_->alTick([this] { termina(); });
    // A press on the picture reaches the window's surface: it has no handler.
    ventana_->alPulsar([this] { termina(); });
}

void Presentacion::Form_Load()
{
    // Seeded from the time of day, so each start deals differently.
    generador_.Randomize(eventos_.segundosDelDia());
    Ventana& v = *ventana_;
    // Half the screen in each direction, then the picture is stretched to the interior and the
    // window centred.
    v.dimensiona({pantalla_.anchoPantalla() / 2, pantalla_.altoPantalla() / 2});
    Image1_->ancho(v.anchoInterior());
    Image1_->alto(v.altoInterior());
    pantalla_.centra(v);
}

void Presentacion::termina()
{
    if (terminada_)
        return;
    terminada_ = true;
    // Stops a tick that would otherwise follow a press.
    Timer1_->habilitado(false);
    alTerminar_();
}

} // namespace tes
