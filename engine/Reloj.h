// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tes {

/// A time value in days formatted "h:m:s": the hour of the day, minutes and
/// seconds, each without leading zeros (65 s reads "0:1:5"). The value is
/// rounded to the nearest second, as a time of day is.
std::string formatoHMS(double dias);

/// The game's time after one more tick of the clock, in days. It stands
/// still while the About box is up, the main window is minimised or the
/// puzzle is solved.
double tiempoTrasTic(double dias, bool acercaVisible, bool minimizada, bool terminado);

/// The game clock (Timer1): the time played and what its label shows.
struct RelojJuego
{
    double Tiempo_juego = 0;  // days
    /// The time Label3 shows, written by every tick: a new game sets the
    /// time to 0, but the label keeps the last game's time until the first
    /// tick. Nothing before the program's first tick.
    std::optional<double> mostrado;

    friend bool operator==(const RelojJuego&, const RelojJuego&) = default;
};

/// One tick of the game clock: a second more unless something holds it
/// (tiempoTrasTic), and the label shows the time either way.
RelojJuego ticReloj(RelojJuego r, bool acercaVisible, bool minimizada, bool terminado);

/// The clock of a new game: from 0, its label as it was.
RelojJuego relojDeNuevaPartida(RelojJuego r);

} // namespace tes
