// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Teclado.h"

#include <algorithm>

namespace tes {

RespuestaTecla interpretaTecla(Tecla tecla, std::int16_t foco, bool marcoVisible, std::int16_t columnas,
                               std::int16_t filas)
{
    // The max with 0 keeps the clamp's range valid on an empty board. A focus past the end, such
    // as 191 on a 12-slot board, comes back to 11.
    const int ultima = std::max(0, columnas * filas - 1);
    const auto casilla = static_cast<std::int16_t>(std::clamp<int>(foco, 0, ultima));
    // The guard avoids a division by zero when columnas is 0.
    const int fila = columnas > 0 ? casilla / columnas : 0;
    const int columna = columnas > 0 ? casilla % columnas : 0;

    RespuestaTecla r{AccionTecla::Nada, casilla, marcoVisible};
    int nuevaFila = fila;
    int nuevaColumna = columna;
    switch (tecla) {
    case Tecla::Izquierda: nuevaColumna = std::max(0, columna - 1); break;
    case Tecla::Derecha: nuevaColumna = std::min<int>(columnas - 1, columna + 1); break;
    case Tecla::Arriba: nuevaFila = std::max(0, fila - 1); break;
    case Tecla::Abajo: nuevaFila = std::min<int>(filas - 1, fila + 1); break;
    case Tecla::Espacio:
    case Tecla::Intro:
        // The first press only reveals the frame. Once the frame is shown, the same key acts as a
        // left press.
        r.accion = marcoVisible ? AccionTecla::PulsarIzquierdo : AccionTecla::MostrarMarco;
        r.marcoVisible = true;
        return r;
    case Tecla::Menu:
    case Tecla::M:
        // marcoVisible is returned as given, so this key neither shows nor hides the frame.
        r.accion = AccionTecla::PulsarDerecho;
        return r;
    case Tecla::Otra:
        return r;
    }

    // An arrow.
    r.marcoVisible = true;
    if (!marcoVisible) {
        r.accion = AccionTecla::MostrarMarco;
        return r;
    }
    const auto destino = static_cast<std::int16_t>(nuevaFila * columnas + nuevaColumna);
    // An arrow pushed against an edge lands on the same slot. The result is then Nada, with the
    // frame shown.
    if (destino != casilla) {
        r.accion = AccionTecla::MoverFoco;
        r.foco = destino;
    }
    return r;
}

std::string nombreCasilla(std::int16_t casilla, std::int16_t columnas, bool enCasa)
{
    // With 4 columns, slot 6 is row 2, column 3.
    const int fila = columnas > 0 ? casilla / columnas + 1 : 1;
    const int columna = columnas > 0 ? casilla % columnas + 1 : 1;
    return "Fila " + std::to_string(fila) + ", columna " + std::to_string(columna)
           + (enCasa ? ", en su sitio" : ", fuera de su sitio");
}

} // namespace tes
