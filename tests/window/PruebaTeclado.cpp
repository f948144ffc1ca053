// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard: the focus frame, the keys as presses, and the
// same game whether it is played with keys or the mouse.
#include "Partida.h"

#include "memory/LienzoMemoria.h"
#include "memory/Pulsaciones.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tes {
namespace {

/// A main window of its own, loaded as start-up does.
struct Juego
{
    PlataformaMemoria p;
    Generador g;
    std::unique_ptr<Teselario> t;

    Juego()
    {
        t = std::make_unique<Teselario>(p, g, p.dibujoIncorporado(DibujoIncorporado::Presentacion));
        EXPECT_TRUE(t->Form_Load());
        // On the screen, as start-up leaves it.
        t->ventana().muestra();
    }

    VentanaMemoria& ventana() { return comoMemoria(t->ventana()); }
    const Tablero& b() { return t->tablero(); }
    const Interfaz& v() { return t->interfaz(); }
    const LienzoMemoria& lienzo() { return comoMemoria(*t->form().Picture1); }
    /// The last scene the board drew.
    const Escena& dibujada() { return lienzo().escena(); }

    void fijaContenido(const std::vector<std::int16_t>& contenido)
    {
        t->tablero() = Tablero(b().Nivel(), b().Orientacion(), contenido);
        t->Grafica_colocacion();
    }

    bool tecla(Tecla k) { return ventana().pulsaTecla(k); }

    /// The arrows that bring the frame onto slot k (the first key only shows
    /// a hidden frame).
    void vaA(std::int16_t k)
    {
        if (!v().Marco_teclado_visible) {
            ASSERT_TRUE(tecla(Tecla::Derecha));
        }
        const int c = b().Columnas();
        // Each arrow must move the frame: a key that does not arrive fails.
        while (v().Casilla_enfocada % c < k % c)
            ASSERT_TRUE(tecla(Tecla::Derecha));
        while (v().Casilla_enfocada % c > k % c)
            ASSERT_TRUE(tecla(Tecla::Izquierda));
        while (v().Casilla_enfocada / c < k / c)
            ASSERT_TRUE(tecla(Tecla::Abajo));
        while (v().Casilla_enfocada / c > k / c)
            ASSERT_TRUE(tecla(Tecla::Arriba));
        ASSERT_EQ(v().Casilla_enfocada, k);
    }

    /// A real mouse press in the middle of slot k, through the board.
    void clic(std::int16_t k, std::int16_t boton)
    {
        const PiezaEscena& pieza = dibujada().Image1.at(static_cast<std::size_t>(k));
        ASSERT_EQ(pulsa(*t->form().Picture1,
                        {pieza.sitio.izquierda + pieza.tamano.ancho / 2, pieza.sitio.arriba + pieza.tamano.alto / 2},
                        boton),
                  DestinoPulsacion::Lienzo);
    }

    /// Everything the player sees of the game.
    std::string vista()
    {
        const FormTeselario& f = t->form();
        const Escena& e = dibujada();
        std::ostringstream o;
        for (auto c : b().Contenido())
            o << c << ' ';
        o << "| sostiene " << v().Seleccionada << (e.Shape1.visible ? " marco " : " - ")
          << e.Shape1.sitio.izquierda << ',' << e.Shape1.sitio.arriba << " | " << comoMemoria(*f.Label1).caption() << " | "
          << comoMemoria(*f.Label4).caption() << " | destellos " << comoMemoria(*f.Timer2).habilitado() << ' ' << comoMemoria(*f.Timer3).habilitado()
          << ' ' << e.Image2[0].sitio.izquierda << ',' << e.Image2[0].sitio.arriba << ' '
          << e.Image2[1].sitio.izquierda << ',' << e.Image2[1].sitio.arriba << " | terminado " << b().Terminado() << " | muestra "
          << v().Muestra_pedida << ' ' << t->Muestra().ventana().visible() << " | mensajes " << p.mensajes().size();
        if (!p.mensajes().empty())
            o << ' ' << p.mensajes().back().titulo << ": " << p.mensajes().back().texto;
        return o.str();
    }
};

const std::vector<std::int16_t> revuelto{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 11, 10};

using Pulsaciones = std::vector<std::pair<std::int16_t, std::int16_t>>;
// Flash of a piece at home, a pick, a flash while holding, putting a piece
// back where it was, exchanges that send one and two pieces home, the
// sample window twice, and the last exchange.
const Pulsaciones partida{
    {9, BotonIzquierdo},  {0, BotonIzquierdo}, {3, BotonIzquierdo},  {0, BotonIzquierdo},
    {0, BotonIzquierdo},  {1, BotonIzquierdo}, {4, BotonDerecho},    {2, BotonIzquierdo},
    {0, BotonIzquierdo},  {7, BotonDerecho},   {11, BotonIzquierdo}, {10, BotonIzquierdo},
    {10, BotonIzquierdo},
};

TEST(Teclado, ElRatonYElTecladoJueganLaMismaPartida)
{
    Juego raton;
    Juego teclado;
    raton.fijaContenido(revuelto);
    teclado.fijaContenido(revuelto);
    ASSERT_EQ(raton.vista(), teclado.vista());

    for (const auto& [k, boton] : partida) {
        SCOPED_TRACE(testing::Message() << "casilla " << k << " botón " << boton);
        raton.clic(k, boton);
        teclado.vaA(k);
        EXPECT_TRUE(teclado.tecla(boton == BotonIzquierdo ? Tecla::Espacio : Tecla::M));
        EXPECT_EQ(raton.vista(), teclado.vista());
        // The flashes run, and at the end the completion box shows.
        raton.p.avanza(700);
        teclado.p.avanza(700);
        EXPECT_EQ(raton.vista(), teclado.vista());
    }
    EXPECT_TRUE(teclado.b().Terminado());
    ASSERT_FALSE(teclado.p.mensajes().empty());
    EXPECT_EQ(teclado.p.mensajes().back().titulo, "SE ACABO");
}

TEST(Teclado, LasTeclasComoPulsaciones)
{
    // From a fresh board holding nothing, frame hidden: the keys pressed,
    // then the focus, whether the frame shows, the held slot, the sample.
    struct Caso
    {
        const char* nombre;
        std::vector<Tecla> teclas;
        std::int16_t foco;
        bool marco;
        std::int16_t sostenida;
        bool muestraPedida;
    };
    const std::int16_t nada = NingunaSeleccionada;
    using T = Tecla;
    const Caso casos[] = {
        {"espacio solo muestra el marco", {T::Espacio}, 0, true, nada, false},
        {"flecha solo muestra el marco", {T::Derecha}, 0, true, nada, false},
        {"espacio coge la pieza enfocada", {T::Derecha, T::Espacio}, 0, true, 0, false},
        {"intro coge la pieza enfocada", {T::Abajo, T::Derecha, T::Intro}, 1, true, 1, false},
        {"espacio en una pieza en su sitio no coge", {T::Abajo, T::Abajo, T::Espacio}, 4, true, nada, false},
        {"coger y soltar", {T::Abajo, T::Espacio, T::Derecha, T::Espacio}, 1, true, nada, false},
        {"M alterna la muestra", {T::M}, 0, false, nada, true},
        {"menú alterna la muestra", {T::Menu, T::Menu}, 0, false, nada, false},
        {"M sin soltar la pieza", {T::Abajo, T::Espacio, T::M}, 0, true, 0, true},
        {"otras teclas no hacen nada", {T::Otra, T::Otra}, 0, false, nada, false},
        {"los bordes paran el marco", {T::Arriba, T::Izquierda, T::Arriba, T::Izquierda}, 0, true, nada, false},
        {"al borde derecho", {T::Abajo, T::Derecha, T::Derecha, T::Derecha, T::Derecha, T::Derecha}, 3, true, nada,
         false},
        {"al fondo", {T::Abajo, T::Abajo, T::Abajo, T::Abajo}, 8, true, nada, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Juego j;
        j.fijaContenido(revuelto);  // 0, 1, 2, 10 and 11 out of place
        for (Tecla k : c.teclas)
            EXPECT_TRUE(j.tecla(k));
        EXPECT_EQ(j.v().Casilla_enfocada, c.foco);
        EXPECT_EQ(j.v().Marco_teclado_visible, c.marco);
        EXPECT_EQ(j.dibujada().Marco_teclado[0].visible, c.marco);
        EXPECT_EQ(j.dibujada().Marco_teclado[1].visible, c.marco);
        EXPECT_EQ(j.v().Seleccionada, c.sostenida);
        EXPECT_EQ(j.dibujada().Shape1.visible, c.sostenida != nada);
        EXPECT_EQ(j.v().Muestra_pedida, c.muestraPedida);
    }
}

TEST(Teclado, ElMarcoRodeaLaCasillaEnfocadaDelanteDeTodo)
{
    for (std::int16_t nivel : {0, 1, 2}) {
        SCOPED_TRACE(nivel);
        Juego j;
        j.t->N_piezas_Click(nivel);
        const Twips px = j.p.twipsPorPixel();
        const std::int16_t ultima = j.b().Ultima_pieza();
        const DisenoLienzo& diseno = j.lienzo().diseno();
        for (std::int16_t k : {std::int16_t{0}, std::int16_t{5}, ultima}) {
            j.vaA(k);
            const PiezaEscena& pieza = j.dibujada().Image1.at(static_cast<std::size_t>(k));
            const FormaEscena& oscura = j.dibujada().Marco_teclado[0];
            const FormaEscena& clara = j.dibujada().Marco_teclado[1];
            EXPECT_EQ(oscura.sitio, pieza.sitio);
            EXPECT_EQ(oscura.tamano, pieza.tamano);
            // The light line lies just inside the dark one, whole pixels.
            const Twips paso = GrosorMarcoTecladoPixeles * px;
            EXPECT_EQ(clara.sitio.izquierda, pieza.sitio.izquierda + paso);
            EXPECT_EQ(clara.sitio.arriba, pieza.sitio.arriba + paso);
            EXPECT_EQ(clara.tamano.ancho, pieza.tamano.ancho - 2 * paso);
            EXPECT_EQ(clara.tamano.alto, pieza.tamano.alto - 2 * paso);
            EXPECT_EQ(diseno.Marco_teclado[0].borde, (Color{0, 0, 0}));
            EXPECT_EQ(diseno.Marco_teclado[1].borde, (Color{255, 255, 255}));
            EXPECT_FALSE(diseno.Marco_teclado[0].rellenoOpaco);
            EXPECT_FALSE(diseno.Marco_teclado[1].mezclaOr);
        }
        // Picking a piece shows the held-piece frame; ours stays shown (the
        // board draws it over the held-piece frame: tests/qt).
        j.fijaContenido([&] {
            std::vector<std::int16_t> c(ultima + 1);
            for (std::size_t k = 0; k < c.size(); ++k)
                c[k] = static_cast<std::int16_t>(k);
            std::swap(c[0], c[ultima]);
            return c;
        }());
        j.vaA(ultima);
        j.tecla(Tecla::Espacio);
        ASSERT_TRUE(j.dibujada().Shape1.visible);
        EXPECT_EQ(j.dibujada().Shape1.sitio, j.dibujada().Marco_teclado[0].sitio);
        EXPECT_TRUE(j.dibujada().Marco_teclado[0].visible);
        EXPECT_TRUE(j.dibujada().Marco_teclado[1].visible);
    }
}

TEST(Teclado, ElRatonLlevaElFocoYEscondeElMarco)
{
    Juego j;
    j.fijaContenido(revuelto);
    j.vaA(6);
    ASSERT_TRUE(j.dibujada().Marco_teclado[0].visible);
    j.clic(10, BotonIzquierdo);
    EXPECT_EQ(j.v().Seleccionada, 10);
    EXPECT_EQ(j.v().Casilla_enfocada, 10);
    EXPECT_FALSE(j.v().Marco_teclado_visible);
    EXPECT_FALSE(j.dibujada().Marco_teclado[0].visible);
    EXPECT_FALSE(j.dibujada().Marco_teclado[1].visible);
    // The next key shows the frame on the pressed slot; then Space puts
    // the held piece down there (back where it was).
    j.tecla(Tecla::Espacio);
    EXPECT_TRUE(j.dibujada().Marco_teclado[1].visible);
    EXPECT_EQ(j.v().Seleccionada, 10);
    j.tecla(Tecla::Derecha);
    j.tecla(Tecla::Espacio);
    EXPECT_EQ(j.v().Seleccionada, NingunaSeleccionada);
    EXPECT_TRUE(j.b().enCasa(10));
    EXPECT_TRUE(j.b().enCasa(11));
}

TEST(Teclado, UnaPartidaNuevaEscondeElMarco)
{
    Juego j;
    j.vaA(5);
    j.t->N_piezas_Click(1);
    EXPECT_FALSE(j.v().Marco_teclado_visible);
    EXPECT_EQ(j.v().Casilla_enfocada, 0);
    EXPECT_FALSE(j.dibujada().Marco_teclado[0].visible);
    j.vaA(47);
    j.t->Comenzar_Click();
    EXPECT_FALSE(j.dibujada().Marco_teclado[0].visible);
    EXPECT_EQ(j.v().Casilla_enfocada, 0);
}

TEST(Teclado, LasVentanasModalesBloqueanLasTeclas)
{
    Juego j;
    j.fijaContenido(revuelto);
    j.vaA(0);
    const std::string antes = j.vista();
    const auto intenta = [&] {
        const std::string visto = j.vista();
        const std::int16_t foco = j.v().Casilla_enfocada;
        for (Tecla k : {Tecla::Derecha, Tecla::Espacio, Tecla::M, Tecla::Intro})
            EXPECT_FALSE(j.tecla(k));
        EXPECT_EQ(j.v().Casilla_enfocada, foco);
        EXPECT_EQ(j.vista(), visto);
    };

    // The About box and the picture browser.
    int modales = 0;
    j.p.alMostrarModal([&](VentanaMemoria& v) {
        ++modales;
        intenta();
        v.cierraUsuario();
    });
    j.t->Acerca_Click();
    EXPECT_EQ(j.vista(), antes);
    j.t->Carga_gráfico_Click();
    EXPECT_EQ(modales, 2);

    // The completion box.
    int mensajes = 0;
    j.p.alMensaje([&](const MensajeMostrado& m) {
        ++mensajes;
        EXPECT_EQ(m.titulo, "SE ACABO");
        intenta();
    });
    j.fijaContenido({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10});
    j.vaA(10);
    j.tecla(Tecla::Espacio);
    j.tecla(Tecla::Derecha);
    j.tecla(Tecla::Espacio);
    ASSERT_TRUE(j.b().Terminado());
    j.p.avanza(700);
    EXPECT_EQ(mensajes, 1);
    EXPECT_EQ(j.v().Casilla_enfocada, 11);
    // Afterwards the keys work again.
    EXPECT_TRUE(j.tecla(Tecla::Izquierda));
    EXPECT_EQ(j.v().Casilla_enfocada, 10);
}

TEST(Teclado, ElTableroDiceLaCasillaEnfocada)
{
    Juego j;
    j.fijaContenido(revuelto);
    Lienzo& tablero = *j.t->form().Picture1;
    struct Paso
    {
        std::vector<Tecla> teclas;
        const char* nombre;
    };
    using T = Tecla;
    const Paso pasos[] = {
        {{T::Derecha}, "Fila 1, columna 1, fuera de su sitio"},
        {{T::Abajo, T::Derecha}, "Fila 2, columna 2, en su sitio"},
        {{T::Abajo}, "Fila 3, columna 2, en su sitio"},
        {{T::Derecha, T::Derecha}, "Fila 3, columna 4, fuera de su sitio"},
        // Exchanging 11 and 10 sends both home: the name follows.
        {{T::Espacio, T::Izquierda}, "Fila 3, columna 3, fuera de su sitio"},
        {{T::Espacio}, "Fila 3, columna 3, en su sitio"},
        {{T::Derecha}, "Fila 3, columna 4, en su sitio"},
    };
    for (const Paso& paso : pasos) {
        for (Tecla k : paso.teclas)
            j.tecla(k);
        EXPECT_EQ(comoMemoria(tablero).nombreAccesible(), paso.nombre);
    }
    // A mouse exchange updates it too.
    j.clic(0, BotonIzquierdo);
    EXPECT_EQ(comoMemoria(tablero).nombreAccesible(), "Fila 1, columna 1, fuera de su sitio");
    j.clic(2, BotonIzquierdo);
    EXPECT_EQ(comoMemoria(tablero).nombreAccesible(), "Fila 1, columna 3, fuera de su sitio");
    j.clic(2, BotonIzquierdo);
    j.clic(1, BotonIzquierdo);
    EXPECT_EQ(comoMemoria(tablero).nombreAccesible(), "Fila 1, columna 2, en su sitio");
}

} // namespace
} // namespace tes
