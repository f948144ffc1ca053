// SPDX-License-Identifier: GPL-3.0-or-later
// The sample window: shown small or large, hidden, closed and created again.
#include "engine/Diseno.h"
#include "engine/SitioMuestra.h"
#include "window/Teselario.h"

namespace tes {

namespace {

// Its first place: beside the main window, wholly on the screen (see
// primerSitioMuestra). A main window not shown yet has no place to keep
// clear of.
void colocaPrimeraVez(const Plataforma& plataforma, Ventana& muestra, const Ventana& principal)
{
    std::optional<Recuadro> sitioPrincipal;
    if (principal.visible())
        sitioPrincipal = principal.marco();
    const Recuadro r = primerSitioMuestra(plataforma.anchoPantalla(), plataforma.altoPantalla(), sitioPrincipal,
                                          muestra.ancho(), muestra.alto());
    muestra.mueve(r.izquierda, r.arriba);
}

} // namespace

Formulario_Muestra& Teselario::Muestra()
{
    if (!muestra_) {
        muestra_ = std::make_unique<Formulario_Muestra>(
            plataforma_, [this] { evento([this] { Muestra_Form_QueryUnload(); }); },
            [this] { evento([this] { Muestra_Image1_Click(); }); });
        // Where the program cannot place or raise it, the window system
        // keeps it in front of the main window.
        muestra_->ventana().perteneceA(&ventana());
    }
    return *muestra_;
}

void Teselario::mostrarMuestra(bool grande)
{
    Formulario_Muestra& m = Muestra();
    Ventana& v = m.ventana();
    if (v.estado() != EstadoVentana::Minimizada) {
        m.Image1().picture(PictureClip1_.Picture());
        const Twips SW = plataforma_.anchoPantalla();
        const Twips SH = plataforma_.altoPantalla();
        const Recuadro antes = v.marco();
        const Tamano tamano = tamanoMuestra(SW, SH, estado_.Orientacion == Orientacion::Horizontal, grande);
        v.dimensiona(tamano);
        const Tamano imagen = imagenMuestra({v.ancho(), v.alto()}, grande, plataforma_.twipsPorPixel());
        m.Image1().ancho(imagen.ancho);
        m.Image1().alto(imagen.alto);
        if (!m.colocada()) {
            colocaPrimeraVez(plataforma_, v, ventana());
            m.colocada(true);
            // The main window may still change in this same event: a new
            // game resizes it after showing this window. Once the event is
            // over, place it again beside the main window as it then is.
            plataforma_.publica([this, formulario = &m, testigo = m.testigo()] {
                if (!testigo.expired() && muestra_.get() == formulario)
                    colocaMuestra();
            });
        } else if (v.ancho() > antes.ancho || v.alto() > antes.alto) {
            // Grown ("Grande"): back onto the screen, only as far as needed.
            const Recuadro r = vuelveAPantalla(SW, SH, v.marco());
            if (r.izquierda != v.izquierda() || r.arriba != v.arriba())
                v.mueve(r.izquierda, r.arriba);
        }
        v.muestra();
    }
    if (v.estado() == EstadoVentana::Minimizada)
        v.estado(EstadoVentana::Normal);
}

void Teselario::colocaMuestra()
{
    if (!muestra_ || !ventana().visible())
        return;
    Ventana& v = muestra_->ventana();
    if (!v.visible() || v.estado() == EstadoVentana::Minimizada)
        return;
    colocaPrimeraVez(plataforma_, v, ventana());
    // In front of the main window, which was shown after it at start-up.
    v.muestra();
}

void Teselario::Mostrar_pequeña()
{
    mostrarMuestra(false);
}

void Teselario::Mostrar_grande()
{
    mostrarMuestra(true);
}

void Teselario::Oculta_muestra()
{
    Ventana& v = Muestra().ventana();
    v.visible(false);
    v.estado(EstadoVentana::Normal);
    v.visible(true);
    v.oculta();
}

bool Teselario::muestraMinimizada()
{
    return Muestra().ventana().estado() == EstadoVentana::Minimizada;
}

void Teselario::mostrarMuestraElegida()
{
    mostrarMuestra(form_.Grande->marcado());
}

void Teselario::eligeTamanoMuestra(bool grande)
{
    form_.pequeña->marcado(!grande);
    form_.Grande->marcado(grande);
    if (!muestraMinimizada())
        mostrarMuestra(grande);
}

void Teselario::pequeña_Click()
{
    eligeTamanoMuestra(false);
}

void Teselario::Grande_Click()
{
    eligeTamanoMuestra(true);
}

void Teselario::Muestra_Form_QueryUnload()
{
    muestra_->ventana().oculta();
    form_.pequeña->marcado(true);
    form_.Grande->marcado(false);
    // The close goes ahead: the window is destroyed once its own event is
    // over, and the next use creates it again from its design.
    std::shared_ptr<Formulario_Muestra> cerrada(muestra_.release());
    plataforma_.publica([cerrada] {});
}

void Teselario::Muestra_Image1_Click()
{
    Oculta_muestra();
    interfaz_.Muestra_pedida = !interfaz_.Muestra_pedida;
}

} // namespace tes
