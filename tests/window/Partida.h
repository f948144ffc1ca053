// SPDX-License-Identifier: GPL-3.0-or-later
// A main window loaded on the in-memory platform, ready to play.
#pragma once

#include "window/Teselario.h"
#include "memory/LienzoMemoria.h"
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tes {

/// An orientation as a test's trace names it.
inline const char* nombreOrientacion(Orientacion o)
{
    return o == Orientacion::Horizontal ? "horizontal" : "vertical";
}

class Partida : public ::testing::Test
{
protected:
    /// Loads the main window as start-up does (splash picture, 12 pieces).
    void arranca(PantallaMemoria pantalla = {})
    {
        p.pantalla(pantalla);
        t = std::make_unique<Teselario>(p, g, p.dibujoIncorporado(DibujoIncorporado::Presentacion));
        ASSERT_TRUE(t->Form_Load());
    }

    /// Lays the cells out as given on the board of the level and orientation
    /// in play, and repaints.
    void fijaContenido(const std::vector<std::int16_t>& contenido)
    {
        const Tablero& b = t->tablero();
        ASSERT_EQ(contenido.size(), b.Contenido().size());
        t->tablero() = Tablero(b.Nivel(), b.Orientacion(), contenido);
        t->Grafica_colocacion();
    }

    /// The board as the window last drew it.
    const LienzoMemoria& lienzo() const { return comoMemoria(*t->form().Picture1); }
    /// The last scene the board was given.
    const Escena& dibujada() const { return lienzo().escena(); }
    /// The face picture Image2(n), n in 0..3.
    const Dibujo& cara(int n) const { return lienzo().diseno().caras.at(static_cast<std::size_t>(n)); }

    /// The solved board with slots a and b exchanged.
    std::vector<std::int16_t> resueltoSalvo(std::int16_t a, std::int16_t b) const
    {
        std::vector<std::int16_t> c(t->tablero().Numero_piezas());
        for (std::size_t k = 0; k < c.size(); ++k)
            c[k] = static_cast<std::int16_t>(k);
        std::swap(c[a], c[b]);
        return c;
    }

    void izquierdo(std::int16_t k) { t->Image1_MouseDown(k, BotonIzquierdo, 0, 0, 0); }
    void derecho(std::int16_t k) { t->Image1_MouseDown(k, BotonDerecho, 0, 0, 0); }

    VentanaMemoria& muestra() { return dynamic_cast<VentanaMemoria&>(t->Muestra().ventana()); }

    PlataformaMemoria p;
    Generador g;
    std::unique_ptr<Teselario> t;
};

} // namespace tes
