// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard: the arrows move a focus frame over the slots,
// Space or Enter press the framed slot as the left button would, the Menu
// key or M as the right button. The presses go through Image1_MouseDown,
// so the game cannot tell keys from the mouse.
#include "app/principal/Teselario.h"

namespace tes {

void Teselario::Teclado_KeyDown(Tecla tecla)
{
    EstadoJuego& e = estado_;
    const RespuestaTecla r = interpretaTecla(tecla, e.Casilla_enfocada, e.Marco_teclado_visible, e.Columnas, e.Filas);
    e.Casilla_enfocada = r.foco;
    e.Marco_teclado_visible = r.marcoVisible;
    switch (r.accion) {
    case AccionTecla::Nada:
        return;
    case AccionTecla::MostrarMarco:
    case AccionTecla::MoverFoco:
        break;
    case AccionTecla::PulsarIzquierdo:
        Image1_MouseDown(r.foco, BotonIzquierdo, 0, 0, 0);
        break;
    case AccionTecla::PulsarDerecho:
        Image1_MouseDown(r.foco, BotonDerecho, 0, 0, 0);
        break;
    }
    // A press may have raised the held-piece frame over ours.
    colocaMarcoTeclado();
    anunciaCasillaEnfocada();
}

void Teselario::sigueRaton(std::int16_t k)
{
    // The pointer shows where the player is; a second cursor would only be
    // in the way. The next key brings the frame back on the pressed slot.
    estado_.Casilla_enfocada = k;
    estado_.Marco_teclado_visible = false;
    colocaMarcoTeclado();
}

void Teselario::reiniciaTeclado()
{
    estado_.Casilla_enfocada = 0;
    estado_.Marco_teclado_visible = false;
    colocaMarcoTeclado();
    anunciaCasillaEnfocada();
}

void Teselario::colocaMarcoTeclado()
{
    FormTeselario& f = form_;
    const EstadoJuego& e = estado_;
    if (!e.Marco_teclado_visible || e.Casilla_enfocada > e.Ultima_pieza) {
        for (auto& linea : f.Marco_teclado)
            linea->visible(false);
        return;
    }
    // The light line runs just inside the dark one, both whole pixels.
    const Imagen& pieza = f.Image1(e.Casilla_enfocada);
    const Twips paso = GrosorMarcoTecladoPixeles * plataforma_.twipsPorPixel();
    for (int i = 0; i < 2; ++i) {
        Forma& linea = *f.Marco_teclado[i];
        const Twips dentro = i * paso;
        linea.izquierda(pieza.izquierda() + dentro);
        linea.arriba(pieza.arriba() + dentro);
        linea.ancho(pieza.ancho() - 2 * dentro);
        linea.alto(pieza.alto() - 2 * dentro);
        linea.visible(true);
        linea.alFrente();
    }
}

void Teselario::anunciaCasillaEnfocada()
{
    const EstadoJuego& e = estado_;
    if (e.Casilla_enfocada < 0 || e.Casilla_enfocada > e.Ultima_pieza
        || static_cast<std::size_t>(e.Casilla_enfocada) >= e.Contenido.size())
        return;
    form_.Picture1->nombreAccesible(nombreCasilla(e.Casilla_enfocada, e.Columnas, e.enCasa(e.Casilla_enfocada)));
}

} // namespace tes
