// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the player sees it, computed from the board, what the
// player holds and sees, the layout and the clock.
#include "engine/Escena.h"

namespace tes {

// The piece takes its place from sitioCasilla. A piece at home uses the casa size and no frame,
// and a piece away from home uses the smaller pieza size with a frame. celda is the picture cell
// the slot holds now.
PiezaEscena piezaEscena(const Tablero& t, const DisenoTablero& d, std::int16_t k, Twips twipsPorPixel)
{
    const bool enCasa = t.enCasa(k);
    return {sitioCasilla(d, t.Columnas(), k, twipsPorPixel), enCasa ? d.casa : d.pieza, t.Contenido()[k], !enCasa};
}

FormaEscena marcaEscena(const Tablero& t, const DisenoTablero& d, std::int16_t k, bool marcar,
                        Twips twipsPorPixel)
{
    // The marker is as large as an away piece, so it covers a misplaced piece exactly. It stays
    // hidden on pieces at home even while marking is on.
    return {marcar && !t.enCasa(k), sitioCasilla(d, t.Columnas(), k, twipsPorPixel), d.pieza};
}

FormaEscena marcoPiezaCogida(const Tablero& t, const Interfaz& i, const DisenoTablero& d, Twips twipsPorPixel)
{
    // The place is left at its default, which counts only while visible.
    if (!i.Pieza_cogida())
        return {false, {}, d.pieza};
    return {true, sitioCasilla(d, t.Columnas(), i.Seleccionada, twipsPorPixel), d.pieza};
}

CaraEscena caraEscena(const Interfaz& i, const DisenoTablero& d, int cual)
{
    const Destello& destello = i.destellos[cual];
    // Visibility follows the face, not the running timer: a flash stopped by a new game keeps
    // showing its last nonzero face.
    return {destello.cara != 0, destello.sitio, d.pieza, destello.cara};
}

std::array<FormaEscena, 2> marcoTeclado(const Tablero& t, const Interfaz& i, const DisenoTablero& d,
                                        Twips twipsPorPixel)
{
    const std::int16_t k = i.Casilla_enfocada;
    // A focus slot outside 0..Ultima_pieza hides both lines, as does a frame not yet shown.
    if (!i.Marco_teclado_visible || k < 0 || k > t.Ultima_pieza())
        return {};
    const PiezaEscena pieza = piezaEscena(t, d, k, twipsPorPixel);
    // At 15 twips per pixel the step is 30 twips.
    const Twips paso = GrosorMarcoTecladoPixeles * twipsPorPixel;
    std::array<FormaEscena, 2> lineas;
    for (int n = 0; n < 2; ++n) {
        const Twips dentro = n * paso;
        lineas[n] = {true,
                     {pieza.sitio.izquierda + dentro, pieza.sitio.arriba + dentro},
                     {pieza.tamano.ancho - 2 * dentro, pieza.tamano.alto - 2 * dentro}};
    }
    return lineas;
}

std::string textoQuedan(const Tablero& t)
{
    return "Quedan " + std::to_string(t.Numero_piezas() - t.Colocadas());
}

std::string textoTiempo(const RelojJuego& r)
{
    // mostrado is empty until the clock's first tick.
    return r.mostrado ? formatoHMS(*r.mostrado) : std::string();
}

std::string textoDistancia(const Interfaz& i)
{
    return i.distancia ? "Distancia " + std::to_string(*i.distancia) : std::string();
}

std::string textoFinal(const RelojJuego& r)
{
    // Reads the full game time, not the value the clock last showed.
    return "Los has colocado todos en " + formatoHMS(r.Tiempo_juego);
}

Escena escenaDe(const Tablero& t, const Interfaz& i, const DisenoTablero& d, const RelojJuego& r, Ayudas ayudas,
                Twips twipsPorPixel)
{
    Escena e;
    const std::int16_t n = t.Numero_piezas();
    e.Image1.reserve(n);
    e.Shape2.reserve(n);
    // Image1 and Shape2 are both indexed by slot, with one entry per piece in the same order.
    for (std::int16_t k = 0; k < n; ++k) {
        e.Image1.push_back(piezaEscena(t, d, k, twipsPorPixel));
        e.Shape2.push_back(marcaEscena(t, d, k, ayudas.Mal_colocados, twipsPorPixel));
    }
    e.Shape1 = marcoPiezaCogida(t, i, d, twipsPorPixel);
    e.Image2 = {caraEscena(i, d, 0), caraEscena(i, d, 1)};
    e.Marco_teclado = marcoTeclado(t, i, d, twipsPorPixel);
    e.Label1 = textoQuedan(t);
    e.Label3 = textoTiempo(r);
    e.Label4 = textoDistancia(i);
    return e;
}

std::optional<std::int16_t> casillaEn(const Tablero& t, const DisenoTablero& d, Punto punto, Twips twipsPorPixel)
{
    const auto dentro = [&](Punto sitio, Tamano tamano) {
        return punto.izquierda >= sitio.izquierda && punto.arriba >= sitio.arriba
               && punto.izquierda < sitio.izquierda + tamano.ancho && punto.arriba < sitio.arriba + tamano.alto;
    };
    // A point off the board's rectangle is rejected before any piece is tried.
    if (!dentro({0, 0}, d.tablero))
        return std::nullopt;
    // Walks from the last slot down, so where home pieces overlap the later slot, drawn on top,
    // wins. Right and bottom edges are excluded, so a shared edge belongs to one piece.
    for (std::int16_t k = t.Ultima_pieza(); k >= 0; --k) {
        const PiezaEscena pieza = piezaEscena(t, d, k, twipsPorPixel);
        if (dentro(pieza.sitio, pieza.tamano))
            return k;
    }
    return std::nullopt;
}

} // namespace tes
