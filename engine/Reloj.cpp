// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Reloj.h"

#include <cmath>

namespace tes {

std::string formatoHMS(double dias)
{
    // Rounds to whole seconds and keeps only the time of day: 1.5 days is 129600 s, which leaves
    // 43200, shown as "12:0:0".
    long long segundos = std::llround(dias * 86400.0) % 86400;
    // The C++ remainder keeps the dividend's sign, so a negative time is folded back into 0..86399
    // here.
    if (segundos < 0)
        segundos += 86400;
    return std::to_string(segundos / 3600) + ":" + std::to_string(segundos / 60 % 60) + ":" +
           std::to_string(segundos % 60);
}

double tiempoTrasTic(double dias, bool acercaVisible, bool minimizada, bool terminado)
{
    if (acercaVisible || minimizada || terminado)
        return dias;
    // One second in days, that is 1/86400.
    return 1.0 / 24 / 60 / 60 + dias;
}

RelojJuego ticReloj(RelojJuego r, bool acercaVisible, bool minimizada, bool terminado)
{
    r.Tiempo_juego = tiempoTrasTic(r.Tiempo_juego, acercaVisible, minimizada, terminado);
    r.mostrado = r.Tiempo_juego;
    return r;
}

RelojJuego relojDeNuevaPartida(RelojJuego r)
{
    r.Tiempo_juego = 0;
    return r;
}

} // namespace tes
