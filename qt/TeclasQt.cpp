// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TeclasQt.h"

namespace tes {

// Any key held with Ctrl, Alt or Meta is Otra before the key itself is looked at, so Ctrl+M is not
// M; Return and the keypad's Enter both give Intro, and every unlisted key gives Otra.
Tecla teclaDe(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Shift and the keypad flag change nothing here.
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Tecla::Otra;
    switch (tecla) {
    case Qt::Key_Left: return Tecla::Izquierda;
    case Qt::Key_Right: return Tecla::Derecha;
    case Qt::Key_Up: return Tecla::Arriba;
    case Qt::Key_Down: return Tecla::Abajo;
    case Qt::Key_Space: return Tecla::Espacio;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Tecla::Intro;
    case Qt::Key_Menu: return Tecla::Menu;
    case Qt::Key_M: return Tecla::M;
    default: return Tecla::Otra;
    }
}

} // namespace tes
