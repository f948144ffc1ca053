// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Reparto.h"

#include <cmath>

namespace tes {

Tablero reparte(Tablero t, Generador& generador)
{
    t.Ultima_pieza = ultimaPiezaDeNivel(t.Nivel);
    const std::int16_t ultima = t.Ultima_pieza;
    t.Contenido.assign(ultima + 1, 0);
    t.Correcta.assign(ultima + 1, 0);

    const int n = ultima + 1;
    for (std::int16_t k = 1; k <= ultima; ++k) {
        int r;
        do
            r = static_cast<int>(std::floor(generador.Rnd() * n));
        while (t.Contenido[r] != 0);
        t.Contenido[r] = k;
    }
    for (std::int16_t k = 0; k <= ultima; ++k)
        t.Correcta[k] = k;

    int k = -1;
    for (int fila = 1; fila <= t.Filas; ++fila)
        for (int col = 1; col <= t.Columnas; ++col) {
            ++k;
            t.Columna_de[k] = static_cast<std::uint8_t>(col);
            t.Fila_de[k] = static_cast<std::uint8_t>(fila);
        }

    t.Seleccionada = NingunaSeleccionada;
    t.Pieza_cogida = false;
    t.Terminado = false;
    t.Colocadas = cuentaColocadas(t);
    return t;
}

} // namespace tes
