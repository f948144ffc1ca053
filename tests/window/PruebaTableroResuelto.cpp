// SPDX-License-Identifier: GPL-3.0-or-later
// A solved board is one seamless picture: the pieces at home leave no pixel
// of the board uncovered, whatever the level, orientation, screen and pixel
// ratio.
#include "Partida.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>

namespace tes {
namespace {

struct PantallaFisica
{
    int ancho, alto;
    int proporcion;  // device pixels per logical pixel
};

// The toolkit sees a screen of ratio 2 as one half as large in logical
// pixels, still at 15 twips a pixel; it draws each logical pixel as 2 × 2.
const PantallaFisica pantallas[] = {
    {1024, 600, 1}, {1366, 768, 1}, {1920, 1080, 1}, {2560, 1440, 1},
    {1024, 600, 2}, {1366, 768, 2}, {1920, 1080, 2}, {2560, 1440, 2},
};

struct RectDispositivo
{
    int x, y, ancho, alto;
};

/// The first device pixel inside the pieces' bounding box that no piece
/// covers, if any.
std::optional<std::pair<int, int>> primerHueco(const std::vector<RectDispositivo>& piezas)
{
    int derecha = 0, abajo = 0;
    for (const RectDispositivo& r : piezas) {
        derecha = std::max(derecha, r.x + r.ancho);
        abajo = std::max(abajo, r.y + r.alto);
    }
    std::vector<unsigned char> cubierto(static_cast<std::size_t>(derecha) * abajo, 0);
    for (const RectDispositivo& r : piezas)
        for (int y = r.y; y < r.y + r.alto; ++y)
            std::fill_n(cubierto.begin() + static_cast<std::ptrdiff_t>(y) * derecha + r.x, r.ancho, 1);
    const auto hueco = std::find(cubierto.begin(), cubierto.end(), 0);
    if (hueco == cubierto.end())
        return std::nullopt;
    const auto i = static_cast<int>(hueco - cubierto.begin());
    return std::make_pair(i % derecha, i / derecha);
}

class TableroResuelto : public Partida
{
};

TEST_F(TableroResuelto, LasPiezasEnCasaNoDejanVerElTablero)
{
    for (const PantallaFisica& fisica : pantallas)
        for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical})
            for (std::int16_t nivel : {0, 1, 2}) {
                SCOPED_TRACE(std::to_string(fisica.ancho) + "x" + std::to_string(fisica.alto) + " ×"
                             + std::to_string(fisica.proporcion) + " " + nombreOrientacion(orientacion) + " nivel "
                             + std::to_string(nivel));
                PantallaMemoria pantalla;
                pantalla.anchoPixeles = fisica.ancho / fisica.proporcion;
                pantalla.altoPixeles = fisica.alto / fisica.proporcion;
                arranca(pantalla);
                t->estado().Orientacion = orientacion;
                t->N_piezas_Click(nivel);
                std::vector<std::int16_t> resuelto(t->tablero().Ultima_pieza() + 1);
                std::iota(resuelto.begin(), resuelto.end(), std::int16_t{0});
                fijaContenido(resuelto);
                ASSERT_EQ(t->tablero().Colocadas(), t->tablero().Ultima_pieza() + 1);

                const Twips tpp = p.twipsPorPixel();
                const int d = fisica.proporcion;
                std::vector<RectDispositivo> piezas;
                for (std::int16_t k = 0; k <= t->tablero().Ultima_pieza(); ++k) {
                    const PiezaEscena& pieza = dibujada().Image1.at(static_cast<std::size_t>(k));
                    ASSERT_FALSE(pieza.borde);
                    piezas.push_back({static_cast<int>(pieza.sitio.izquierda / tpp) * d,
                                      static_cast<int>(pieza.sitio.arriba / tpp) * d,
                                      static_cast<int>(pieza.tamano.ancho / tpp) * d,
                                      static_cast<int>(pieza.tamano.alto / tpp) * d});
                }
                const auto hueco = primerHueco(piezas);
                EXPECT_FALSE(hueco) << "se ve el tablero en el píxel (" << hueco->first << ", " << hueco->second
                                    << ")";
                // The pieces keep the pitch as their size, to within the
                // last pixel.
                const Tamano primera = dibujada().Image1.at(0).tamano;
                EXPECT_GE(primera.ancho, t->diseno().Ancho_pieza);
                EXPECT_LT(primera.ancho, t->diseno().Ancho_pieza + tpp);
                EXPECT_GE(primera.alto, t->diseno().Alto_pieza);
                EXPECT_LT(primera.alto, t->diseno().Alto_pieza + tpp);
            }
}

} // namespace
} // namespace tes
