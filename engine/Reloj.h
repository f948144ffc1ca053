// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace tes
