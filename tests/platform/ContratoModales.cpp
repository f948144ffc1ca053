// SPDX-License-Identifier: GPL-3.0-or-later
// Modal windows and message boxes: the call returns once they are closed,
// and meanwhile only the innermost one takes input while timers go on.
#include "Contrato.h"

#include <string>
#include <vector>

namespace tes::prueba {
namespace {

using Pasos = std::vector<std::string>;

std::unique_ptr<Ventana> ventanaQueAnota(Plataforma& p, const std::string& nombre, Pasos& pasos)
{
    DisenoVentana d;
    d.titulo = nombre;
    d.anchoInterior = 4500;
    d.altoInterior = 3000;
    auto v = p.creaVentana(d);
    v->alPulsar([&pasos, nombre] { pasos.push_back(nombre + " pulsada"); });
    v->alCerrar([&pasos, nombre] { pasos.push_back(nombre + " cerrada"); });
    return v;
}

} // namespace

// The user's close box hides the window and tells its handler; the window
// is still there to be shown again.
TEST_P(Contrato, CerrarOcultaLaVentanaYLlamaAlManejador)
{
    Pasos pasos;
    auto otra = ventanaQueAnota(p(), "otra", pasos);
    conductor().muestra(*otra);  // the program goes on while a window is left
    auto v = ventanaQueAnota(p(), "principal", pasos);
    conductor().muestra(*v);
    conductor().cierra(*v);
    EXPECT_EQ(pasos, Pasos{"principal cerrada"});
    EXPECT_FALSE(v->visible());
    v->muestra();
    EXPECT_TRUE(v->visible());
}

// muestraModal returns when the window is hidden or closed by the user.
TEST_P(Contrato, MuestraModalVuelveAlOcultarseOCerrarse)
{
    Pasos pasos;
    auto v = ventanaQueAnota(p(), "acerca", pasos);
    bool visibleDentro = false;
    conductor().alAbrirseModal([&] {
        visibleDentro = v->visible();
        v->oculta();
    });
    v->muestraModal();
    EXPECT_TRUE(visibleDentro);
    EXPECT_FALSE(v->visible());
    EXPECT_EQ(pasos, Pasos{});

    conductor().alAbrirseModal([&] { pasos.push_back("dentro"); });
    v->muestraModal();
    EXPECT_FALSE(v->visible());
    EXPECT_EQ(pasos, (Pasos{"dentro", "acerca cerrada"}));
}

// While a modal window is up, presses on the other windows do nothing and
// its own surface takes them; afterwards the main window takes them again.
TEST_P(Contrato, SoloLaModalRecibeEntrada)
{
    Pasos pasos;
    auto principal = ventanaQueAnota(p(), "principal", pasos);
    conductor().muestra(*principal);
    auto acerca = ventanaQueAnota(p(), "acerca", pasos);
    conductor().alAbrirseModal([&] {
        EXPECT_TRUE(acerca->visible());
        conductor().pulsa(*principal, 150, 150);
        conductor().pulsa(*acerca, 150, 150);
    });
    acerca->muestraModal();
    EXPECT_FALSE(acerca->visible());
    EXPECT_EQ(pasos, (Pasos{"acerca pulsada", "acerca cerrada"}));
    pasos.clear();
    conductor().pulsa(*principal, 150, 150);
    EXPECT_EQ(pasos, Pasos{"principal pulsada"});
}

// Nested modal windows stack: only the innermost takes input.
TEST_P(Contrato, ModalesAnidadas)
{
    Pasos pasos;
    auto principal = ventanaQueAnota(p(), "principal", pasos);
    conductor().muestra(*principal);
    auto externa = ventanaQueAnota(p(), "externa", pasos);
    auto interna = ventanaQueAnota(p(), "interna", pasos);
    conductor().alAbrirseModal([&] {
        pasos.push_back("dentro de externa");
        interna->muestraModal();
        conductor().pulsa(*externa, 150, 150);
    });
    conductor().alAbrirseModal([&] {
        pasos.push_back("dentro de interna");
        conductor().pulsa(*principal, 150, 150);
        conductor().pulsa(*externa, 150, 150);
        conductor().pulsa(*interna, 150, 150);
    });
    externa->muestraModal();
    EXPECT_EQ(pasos, (Pasos{"dentro de externa", "dentro de interna", "interna pulsada", "interna cerrada",
                            "externa pulsada", "externa cerrada"}));
    EXPECT_TRUE(principal->visible());
}

// A message box blocks the windows until the user closes it; the call
// returns only then.
TEST_P(Contrato, UnMensajeBloqueaLasVentanas)
{
    Pasos pasos;
    auto principal = ventanaQueAnota(p(), "principal", pasos);
    conductor().muestra(*principal);
    for (const IconoMensaje icono : {IconoMensaje::Exclamacion, IconoMensaje::Critico, IconoMensaje::Ninguno}) {
        pasos.clear();
        conductor().alAbrirseModal([&] {
            pasos.push_back("caja abierta");
            conductor().pulsa(*principal, 150, 150);
        });
        p().mensaje("Los has colocado todos en 0:1:5", "SE ACABO", icono);
        pasos.push_back("caja cerrada");
        conductor().pulsa(*principal, 150, 150);
        EXPECT_EQ(pasos, (Pasos{"caja abierta", "caja cerrada", "principal pulsada"}));
    }
}

// A timer handler may open a message box; while it is open time passes and
// the other timers tick.
TEST_P(Contrato, MensajeDesdeUnTemporizador)
{
    auto destello = p().creaTemporizador();
    auto reloj = p().creaTemporizador();
    destello->intervalo(5);
    reloj->intervalo(20);
    int ticksReloj = 0;
    int ticksRelojConLaCaja = 0;
    int ticksDestello = 0;
    bool mostrado = false;
    reloj->alTick([&] { ++ticksReloj; });
    destello->alTick([&] {
        if (++ticksDestello == 4) {
            destello->habilitado(false);
            p().mensaje("fin", "SE ACABO", IconoMensaje::Exclamacion);
            mostrado = true;
        }
    });
    conductor().alAbrirseModal([&] {
        const int antes = ticksReloj;
        conductor().espera(100);
        ticksRelojConLaCaja = ticksReloj - antes;
    });
    for (int paso = 0; paso < 200 && !mostrado; ++paso)
        conductor().espera(10);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(ticksDestello, 4);
    EXPECT_GE(ticksRelojConLaCaja, 2);
    reloj->habilitado(false);
}

} // namespace tes::prueba
