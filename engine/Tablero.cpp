// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Tablero.h"

#include <numeric>
#include <stdexcept>
#include <utility>

namespace tes {

Orientacion orientacionDe(std::int16_t ancho, std::int16_t alto)
{
    return ancho > alto ? Orientacion::Horizontal : Orientacion::Vertical;
}

std::int16_t piezasDeNivel(std::uint8_t nivel)
{
    static constexpr std::int16_t piezas[] = {12, 48, 192};
    // Any level above 2 reads as level 2, so the index never leaves the table.
    return piezas[nivel < 2 ? nivel : 2];
}

std::optional<std::uint8_t> nivelDePiezas(std::int16_t numeroPiezas)
{
    switch (numeroPiezas) {
    case 12: return 0;
    case 48: return 1;
    case 192: return 2;
    default: return std::nullopt;
    }
}

std::int16_t ultimaPiezaDeNivel(std::uint8_t nivel)
{
    return static_cast<std::int16_t>(piezasDeNivel(nivel) - 1);
}

Rejilla rejillaDe(std::uint8_t nivel, Orientacion orientacion)
{
    static constexpr Rejilla apaisadas[] = {{4, 3}, {8, 6}, {16, 12}};
    // The table holds landscape grids, columns first; the same clamp to level 2 applies.
    const Rejilla r = apaisadas[nivel < 2 ? nivel : 2];
    if (orientacion == Orientacion::Horizontal)
        return r;
    // The counts swap for an upright picture: level 1 upright gives 6 columns and 8 rows.
    return {r.Filas, r.Columnas};
}

Tablero::Tablero()
    : contenido_(12)
{
    // Slots 0..11 get pieces 0..11, so every piece is at home, yet terminado_ stays false until an
    // exchange.
    std::iota(contenido_.begin(), contenido_.end(), std::int16_t{0});
}

Tablero::Tablero(std::uint8_t nivel, tes::Orientacion orientacion, std::vector<std::int16_t> contenido)
    : nivel_(nivel)
    , orientacion_(orientacion)
    , contenido_(std::move(contenido))
{
    if (nivel > 2)
        throw std::invalid_argument("nivel fuera de 0..2");
    // The level is checked first, so Numero_piezas reads a valid level here.
    const auto n = static_cast<std::size_t>(Numero_piezas());
    if (contenido_.size() != n)
        throw std::invalid_argument("el tablero no tiene una casilla por pieza");
    std::vector<bool> vista(n);
    for (std::int16_t pieza : contenido_) {
        // The range test comes before vista[pieza], so an out-of-range value never indexes it.
        // With exactly n values each seen once, contenido_ is a permutation of 0..n-1.
        if (pieza < 0 || static_cast<std::size_t>(pieza) >= n || vista[pieza])
            throw std::invalid_argument("cada pieza ha de estar una vez en el tablero");
        vista[pieza] = true;
    }
}

std::uint8_t Tablero::Columna_de(std::int16_t k) const
{
    // Slots are numbered row by row: with 4 columns, slot 6 is column 6%4+1 = 3, and its row
    // (Fila_de) is 6/4+1 = 2.
    return static_cast<std::uint8_t>(k % Columnas() + 1);
}

std::uint8_t Tablero::Fila_de(std::int16_t k) const
{
    return static_cast<std::uint8_t>(k / Columnas() + 1);
}

std::int16_t Tablero::Colocadas() const
{
    std::int16_t n = 0;
    for (std::int16_t k = 0; k <= Ultima_pieza(); ++k)
        if (enCasa(k))
            ++n;
    return n;
}

Tablero Tablero::intercambia(std::int16_t i, std::int16_t s) const
{
    Tablero n = *this;
    std::swap(n.contenido_[i], n.contenido_[s]);
    // Recomputed on the copy after every swap, so breaking a solved board clears the flag again.
    // Swapping a slot with itself on a board dealt solved does set it.
    n.terminado_ = n.Colocadas() == n.Numero_piezas();
    return n;
}

} // namespace tes
