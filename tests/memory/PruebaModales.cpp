// SPDX-License-Identifier: GPL-3.0-or-later
// Modal windows, message boxes and the file dialog, answered by hooks.
#include "memory/ImagenMemoria.h"
#include "memory/PlataformaMemoria.h"
#include "memory/Pulsaciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tes {
namespace {

// With no modal hook, muestraModal returns at once, leaving the window hidden and no modal window
// registered.
TEST(ModalesMemoria, SinGanchoLaVentanaModalSeOcultaYVuelve)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    v->muestraModal();
    EXPECT_FALSE(v->visible());
    EXPECT_EQ(plat.ventanaModal(), nullptr);
}

// Inside the hook the window is the modal one, found by its title; a
// window's own hook comes before the platform's.
TEST(ModalesMemoria, ElGanchoActuaDentroYLaVentanaSeCierra)
{
    PlataformaMemoria plat;
    DisenoVentana dp;
    dp.titulo = "Principal";
    auto principal = plat.creaVentana(dp);
    principal->muestra();
    DisenoVentana da;
    da.titulo = "Acerca";
    auto acerca = plat.creaVentana(da);
    std::vector<std::string> pasos;
    principal->alPulsar([&] { pasos.push_back("principal"); });
    acerca->alPulsar([&] { pasos.push_back("acerca pulsada"); });
    acerca->alCerrar([&] { pasos.push_back("acerca cerrada"); });

    // The platform hook runs while acerca is the modal window. It checks that the title lookup
    // returns that window, and that the main window refuses presses with Bloqueada. It then closes
    // acerca through its close box, which returns true because the modal window takes input.
    plat.alMostrarModal([&](VentanaMemoria& v) {
        EXPECT_EQ(&v, plat.buscaVentana("Acerca"));
        EXPECT_EQ(plat.ventanaModal(), &v);
        EXPECT_EQ(pulsa(*principal, 10, 10), DestinoPulsacion::Bloqueada);
        EXPECT_TRUE(v.cierraUsuario());
    });
    acerca->muestraModal();
    // Once the hook returns, no window is modal any more.
    EXPECT_EQ(plat.ventanaModal(), nullptr);

    // A window's own hook comes before the platform's.
    int propio = 0;
    // With its own hook set, acerca's hook runs exactly once. The window ends hidden after
    // muestraModal even though this hook never closes it.
    comoMemoria(*acerca).alMostrarModal([&](VentanaMemoria&) { ++propio; });
    acerca->muestraModal();
    EXPECT_EQ(propio, 1);
    EXPECT_FALSE(acerca->visible());
}

// While a modal window is open, only it takes input: presses, menus and
// the close box of the other windows do nothing; nested modals stack.
TEST(ModalesMemoria, SoloLaModalMasInternaRecibeEntrada)
{
    PlataformaMemoria plat;
    DisenoVentana dp;
    dp.conMenu = true;
    auto principal = plat.creaVentana(dp);
    principal->muestra();
    int clics = 0;
    int cierres = 0;
    // These counters record the main window's menu clicks and close-box closes; both must stay at
    // zero while a modal window is open.
    principal->creaMenu(nullptr, "Comenzar").alClic([&] { ++clics; });
    principal->alCerrar([&] { ++cierres; });
    auto externa = plat.creaVentana({});
    auto interna = plat.creaVentana({});
    VentanaMemoria& pm = comoMemoria(*principal);
    // Inside the outer modal, the main window's menu click and close box both return false.
    // Opening interna from here nests a second modal; when it returns, externa is again the modal
    // window and takes input.
    comoMemoria(*externa).alMostrarModal([&](VentanaMemoria& v) {
        EXPECT_FALSE(pm.clicMenu("Comenzar"));
        EXPECT_FALSE(pm.cierraUsuario());
        interna->muestraModal();
        EXPECT_EQ(plat.ventanaModal(), &v);
        EXPECT_TRUE(v.aceptaEntrada());
    });
    // While the inner modal is open, only it takes input; the outer one, though still modal
    // beneath it, refuses.
    comoMemoria(*interna).alMostrarModal([&](VentanaMemoria& v) {
        EXPECT_TRUE(v.aceptaEntrada());
        EXPECT_FALSE(comoMemoria(*externa).aceptaEntrada());
    });
    externa->muestraModal();
    EXPECT_EQ(clics + cierres, 0);
    // After both modals have returned, the same menu click goes through and returns true.
    EXPECT_TRUE(pm.clicMenu("Comenzar"));
    EXPECT_EQ(clics, 1);
}

TEST(ModalesMemoria, MensajesRegistradosYContestados)
{
    PlataformaMemoria plat;
    auto v = plat.creaVentana({});
    v->muestra();
    std::vector<bool> bloqueada;
    // The hook runs while each box is open. It records whether the window was refusing input then
    // (true both times) and checks that a dialog counts as open.
    plat.alMensaje([&](const MensajeMostrado& m) {
        bloqueada.push_back(!comoMemoria(*v).aceptaEntrada());
        EXPECT_TRUE(plat.dialogoAbierto());
        EXPECT_FALSE(m.texto.empty());
    });
    // Each call is stored as a MensajeMostrado with text, title and icon, in call order.
    plat.mensaje("Los has colocado todos en 0:1:5", "SE ACABO", IconoMensaje::Exclamacion);
    plat.mensaje("ARCHIVO NO RECONOCIDO", "AVISO", IconoMensaje::Critico);
    ASSERT_EQ(plat.mensajes().size(), 2u);
    EXPECT_EQ(plat.mensajes()[0].titulo, "SE ACABO");
    EXPECT_EQ(plat.mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(plat.mensajes()[1].texto, "ARCHIVO NO RECONOCIDO");
    EXPECT_EQ(plat.mensajes()[1].icono, IconoMensaje::Critico);
    EXPECT_EQ(bloqueada, (std::vector<bool>{true, true}));
    // After the boxes close, no dialog is open and the window takes input again.
    EXPECT_FALSE(plat.dialogoAbierto());
    EXPECT_TRUE(comoMemoria(*v).aceptaEntrada());
}

// A timer handler may open a message box; while it is open time can pass
// and other timers tick, but not the one whose handler opened it.
TEST(ModalesMemoria, MensajeDesdeUnTemporizador)
{
    PlataformaMemoria plat;
    auto destello = plat.creaTemporizador();
    auto reloj = plat.creaTemporizador();
    destello->intervalo(130);
    reloj->intervalo(1000);
    int ticksReloj = 0;
    int ticksDestello = 0;
    reloj->alTick([&] { ++ticksReloj; });
    // On its fourth tick, at 4×130 = 520 ms, destello disables itself before opening the box. The
    // hook's 3000 ms advance therefore lets reloj tick but not destello.
    destello->alTick([&] {
        if (++ticksDestello == 4) {
            destello->habilitado(false);
            plat.mensaje("fin", "SE ACABO", IconoMensaje::Exclamacion);
        }
    });
    plat.alMensaje([&](const MensajeMostrado&) { plat.avanza(3000); });
    plat.avanza(600);
    EXPECT_EQ(ticksDestello, 4);
    EXPECT_EQ(plat.mensajes().size(), 1u);
    // The clock ends at 520 + 3000 = 3520 ms. The outer avanza(600) would stop at 600, already
    // passed, so it adds nothing. reloj ticks 3520/1000 = 3 times.
    EXPECT_EQ(plat.ahoraMs(), 4 * 130 + 3000);
    EXPECT_EQ(ticksReloj, (4 * 130 + 3000) / 1000);
}

TEST(ModalesMemoria, DialogoDeArchivo)
{
    PlataformaMemoria plat;
    AjustesDialogoArchivo ajustes;
    ajustes.descripcionFiltro = "CUÑOS DE REGALO EN RPW";
    ajustes.patronFiltro = "*.rpw";
    ajustes.extensionDefecto = "rpw";
    // With no hook the open dialog counts as cancelled, but it is still recorded, which is why two
    // dialogs are listed after two calls.
    EXPECT_EQ(plat.dialogoAbrirArchivo(ajustes), std::nullopt);  // no hook: cancelled
    // The hook answers with a path built from the default extension: "/tmp/cuno." + "rpw".
    plat.alDialogoArchivo([](const AjustesDialogoArchivo& a) -> std::optional<std::string> {
        return "/tmp/cuno." + a.extensionDefecto;
    });
    EXPECT_EQ(plat.dialogoAbrirArchivo(ajustes), std::optional<std::string>("/tmp/cuno.rpw"));
    ASSERT_EQ(plat.dialogosArchivo().size(), 2u);
    EXPECT_EQ(plat.dialogosArchivo()[1].descripcionFiltro, ajustes.descripcionFiltro);
    EXPECT_EQ(plat.dialogosArchivo()[1].patronFiltro, "*.rpw");
}

} // namespace
} // namespace tes
