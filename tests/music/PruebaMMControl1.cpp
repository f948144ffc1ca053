// SPDX-License-Identifier: GPL-3.0-or-later
// The music device over the real synthesizer, rendered offline: no sound
// card is needed. Reports are posted to a queue that this test thread runs,
// as the user-interface thread would.
#include "music/device/MMControl1.h"

#include "music/generator/Canciones.h"
#include "tests/music/ColaPublicada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tes {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

const fs::path CarpetaCanciones = fs::path(TESELARIO_CARPETA_PRUEBAS) / ".." / ".." / "assets" / "music";

AjustesMMControl1 sinTarjeta()
{
    AjustesMMControl1 a;
    a.controladores.clear();
    a.esperaTrasFallo = 50ms;
    a.esperaMaxima = 200ms;
    return a;
}

class PruebaMMControl1 : public ::testing::Test
{
protected:
    ColaPublicada cola;
    int avisos = 0;
    std::int16_t errorAlAvisar = -1;
    std::int32_t modoAlAvisar = -1;
    std::thread::id hiloDelAviso;

    std::unique_ptr<MMControl1> creaControl(AjustesMMControl1 ajustes = sinTarjeta())
    {
        auto mm = std::make_unique<MMControl1>(cola.publicador(), std::move(ajustes));
        mm->alTerminar([this, d = mm.get()](int) {
            ++avisos;
            errorAlAvisar = d->error();
            modoAlAvisar = d->modo();
            hiloDelAviso = std::this_thread::get_id();
        });
        return mm;
    }

    static void abreYToca(MMControl1& mm, const std::string& ruta)
    {
        mm.tipoDispositivo("Sequencer");
        mm.espera(true);
        mm.compartible(false);
        mm.nombreArchivo(ruta);
        mm.comando("open");
        mm.notifica(true);
        mm.comando("play");
    }

    // Renders (when asked) and runs the queue until a report arrived or
    // the real-time limit passed.
    bool esperaAviso(MMControl1& mm, std::chrono::milliseconds limite, bool renderiza)
    {
        std::vector<std::int16_t> buf(2 * 1024);
        const auto fin = Reloj::now() + limite;
        while (Reloj::now() < fin) {
            if (renderiza)
                mm.renderiza(buf.data(), 1024);
            cola.ejecuta();
            if (avisos > 0)
                return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
};

std::vector<fs::path> cancionesDelJuego()
{
    std::vector<fs::path> r{CarpetaCanciones / "Actualiza.MID"};
    for (const auto& e : fs::directory_iterator(CarpetaCanciones / "Musica"))
        r.push_back(e.path());
    return r;
}

// Every shipped song loads, sounds all along, ends at its last tick and is
// reported once, on this (the user-interface) thread, with the device
// stopped and no error.
TEST_F(PruebaMMControl1, CadaCancionSuenaHastaSuFinal)
{
    ASSERT_FALSE(soundFontPorDefecto().empty());
    std::map<std::string, double> duraciones;
    for (const auto& c : midi::canciones())
        duraciones[fs::path(c.ruta).filename().string()] = c.segundos;

    const auto canciones = cancionesDelJuego();
    ASSERT_GE(canciones.size(), 5u);
    for (const auto& ruta : canciones) {
        SCOPED_TRACE(ruta.filename().string());
        avisos = 0;
        auto mm = creaControl();
        abreYToca(*mm, ruta.string());
        ASSERT_EQ(mm->error(), 0);
        ASSERT_EQ(mm->modo(), MMControl1::ModoReproduciendo);

        const int frecuencia = mm->frecuenciaMuestreo();
        const int bloque = 1024;
        std::vector<std::int16_t> buf(2 * bloque);
        std::vector<double> energiaPorTramo;  // 5-second stretches
        double energia = 0;
        long cuadros = 0;
        double finSegundos = -1;
        while (cuadros < 120L * frecuencia) {
            mm->renderiza(buf.data(), bloque);
            for (auto m : buf)
                energia += (m / 32768.0) * (m / 32768.0);
            cuadros += bloque;
            if (cuadros % (5L * frecuencia) < bloque) {
                energiaPorTramo.push_back(std::sqrt(energia / (2.0 * 5 * frecuencia)));
                energia = 0;
            }
            if (mm->modo() == ControlMultimedia::ModoParado) {
                finSegundos = static_cast<double>(cuadros) / frecuencia;
                break;
            }
        }
        ASSERT_GT(finSegundos, 0) << "no llegó al final";
        EXPECT_GE(finSegundos, 40.0);
        EXPECT_LE(finSegundos, 90.0);
        EXPECT_NEAR(finSegundos, duraciones.at(ruta.filename().string()), 0.1);
        for (std::size_t i = 0; i < energiaPorTramo.size(); ++i)
            EXPECT_GT(energiaPorTramo[i], 3e-3) << "tramo " << i;

        ASSERT_TRUE(esperaAviso(*mm, 3000ms, false));
        EXPECT_EQ(hiloDelAviso, std::this_thread::get_id());
        EXPECT_EQ(modoAlAvisar, ControlMultimedia::ModoParado);
        EXPECT_EQ(errorAlAvisar, 0);
        // Once only.
        esperaAviso(*mm, 200ms, true);
        EXPECT_EQ(avisos, 1);
        mm->comando("stop");
        mm->comando("close");
        EXPECT_EQ(mm->modo(), MMControl1::ModoCerrado);
        EXPECT_EQ(mm->error(), 0);
    }
}

// Whatever cannot be played leaves an error and is still reported, so the
// music moves on; never from inside the command.
TEST_F(PruebaMMControl1, LoQueNoSePuedeTocarSeAvisaConError)
{
    const fs::path tmp = fs::temp_directory_path() / ("teselario-mm-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const auto escribe = [&](const std::string& nombre, const std::string& bytes) {
        std::ofstream(tmp / nombre, std::ios::binary) << bytes;
        return (tmp / nombre).string();
    };
    struct Caso
    {
        std::string nombre;
        std::string ruta;
        std::string soundFont;
    };
    const std::string buena = (CarpetaCanciones / "Actualiza.MID").string();
    const std::vector<Caso> casos{
        {"sin SoundFont", buena, "/no/existe.sf2"},
        {"archivo inexistente", (tmp / "no.mid").string(), ""},
        {"archivo vacio", escribe("vacio.mid", ""), ""},
        {"basura", escribe("basura.mid", "esto no es musica"), ""},
        {"cabecera sin pistas", escribe("corta.mid", std::string("MThd\0\0\0\6\0\1\0\4\1\xe0", 14)), ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        avisos = 0;
        auto ajustes = sinTarjeta();
        ajustes.soundFont = caso.soundFont;
        auto mm = creaControl(ajustes);
        const auto inicio = Reloj::now();
        abreYToca(*mm, caso.ruta);
        cola.ejecuta();
        EXPECT_EQ(avisos, 0);
        ASSERT_TRUE(esperaAviso(*mm, 3000ms, true));
        EXPECT_GE(Reloj::now() - inicio, 50ms);
        EXPECT_NE(errorAlAvisar, 0);
        EXPECT_NE(modoAlAvisar, MMControl1::ModoReproduciendo);
    }
    fs::remove_all(tmp);
}

// While every "play" fails, each report comes later than the one before,
// up to a ceiling: a dead device cannot keep the program busy.
TEST_F(PruebaMMControl1, LosFallosSeguidosSeAvisanCadaVezMasTarde)
{
    auto ajustes = sinTarjeta();
    ajustes.soundFont = "/no/existe.sf2";
    auto mm = creaControl(ajustes);
    const std::chrono::milliseconds esperadas[] = {50ms, 100ms, 200ms, 200ms};
    for (auto espera : esperadas) {
        SCOPED_TRACE(espera.count());
        avisos = 0;
        mm->comando("stop");
        mm->comando("close");
        const auto inicio = Reloj::now();
        abreYToca(*mm, (CarpetaCanciones / "Actualiza.MID").string());
        EXPECT_EQ(mm->error(), MMControl1::NoAbierto);
        ASSERT_TRUE(esperaAviso(*mm, 2000ms, false));
        const auto pasado = Reloj::now() - inicio;
        EXPECT_GE(pasado, espera);
        EXPECT_LT(pasado, espera + 1000ms);  // slack for a busy machine
    }
}

// "stop" and "close" during a song: silence at once, the device closed with
// no error, and the end of that song is never reported.
TEST_F(PruebaMMControl1, PararYCerrarAnulanElAviso)
{
    auto mm = creaControl();
    abreYToca(*mm, (CarpetaCanciones / "Musica" / "Estrellita.mid").string());
    std::vector<std::int16_t> buf(2 * 1024);
    for (int i = 0; i < 200; ++i)
        mm->renderiza(buf.data(), 1024);
    mm->comando("stop");
    EXPECT_EQ(mm->modo(), ControlMultimedia::ModoParado);
    mm->comando("close");
    EXPECT_EQ(mm->modo(), MMControl1::ModoCerrado);
    EXPECT_EQ(mm->error(), 0);
    EXPECT_FALSE(esperaAviso(*mm, 1500ms, true));
    // Closed, nothing sounds.
    for (int i = 0; i < 50; ++i)
        mm->renderiza(buf.data(), 1024);
    double energia = 0;
    for (auto m : buf)
        energia += std::abs(m);
    EXPECT_LT(energia / static_cast<double>(buf.size()), 2.0);
}

} // namespace
} // namespace tes
