// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tes {

/// Marks "no piece held" in Seleccionada.
constexpr std::int16_t NingunaSeleccionada = 1000;

/// The game state of the main window, with its types and start values.
/// Booleans are plain bool here: the 16-bit true = -1 of the original
/// representation never leaves the program.
struct EstadoJuego
{
    std::uint8_t Columnas = 4;
    std::uint8_t Filas = 3;
    std::uint8_t Nivel = 0;
    std::int16_t Numero_piezas = 12;
    std::string Orientacion;  // "Horizontal" or "Vertical"
    std::int16_t Piezas_creadas = 0;
    std::int16_t Ultima_pieza = 0;
    std::int16_t Ancho_pieza = 0;  // twips
    std::int16_t Alto_pieza = 0;   // twips
    std::vector<std::int16_t> Contenido;
    std::vector<std::int16_t> Correcta;
    std::array<std::uint8_t, 301> Columna_de{};
    std::array<std::uint8_t, 301> Fila_de{};
    std::int16_t Seleccionada = NingunaSeleccionada;
    bool Pieza_cogida = false;
    std::int16_t Colocadas = 0;
    bool Terminado = false;
    double Tiempo_juego = 0;  // days
    bool Partida_iniciada = false;
    bool Regalo_posible = false;
    std::string Cancion_fija;
    bool Turno_musica = false;

    // Program-wide counters and flags shared by moves, flashes and the
    // sample window.
    bool Muestra_pedida = false;
    std::int16_t Fotograma = 0;
    std::int16_t Fotograma2 = 0;
};

/// "Horizontal" for a picture strictly wider than high, else "Vertical".
inline std::string orientacionDe(std::int16_t ancho, std::int16_t alto)
{
    return ancho > alto ? "Horizontal" : "Vertical";
}

} // namespace tes
