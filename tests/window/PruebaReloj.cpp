// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock, the end of a game, the gift and the About box.
#include "Partida.h"

#include "engine/Reloj.h"

#include <filesystem>

namespace tes {
namespace {

class Reloj : public Partida
{
protected:
    /// Plays the last exchange of a board that is one swap from solved.
    void ultimoCambio()
    {
        // The presses on 1 and then 2 exchange the two pieces left away from home, so the board
        // ends solved.
        fijaContenido(resueltoSalvo(1, 2));
        izquierdo(1);
        izquierdo(2);
    }
    // Counts the file dialogs the platform has opened, which is how a gift offer shows up in these
    // tests.
    int regalosPedidos() const { return static_cast<int>(p.dialogosArchivo().size()); }
};

TEST_F(Reloj, CadaTicSumaUnSegundoYEscribeLaHora)
{
    arranca();
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "");
    // That is 65 seconds of ticks. The read-out is hours:minutes:seconds without padding, so it
    // shows 0:1:5.
    p.avanza(65000);
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:1:5");
    // Added one tick at a time, 24 hours still come round to 0.
    for (int s = 65; s < 86400 + 2; ++s)
        t->Timer1_Timer();
    // From 65 to 86401 the loop above adds 86337 ticks, 86402 seconds in all: one day and two
    // seconds, shown as 0:0:2.
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:2");
}

TEST_F(Reloj, NoAvanzaMinimizadaNiConAcercaAbiertoNiResuelto)
{
    arranca();
    p.avanza(3000);
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:3");

    // While minimised, the 5 seconds pass on the platform but none of them reach the game clock.
    t->ventana().estado(EstadoVentana::Minimizada);
    p.avanza(5000);
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:3");
    t->ventana().estado(EstadoVentana::Normal);
    p.avanza(1000);
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:4");

    // The About box is modal: time passes while it is open.
    auto& acerca = dynamic_cast<VentanaMemoria&>(t->AcercaDe().ventana());
    // Runs while the modal box is up: it checks the box is centred, lets 7 seconds pass and closes
    // it as the player would.
    acerca.alMostrarModal([&](VentanaMemoria& v) {
        EXPECT_EQ(v.izquierda(), p.redondea((p.anchoPantalla() - v.ancho()) / 2));
        EXPECT_EQ(v.arriba(), p.redondea((p.altoPantalla() - v.alto()) / 2));
        p.avanza(7000);
        v.cierraUsuario();
    });
    t->Acerca_Click();
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:4");
    // Opened again: centred again, clock still held.
    t->Acerca_Click();
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:4");
    // Once the box is closed, seconds count again.
    p.avanza(1000);
    EXPECT_EQ(comoMemoria(*t->form().Label3).caption(), "0:0:5");

    // After the board is solved, ten more seconds pass without changing Tiempo_juego.
    ultimoCambio();
    EXPECT_TRUE(t->tablero().Terminado());
    p.avanza(10000);
    EXPECT_EQ(formatoHMS(t->reloj().Tiempo_juego), "0:0:5");
}

TEST_F(Reloj, AlTerminarElPrimerDestelloAnunciaElFinalYRepiteSinRegalo)
{
    arranca();
    p.avanza(65000);
    ultimoCambio();
    EXPECT_TRUE(t->tablero().Terminado());
    EXPECT_TRUE(p.mensajes().empty());
    // The flash runs in 130 ms steps. At 390 ms it is still showing its frames and no message is
    // up; the step at 520 ms ends it and brings the message.
    p.avanza(390);
    EXPECT_TRUE(p.mensajes().empty());
    p.avanza(130);
    ASSERT_EQ(p.mensajes().size(), 1u);
    EXPECT_EQ(p.mensajes()[0].texto, "Los has colocado todos en 0:1:5");
    EXPECT_EQ(p.mensajes()[0].titulo, "SE ACABO");
    EXPECT_EQ(p.mensajes()[0].icono, IconoMensaje::Exclamacion);
    // No file dialog was opened, so this game offered no gift.
    EXPECT_EQ(regalosPedidos(), 0);

    // Every later press on a piece brings the message back, same time.
    p.avanza(4000);
    // Slot 7 is at home; pressing it starts a flash whose end shows the message again with the
    // same time.
    izquierdo(7);
    p.avanza(520);
    ASSERT_EQ(p.mensajes().size(), 2u);
    EXPECT_EQ(p.mensajes()[1].texto, "Los has colocado todos en 0:1:5");
    EXPECT_EQ(regalosPedidos(), 0);
}

TEST_F(Reloj, ElRegaloSeOfreceUnaVezPorPartidaDeCientoNoventaYDos)
{
    for (std::int16_t nivel : {0, 1, 2}) {
        SCOPED_TRACE(nivel);
        // A fresh platform and game for each level, so the once-per-game gift state from one level
        // cannot carry into the next.
        PlataformaMemoria plataforma;
        // Installed as the game ships: the stamp settings beside the program.
        std::filesystem::copy_file(std::filesystem::path(TESELARIO_CARPETA_PROGRAMA) / "Regalo.ini",
                                   std::filesystem::path(plataforma.carpetaPrograma()) / "Regalo.ini");
        Generador generador;
        Teselario juego(plataforma, generador, plataforma.dibujoIncorporado(DibujoIncorporado::Presentacion));
        ASSERT_TRUE(juego.Form_Load());
        juego.N_piezas_Click(nivel);
        // The board is replaced directly: pieces in order except 1 and 2 swapped, one exchange
        // from solved.
        std::vector<std::int16_t> c(juego.tablero().Ultima_pieza() + 1);
        for (std::size_t k = 0; k < c.size(); ++k)
            c[k] = static_cast<std::int16_t>(k);
        std::swap(c[1], c[2]);
        juego.tablero() = Tablero(juego.tablero().Nivel(), juego.tablero().Orientacion(), c);
        juego.Grafica_colocacion();
        // The message box is answered before the dialog opens.
        int dialogosDuranteMensaje = -1;
        // Records how many file dialogs existed when the message box appeared; it stays -1 if no
        // message is shown.
        plataforma.alMensaje([&](const MensajeMostrado&) {
            dialogosDuranteMensaje = static_cast<int>(plataforma.dialogosArchivo().size());
        });
        juego.Image1_MouseDown(1, BotonIzquierdo, 0, 0, 0);
        juego.Image1_MouseDown(2, BotonIzquierdo, 0, 0, 0);
        plataforma.avanza(520);
        EXPECT_EQ(dialogosDuranteMensaje, 0);
        // Only level 2, the 192-piece game, opens the gift dialog, while Regalo_posible ends false
        // at every level.
        const std::size_t esperados = nivel == 2 ? 1 : 0;
        EXPECT_EQ(plataforma.dialogosArchivo().size(), esperados);
        EXPECT_FALSE(juego.estado().Regalo_posible);
        // Another flash on the solved board: message again, no second gift.
        juego.Image1_MouseDown(0, BotonIzquierdo, 0, 0, 0);
        plataforma.avanza(520);
        EXPECT_EQ(plataforma.mensajes().size(), 2u);
        EXPECT_EQ(plataforma.dialogosArchivo().size(), esperados);
        if (nivel == 2) {
            EXPECT_EQ(plataforma.dialogosArchivo()[0].patronFiltro, "*.rpw");
        }
    }
}

TEST_F(Reloj, AcercaTieneSusTextosYColores)
{
    arranca();
    auto& v = dynamic_cast<VentanaMemoria&>(t->AcercaDe().ventana());
    EXPECT_EQ(v.titulo(), "Acerca de Teselario");
    // The About box has fixed content: a dark blue background, an inner size of 4815 by 4050, and
    // label 7 placed at 1440, 3600. It stays hidden until asked for.
    EXPECT_EQ(v.diseno().fondo, (Color{0, 0, 153}));
    EXPECT_EQ(v.anchoInterior(), 4815);
    EXPECT_EQ(v.altoInterior(), 4050);
    EXPECT_EQ(comoMemoria(t->AcercaDe().etiqueta(2)).caption(), "Teselario");
    EXPECT_EQ(comoMemoria(t->AcercaDe().etiqueta(3)).caption(), "Versión 4.1");
    EXPECT_EQ(comoMemoria(t->AcercaDe().etiqueta(7)).caption(), "PERSONALIZA TU MENSAJE");
    EXPECT_EQ(t->AcercaDe().etiqueta(7).izquierda(), 1440);
    EXPECT_EQ(t->AcercaDe().etiqueta(7).arriba(), 3600);
    EXPECT_FALSE(v.visible());
}

} // namespace
} // namespace tes
