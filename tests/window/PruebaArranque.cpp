// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the splash, a second instance and shut-down.
#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "memory/ElementoMenuMemoria.h"
#include "memory/LienzoMemoria.h"
#include "memory/PlataformaMemoria.h"
#include "memory/Pulsaciones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tes {
namespace {

namespace fs = std::filesystem;

class Arranque : public ::testing::Test
{
protected:
    VentanaMemoria* principal() { return p.buscaVentana("Teselario"); }
    std::string archivoTemporal() const { return (fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp").string(); }

    PlataformaMemoria p;
};

TEST_F(Arranque, LaPresentacionOcupaMediaPantallaCentradaYDuraTresSegundos)
{
    auto programa = Main(p);
    ASSERT_NE(programa->presentacion(), nullptr);
    auto& splash = dynamic_cast<VentanaMemoria&>(programa->presentacion()->ventana());
    EXPECT_TRUE(splash.visible());
    EXPECT_EQ(splash.anchoPx(), 960);
    EXPECT_EQ(splash.altoPx(), 540);
    EXPECT_EQ(splash.izquierda(), (p.anchoPantalla() - splash.ancho()) / 2);
    EXPECT_EQ(splash.arriba(), (p.altoPantalla() - splash.alto()) / 2);
    // The picture fills the inner area.
    EXPECT_EQ(programa->presentacion()->Image1().ancho(), splash.anchoInterior());
    EXPECT_EQ(programa->presentacion()->Image1().alto(), splash.altoInterior());
    EXPECT_EQ(principal(), nullptr);

    p.avanza(2999);
    EXPECT_EQ(principal(), nullptr);
    p.avanza(1);
    ASSERT_NE(principal(), nullptr);
    EXPECT_TRUE(principal()->visible());
    p.procesaEventos();
    EXPECT_EQ(programa->presentacion(), nullptr);
}

TEST_F(Arranque, UnaPulsacionSobreLaPresentacionLaTerminaEnseguida)
{
    auto programa = Main(p);
    auto& splash = dynamic_cast<VentanaMemoria&>(programa->presentacion()->ventana());
    // The press lands on the picture, which lets it through to the surface.
    EXPECT_EQ(pulsa(splash, 300, 300), DestinoPulsacion::Ventana);
    ASSERT_NE(principal(), nullptr);
    EXPECT_TRUE(principal()->visible());
    // The splash timer never fires a second start.
    p.avanza(5000);
    EXPECT_EQ(p.codigoFin(), std::nullopt);
}

TEST_F(Arranque, LaVentanaPrincipalSeHaceDuranteLaPresentacionYSoloSeCargaConLaPulsacion)
{
    for (const bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar ? "fin pedido durante la presentacion" : "pulsacion");
        PlataformaMemoria q;
        // A working file left by an earlier game: only the main window's
        // load and its close may touch it.
        const fs::path temporal = fs::path(q.carpetaPrograma()) / "Imagen_temporal.bmp";
        { std::ofstream(temporal) << "anterior"; }
        auto programa = Main(q);
        q.esperaTrabajos();  // the splash has been painted
        VentanaMemoria* hecha = q.buscaVentana("Teselario");
        ASSERT_NE(hecha, nullptr);
        // Made, hidden, not loaded: no game, no song, no file. Its other
        // windows are made too, and hidden.
        EXPECT_FALSE(hecha->visible());
        const std::vector<std::string> otras = {"Muestra", "Acerca de Teselario", "CARGAR GRAFICO"};
        std::vector<VentanaMemoria*> otrasHechas;
        for (const std::string& titulo : otras) {
            otrasHechas.push_back(q.buscaVentana(titulo));
            ASSERT_NE(otrasHechas.back(), nullptr) << titulo;
            EXPECT_FALSE(otrasHechas.back()->visible()) << titulo;
        }
        EXPECT_EQ(programa->teselario(), nullptr);
        EXPECT_TRUE(q.dispositivos().empty());
        EXPECT_TRUE(q.bmpGuardados().empty());
        EXPECT_NE(programa->presentacion(), nullptr);
        if (cerrar) {
            // Ended while only the splash is up: the window's close, which
            // removes the working file, never runs.
            q.pideFin();
            try {
                q.procesaEventos();
                ADD_FAILURE() << "the program did not end";
            } catch (const FinPrograma& fin) {
                EXPECT_EQ(fin.codigo, 0);
            }
            EXPECT_TRUE(fs::exists(temporal));
            continue;
        }
        // Its timers wait for the load too (a flash's would have shown a
        // face by now, left on the board by the new game).
        q.avanza(200);
        auto& splash = dynamic_cast<VentanaMemoria&>(programa->presentacion()->ventana());
        EXPECT_EQ(pulsa(splash, 300, 300), DestinoPulsacion::Ventana);
        // The same window, now loaded and on the screen with its first game,
        // and no flash over it.
        ASSERT_NE(programa->teselario(), nullptr);
        const Escena& dibujada = comoMemoria(*programa->teselario()->form().Picture1).escena();
        EXPECT_FALSE(dibujada.Image2[0].visible);
        EXPECT_FALSE(dibujada.Image2[1].visible);
        EXPECT_EQ(q.buscaVentana("Teselario"), hecha);
        for (std::size_t i = 0; i < otras.size(); ++i)
            EXPECT_EQ(q.buscaVentana(otras[i]), otrasHechas[i]) << otras[i];
        EXPECT_TRUE(hecha->visible());
        EXPECT_EQ(programa->teselario()->tablero().Ultima_pieza(), 11);
        EXPECT_FALSE(q.dispositivos().empty());
        EXPECT_EQ(q.codigoFin(), std::nullopt);
    }
}

TEST_F(Arranque, TodoEstaPreparadoAntesDeQueSeVeaLaVentanaPrincipal)
{
    Generador g;
    Teselario t(p, g, p.dibujoIncorporado(DibujoIncorporado::Presentacion));
    ASSERT_TRUE(t.Form_Load());
    auto& v = dynamic_cast<VentanaMemoria&>(t.ventana());
    EXPECT_FALSE(v.visible());

    const EstadoJuego& e = t.estado();
    EXPECT_EQ(e.Orientacion, Orientacion::Horizontal);
    EXPECT_EQ(t.tablero().Orientacion(), Orientacion::Horizontal);
    EXPECT_EQ(t.tablero().Columnas(), 4);
    EXPECT_EQ(t.tablero().Filas(), 3);
    EXPECT_EQ(t.tablero().Ultima_pieza(), 11);
    EXPECT_EQ(t.tablero().Contenido().size(), 12u);
    EXPECT_EQ(comoMemoria(*t.form().Timer1).intervalo(), 1000);
    EXPECT_TRUE(t.form().N_piezas[0]->marcado());
    EXPECT_FALSE(t.form().N_piezas[1]->marcado());
    EXPECT_FALSE(t.form().N_piezas[2]->marcado());
    // Centred with the size the layout gave it.
    EXPECT_EQ(v.izquierda(), p.redondea((p.anchoPantalla() - v.ancho()) / 2));
    EXPECT_EQ(v.arriba(), p.redondea((p.altoPantalla() - v.alto()) / 2));
    // The working file holds the splash picture.
    EXPECT_EQ(p.cargaDibujo(archivoTemporal()).ancho(), 1024);
    EXPECT_EQ(p.cargaDibujo(archivoTemporal()).alto(), 768);
    // The first song, the fixed one, starts right after the load's event,
    // while the window system is still to show the window.
    ASSERT_FALSE(p.dispositivos().empty());
    EXPECT_FALSE(e.Turno_musica);
    EXPECT_TRUE(p.dispositivos().front()->comandos().empty());
    p.procesaEventos();
    EXPECT_TRUE(e.Turno_musica);
    EXPECT_EQ(p.dispositivos().front()->comandos(), (std::vector<std::string>{"open", "play"}));
    // The sample window opened small with the first game.
    EXPECT_TRUE(t.Muestra().ventana().visible());
}

// The music switched off in the moment between the load and its first song:
// no song starts.
TEST_F(Arranque, LaMusicaApagadaAntesDeSuPrimeraCancionNoSuena)
{
    Generador g;
    Teselario t(p, g, p.dibujoIncorporado(DibujoIncorporado::Presentacion));
    ASSERT_TRUE(t.Form_Load());
    ASSERT_TRUE(dynamic_cast<ElementoMenuMemoria&>(*t.form().Menu_musica).clic());
    p.procesaEventos();
    EXPECT_FALSE(t.form().Menu_musica->marcado());
    ASSERT_FALSE(p.dispositivos().empty());
    for (const std::string& orden : p.dispositivos().front()->comandos())
        EXPECT_NE(orden, "play");
}

TEST_F(Arranque, ElMenuTieneSusTextosOrdenYMarcas)
{
    auto programa = Main(p);
    p.avanza(3000);
    ASSERT_NE(principal(), nullptr);
    const std::string esperado = principal()->arbolMenu();
    for (const char* texto : {"Opciones", "Cargar Gráfico", "Dificultad", "12 piezas", "48 piezas",
                              "192 piezas.Ganate el cuño de regalo", "Comenzar", "Musica", "Ayudas", "Muestra",
                              "Pequeña", "Grande", "Señalar mal colocados", "Distancia", "Acerca"})
        EXPECT_NE(esperado.find(texto), std::string::npos) << texto;
    for (const char* marcado : {"12 piezas", "Musica", "Pequeña", "Distancia"})
        EXPECT_TRUE(principal()->buscaMenu(marcado)->marcado()) << marcado;
    for (const char* libre : {"48 piezas", "192 piezas.Ganate el cuño de regalo", "Grande", "Señalar mal colocados"})
        EXPECT_FALSE(principal()->buscaMenu(libre)->marcado()) << libre;
    // Display order: each caption after the one before it.
    std::size_t pos = 0;
    for (const char* texto : {"Cargar Gráfico", "Dificultad", "Comenzar", "Musica", "Ayudas", "Muestra",
                              "Señalar mal colocados", "Distancia", "Acerca"}) {
        const std::size_t aqui = esperado.find(texto, pos);
        EXPECT_NE(aqui, std::string::npos) << texto;
        pos = aqui;
    }
}

TEST_F(Arranque, UnaSegundaInstanciaTerminaCallada)
{
    p.otraInstancia(true);
    auto programa = Main(p);
    try {
        p.avanza(3000);
        FAIL() << "the second instance did not end";
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 0);
    }
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_TRUE(principal() == nullptr || !principal()->visible());
    EXPECT_FALSE(fs::exists(archivoTemporal()));
}

TEST_F(Arranque, CerrarLaVentanaBorraElArchivoTemporalExistaONo)
{
    for (bool borradoAntes : {false, true}) {
        SCOPED_TRACE(borradoAntes);
        PlataformaMemoria plataforma;
        auto programa = Main(plataforma);
        plataforma.avanza(3000);
        const fs::path archivo = fs::path(plataforma.carpetaPrograma()) / "Imagen_temporal.bmp";
        ASSERT_TRUE(fs::exists(archivo));
        if (borradoAntes)
            fs::remove(archivo);
        try {
            plataforma.buscaVentana("Teselario")->cierraUsuario();
            FAIL() << "the program did not end";
        } catch (const FinPrograma& fin) {
            EXPECT_EQ(fin.codigo, 0);
        }
        EXPECT_FALSE(fs::exists(archivo));
        EXPECT_TRUE(plataforma.mensajes().empty());
        EXPECT_EQ(plataforma.carpetaActual(), plataforma.carpetaPrograma());
    }
}

TEST_F(Arranque, UnArchivoTemporalQueNoSePuedeEscribirSeAvisaYTermina)
{
    // The program's folder is a regular file: nothing can be written in it.
    const fs::path bloqueo = fs::path(p.carpetaPrograma()) / "no_es_carpeta";
    std::ofstream(bloqueo) << "x";
    p.carpetaPrograma(bloqueo.string());
    auto programa = Main(p);
    try {
        p.avanza(3000);
        FAIL() << "the program did not end";
    } catch (const FinPrograma& fin) {
        EXPECT_NE(fin.codigo, 0);
    }
    ASSERT_EQ(p.mensajes().size(), 1u);
    EXPECT_FALSE(p.mensajes()[0].texto.empty());
}

} // namespace
} // namespace tes

namespace tes {
namespace {

TEST_F(Arranque, ConLaCarpetaDelProgramaSoloDeLecturaElArchivoVaALaCache)
{
    p.carpetaSoloLectura(p.carpetaPrograma());
    auto programa = Main(p);
    p.avanza(3000);
    ASSERT_NE(principal(), nullptr);
    EXPECT_TRUE(principal()->visible());
    EXPECT_TRUE(p.mensajes().empty());
    const fs::path enCache = fs::path(p.carpetaCache()) / "Imagen_temporal.bmp";
    EXPECT_TRUE(fs::exists(enCache));
    EXPECT_FALSE(fs::exists(archivoTemporal()));
    EXPECT_EQ(programa->teselario()->rutaImagenTemporal(), enCache.string());
    try {
        principal()->cierraUsuario();
        FAIL() << "the program did not end";
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 0);
    }
    EXPECT_FALSE(fs::exists(enCache));
}

TEST_F(Arranque, SinCarpetaEscribibleSeAvisaYTermina)
{
    p.carpetaSoloLectura(p.carpetaPrograma());
    p.carpetaSoloLectura(p.carpetaCache());
    auto programa = Main(p);
    EXPECT_THROW(p.avanza(3000), FinPrograma);
    ASSERT_EQ(p.mensajes().size(), 1u);
    // Both places, each with its reason.
    const std::string& texto = p.mensajes()[0].texto;
    EXPECT_NE(texto.find("Imagen_temporal.bmp"), std::string::npos);
    EXPECT_NE(texto.find("carpeta del programa: Permiso denegado: " + p.carpetaPrograma()), std::string::npos) << texto;
    EXPECT_NE(texto.find("carpeta de caché: Permiso denegado: " + p.carpetaCache()), std::string::npos) << texto;
}

} // namespace
} // namespace tes
