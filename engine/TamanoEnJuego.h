// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tes {

/// A size in whole pixels.
struct TamanoPixeles
{
    int ancho = 0;
    int alto = 0;

    friend bool operator==(const TamanoPixeles&, const TamanoPixeles&) = default;
};

/// The size a picture is kept at once it is in play. Nothing the game draws
/// (the board at any level, the large sample window) is larger than the
/// screen in device pixels, and a smooth scaling from a copy at least twice
/// the size drawn looks the same as from the whole picture: a larger picture
/// is fitted inside twice the screen, its proportions kept. It stays as wide
/// as tall, wider or taller as it was, so its orientation never changes. A
/// picture that already fits, or an unknown screen, keeps its size.
TamanoPixeles tamanoEnJuego(TamanoPixeles dibujo, TamanoPixeles pantalla);

/// The size a JPEG decoder gives a picture scaled by octavos/8 (it rounds up).
TamanoPixeles aOctavos(TamanoPixeles dibujo, int octavos);

/// The scale a photo is decoded at to be put in play straight from the
/// decoder, with no second scaling: the largest number of eighths, from a
/// half to all eight, whose size fits within `tope` (tamanoEnJuego's) and
/// keeps the picture's orientation. The next eighth up would not fit, so
/// along the side that fills twice the screen it still covers the screen.
/// 0 when none fits (below a half the decoder's scaling loses detail a
/// smooth scaling keeps): the picture is then decoded at a half and scaled
/// to `tope`.
int octavosEnJuego(TamanoPixeles dibujo, TamanoPixeles tope);

/// The size a photo of `dibujo` pixels (upright) is kept at in play on
/// screens of `pantalla` device pixels, whatever its format: what a JPEG's
/// decode gives, at the decoder's eighths where one fits (octavosEnJuego)
/// and else at tamanoEnJuego's size. A photo of another format is scaled
/// to it, so that a photo plays at one size whichever way it is stored.
TamanoPixeles tamanoFotoEnJuego(TamanoPixeles dibujo, TamanoPixeles pantalla);

} // namespace tes
