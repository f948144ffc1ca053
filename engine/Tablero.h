// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tes {

/// Marks "no piece held" in Seleccionada.
constexpr std::int16_t NingunaSeleccionada = 1000;

/// The board as a plain value: the grid, which piece lies in each slot,
/// the held piece and how far the puzzle is solved. Slots and pieces are
/// numbered 0..Ultima_pieza row by row; piece k belongs in slot k.
struct Tablero
{
    std::uint8_t Columnas = 4;
    std::uint8_t Filas = 3;
    std::uint8_t Nivel = 0;  // 0, 1, 2: 12, 48, 192 pieces
    std::int16_t Numero_piezas = 12;
    std::string Orientacion;  // "Horizontal" or "Vertical"
    std::int16_t Ultima_pieza = 0;
    std::vector<std::int16_t> Contenido;  // the piece in each slot
    std::vector<std::int16_t> Correcta;   // the piece each slot wants
    std::array<std::uint8_t, 301> Columna_de{};  // 1-based column of a slot
    std::array<std::uint8_t, 301> Fila_de{};     // 1-based row of a slot
    std::int16_t Seleccionada = NingunaSeleccionada;
    bool Pieza_cogida = false;
    std::int16_t Colocadas = 0;
    bool Terminado = false;

    bool enCasa(std::int16_t k) const { return Contenido[k] == Correcta[k]; }
};

/// The grid of a level's pieces, long side along the picture's long side.
struct Rejilla
{
    std::uint8_t Columnas;
    std::uint8_t Filas;
};

/// Pieces of a level: 12, 48 or 192.
std::int16_t piezasDeNivel(std::uint8_t nivel);

/// The grid for 12, 48 or 192 pieces in this orientation; nothing for any
/// other count. Any orientation other than "Horizontal" stands upright.
std::optional<Rejilla> rejillaDe(std::int16_t numeroPiezas, const std::string& orientacion);

/// The last slot of a level's board: 11, 47 or 191.
std::int16_t ultimaPiezaDeNivel(std::uint8_t nivel);

/// "Horizontal" for a picture strictly wider than high, else "Vertical".
std::string orientacionDe(std::int16_t ancho, std::int16_t alto);

/// Slots whose piece is at home.
std::int16_t cuentaColocadas(const Tablero& t);

} // namespace tes
