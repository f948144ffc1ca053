// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard: the arrows move a focus frame over the slots,
// Space or Enter press the framed slot as the left button would, the Menu
// key or M as the right button. The presses go through Image1_MouseDown,
// so the game cannot tell keys from the mouse.
#include "window/Teselario.h"

namespace tes {

void Teselario::Teclado_KeyDown(Tecla tecla)
{
    Interfaz& i = interfaz_;
    const RespuestaTecla r =
        interpretaTecla(tecla, i.Casilla_enfocada, i.Marco_teclado_visible, tablero_.Columnas(), tablero_.Filas());
    i.Casilla_enfocada = r.foco;
    i.Marco_teclado_visible = r.marcoVisible;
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
    colocaMarcoTeclado();
    anunciaCasillaEnfocada();
}

void Teselario::sigueRaton(std::int16_t k)
{
    // The pointer shows where the player is; a second cursor would only be
    // in the way. The next key brings the frame back on the pressed slot.
    interfaz_.Casilla_enfocada = k;
    interfaz_.Marco_teclado_visible = false;
    colocaMarcoTeclado();
}

void Teselario::reiniciaTeclado()
{
    // A new game's view has the frame hidden on the first slot
    // (interfazDeNuevaPartida).
    colocaMarcoTeclado();
    anunciaCasillaEnfocada();
}

void Teselario::colocaMarcoTeclado()
{
    // The frame is drawn over the pieces and the held-piece frame.
    dibujaTablero();
}

void Teselario::anunciaCasillaEnfocada()
{
    const std::int16_t k = interfaz_.Casilla_enfocada;
    if (k < 0 || k > tablero_.Ultima_pieza())
        return;
    form_.Picture1->nombreAccesible(nombreCasilla(k, tablero_.Columnas(), tablero_.enCasa(k)));
}

} // namespace tes
