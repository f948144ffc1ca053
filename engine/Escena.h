// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Diseno.h"
#include "engine/Interfaz.h"
#include "engine/Reloj.h"
#include "engine/Tablero.h"
#include "engine/Unidades.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tes {

/// Width of each of the two lines of the keyboard's focus frame.
constexpr int GrosorMarcoTecladoPixeles = 2;

/// A piece image, Image1(k): where it lies, its size, the cell of the
/// picture it shows and whether it is framed.
struct PiezaEscena
{
    Punto sitio;
    Tamano tamano;
    std::int16_t celda = 0;
    bool borde = false;
    friend bool operator==(const PiezaEscena&, const PiezaEscena&) = default;
};

/// A shape on the board: the held-piece frame Shape1, a misplacement marker
/// Shape2(k), a line of the keyboard's focus frame. Where and how large it
/// is matters only while it is visible.
struct FormaEscena
{
    bool visible = false;
    Punto sitio;
    Tamano tamano;
    friend bool operator==(const FormaEscena&, const FormaEscena&) = default;
};

/// A flash image, Image2(4) or Image2(5), showing face Image2(cara).
struct CaraEscena
{
    bool visible = false;
    Punto sitio;
    Tamano tamano;
    std::int16_t cara = 0;
    friend bool operator==(const CaraEscena&, const CaraEscena&) = default;
};

/// The check marks of the "Ayudas" menu that change the board.
struct Ayudas
{
    bool Mal_colocados = false;  // "Señalar mal colocados"
};

/// Everything the board and its labels show at one moment, part by part,
/// under the names of the main window's controls.
struct Escena
{
    std::vector<PiezaEscena> Image1;  // slot by slot
    std::vector<FormaEscena> Shape2;  // slot by slot
    FormaEscena Shape1;
    std::array<CaraEscena, 2> Image2;  // Image2(4), Image2(5)
    std::array<FormaEscena, 2> Marco_teclado;  // dark outside, light inside
    std::string Label1;  // remaining count
    std::string Label3;  // elapsed time
    std::string Label4;  // distance read-out
    friend bool operator==(const Escena&, const Escena&) = default;
};

/// Slot k's piece: on its place (sitioCasilla); a piece at home covers the
/// whole slot and has no frame, so neighbours at home join into one
/// picture; a misplaced one is a little smaller, framed, the board showing
/// around it.
PiezaEscena piezaEscena(const Tablero& t, const DisenoTablero& d, std::int16_t k, Twips twipsPorPixel);

/// Slot k's marker: over a misplaced piece while "Señalar mal colocados" is
/// checked.
FormaEscena marcaEscena(const Tablero& t, const DisenoTablero& d, std::int16_t k, bool marcar,
                        Twips twipsPorPixel);

/// The frame over the held piece, while one is held.
FormaEscena marcoPiezaCogida(const Tablero& t, const Interfaz& i, const DisenoTablero& d, Twips twipsPorPixel);

/// Flash `cual`'s image: the face it shows, where it started, a piece's size.
CaraEscena caraEscena(const Interfaz& i, const DisenoTablero& d, int cual);

/// The keyboard's focus frame around the focused piece, as large as the
/// piece is: a dark line outside and a light one just inside it, so that it
/// shows on any picture. Hidden until a key is used, and when the focus is
/// off the board.
std::array<FormaEscena, 2> marcoTeclado(const Tablero& t, const Interfaz& i, const DisenoTablero& d,
                                        Twips twipsPorPixel);

/// "Quedan " and the number of pieces away from home.
std::string textoQuedan(const Tablero& t);
/// The time the clock shows, "h:m:s"; empty before its first tick.
std::string textoTiempo(const RelojJuego& r);
/// "Distancia " and the distance read at the last exchange; empty when none
/// was read.
std::string textoDistancia(const Interfaz& i);
/// The message that ends a game: "Los has colocado todos en " and the time.
std::string textoFinal(const RelojJuego& r);

/// The whole scene of the board in play.
Escena escenaDe(const Tablero& t, const Interfaz& i, const DisenoTablero& d, const RelojJuego& r, Ayudas ayudas,
                Twips twipsPorPixel);

/// The slot whose piece lies under a point of the board (twips from its top
/// left corner): the last slot whose piece holds it, since pieces at home
/// overlap their neighbours a little and later slots lie on top. Markers,
/// frames and flashes take no presses. Nothing off the pieces or off the
/// board.
std::optional<std::int16_t> casillaEn(const Tablero& t, const DisenoTablero& d, Punto punto, Twips twipsPorPixel);

} // namespace tes
