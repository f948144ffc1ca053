// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tes {

/// Marks "no piece held" in Seleccionada.
constexpr std::int16_t NingunaSeleccionada = 1000;

/// Which way the picture lies. A picture strictly wider than high is
/// landscape; any other, a square one too, stands upright.
enum class Orientacion : std::uint8_t { Horizontal, Vertical };

/// The landscape or upright orientation of a picture of this size.
Orientacion orientacionDe(std::int16_t ancho, std::int16_t alto);

/// The grid of a level's pieces, long side along the picture's long side.
struct Rejilla
{
    std::uint8_t Columnas;
    std::uint8_t Filas;
};

/// Pieces of a level: 12, 48 or 192.
std::int16_t piezasDeNivel(std::uint8_t nivel);

/// The level of 12, 48 or 192 pieces; nothing for any other count.
std::optional<std::uint8_t> nivelDePiezas(std::int16_t numeroPiezas);

/// The last slot of a level's board: 11, 47 or 191.
std::int16_t ultimaPiezaDeNivel(std::uint8_t nivel);

/// The grid of a level in this orientation: 4 x 3, 8 x 6 or 16 x 12 for a
/// landscape picture, transposed for an upright one.
Rejilla rejillaDe(std::uint8_t nivel, Orientacion orientacion);

/// The board of a game as one value: its level and orientation, which
/// piece lies in each slot, and whether the last exchange solved it.
/// Everything else (the piece count, the grid, each slot's row and column)
/// follows from these, so the value cannot disagree with itself. Slots and
/// pieces are numbered 0..Ultima_pieza row by row; piece k belongs in slot k.
///
/// What the player holds and sees of it is another value (Interfaz).
class Tablero
{
public:
    /// The solved 12-piece board, upright: what there is before a first game.
    Tablero();

    /// A board of this level and orientation with these pieces in its
    /// slots, not solved by any exchange yet. Throws std::invalid_argument
    /// unless the level is 0, 1 or 2 and `contenido` holds each of its
    /// pieces once.
    Tablero(std::uint8_t nivel, tes::Orientacion orientacion, std::vector<std::int16_t> contenido);

    std::uint8_t Nivel() const { return nivel_; }
    tes::Orientacion Orientacion() const { return orientacion_; }
    std::int16_t Numero_piezas() const { return piezasDeNivel(nivel_); }
    std::int16_t Ultima_pieza() const { return ultimaPiezaDeNivel(nivel_); }
    std::uint8_t Columnas() const { return rejillaDe(nivel_, orientacion_).Columnas; }
    std::uint8_t Filas() const { return rejillaDe(nivel_, orientacion_).Filas; }

    /// The piece in each slot.
    const std::vector<std::int16_t>& Contenido() const { return contenido_; }
    /// The piece slot k wants: its own number.
    std::int16_t Correcta(std::int16_t k) const { return k; }
    /// 1-based column and row of slot k.
    std::uint8_t Columna_de(std::int16_t k) const;
    std::uint8_t Fila_de(std::int16_t k) const;

    bool enCasa(std::int16_t k) const { return contenido_[k] == Correcta(k); }
    /// Slots whose piece is at home.
    std::int16_t Colocadas() const;
    /// Whether the last exchange left every piece at home. A board dealt
    /// solved is not: only an exchange ends a game.
    bool Terminado() const { return terminado_; }

    /// The board after slots i and s exchange their pieces (i may be s).
    Tablero intercambia(std::int16_t i, std::int16_t s) const;

    friend bool operator==(const Tablero&, const Tablero&) = default;

private:
    std::uint8_t nivel_ = 0;
    tes::Orientacion orientacion_ = tes::Orientacion::Vertical;
    std::vector<std::int16_t> contenido_;
    bool terminado_ = false;
};

} // namespace tes
