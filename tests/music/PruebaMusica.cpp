// SPDX-License-Identifier: GPL-3.0-or-later
// The song order, the folder reading and the music menu, with a scripted
// device that plays nothing and lets the test end each song.
#include "music/Musica.h"

#include "engine/Generador.h"
#include "memory/ElementoMenuMemoria.h"
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace tes {
namespace {

namespace fs = std::filesystem;

class PruebaMusica : public ::testing::Test
{
protected:
    PlataformaMemoria plataforma;
    Generador generador;
    ElementoMenuMemoria menu{"Musica", false, nullptr};
    std::string Cancion_fija;
    bool Turno_musica = false;
    std::unique_ptr<Musica> musica;

    fs::path programa() const { return plataforma.carpetaPrograma(); }
    fs::path carpetaMusica() const { return programa() / "Musica"; }
    std::string fija() const { return (programa() / "Actualiza.MID").string(); }

    static void creaArchivo(const fs::path& ruta)
    {
        fs::create_directories(ruta.parent_path());
        std::ofstream(ruta) << "MThd";
    }

    void SetUp() override { creaArchivo(programa() / "Actualiza.MID"); }

    void creaCanciones(const std::vector<std::string>& nombres)
    {
        fs::create_directories(carpetaMusica());
        for (const auto& n : nombres)
            creaArchivo(carpetaMusica() / n);
    }

    // The main window's load: the first song is the fixed one.
    void arranca(std::int16_t semilla = -1)
    {
        generador.Rnd(semilla);
        menu.marcado(true);
        Turno_musica = false;
        musica = std::make_unique<Musica>(plataforma, plataforma, plataforma, generador, menu, Cancion_fija, Turno_musica);
        musica->Escoge_canciones();
        plataforma.procesaEventos();
    }

    ControlMultimediaMemoria& dispositivo() { return *plataforma.dispositivos().at(0); }

    // The playing song reaches its end; whatever that posts runs too.
    void terminaCancion()
    {
        ASSERT_TRUE(dispositivo().terminaCancion());
        plataforma.procesaEventos();
    }

    const std::vector<std::string>& oidas() { return dispositivo().reproducidos(); }

    std::vector<std::string> comandosDesde(std::size_t desde)
    {
        const auto todos = dispositivo().comandos();
        return {todos.begin() + static_cast<std::ptrdiff_t>(std::min(desde, todos.size())), todos.end()};
    }
};

// With three songs: fixed, random, fixed, random, fixed, random, fixed,
// fixed (the refill), random... Each round plays every song once, drawn
// with the shared generator.
TEST_F(PruebaMusica, OrdenDesdeElArranqueConTresCanciones)
{
    creaCanciones({"uno.mid", "dos.mid", "tres.mid"});
    for (std::int16_t semilla : {-1, -7, -12345}) {
        SCOPED_TRACE(semilla);
        Generador oraculo;
        oraculo.Rnd(semilla);
        arranca(semilla);
        const auto ronda = musica->List1();
        ASSERT_EQ(ronda.size(), 3u);
        EXPECT_EQ(Cancion_fija, fija());

        for (int i = 0; i < 15; ++i)
            terminaCancion();
        const auto& o = oidas();
        ASSERT_EQ(o.size(), 16u);
        const std::string patron = "FRFRFRFFRFRFRFFR";
        std::vector<std::string> esperadas;
        auto pendientes = ronda;
        for (std::size_t i = 0; i < patron.size(); ++i) {
            if (patron[i] == 'F') {
                esperadas.push_back(fija());
                continue;
            }
            if (pendientes.empty())
                pendientes = ronda;
            const auto k = static_cast<std::size_t>(std::floor(oraculo.Rnd() * static_cast<double>(pendientes.size())));
            esperadas.push_back(pendientes[k]);
            pendientes.erase(pendientes.begin() + static_cast<std::ptrdiff_t>(k));
        }
        EXPECT_EQ(o, esperadas);
        // Every round is the three songs in some order.
        for (std::size_t inicio : {1u, 8u}) {
            std::set<std::string> r{o[inicio], o[inicio + 2], o[inicio + 4]};
            EXPECT_EQ(r, std::set<std::string>(ronda.begin(), ronda.end()));
        }
        // Every "open" finds the device freshly prepared since the last
        // command, and every song but the playing one was stopped and closed.
        bool tipo = false, espera = false, compartible = false;
        int aperturas = 0;
        for (const auto& e : dispositivo().registro()) {
            tipo = tipo || e == "tipoDispositivo Sequencer";
            espera = espera || e == "espera 1";
            compartible = compartible || e == "compartible 0";
            if (e == "open") {
                ++aperturas;
                EXPECT_TRUE(tipo && espera && compartible) << "apertura " << aperturas;
            }
            if (e == "open" || e == "play" || e == "stop" || e == "close")
                tipo = espera = compartible = false;
        }
        EXPECT_EQ(aperturas, 16);
        const auto c = dispositivo().comandos();
        EXPECT_EQ(std::count(c.begin(), c.end(), "stop"), 15);
        EXPECT_EQ(std::count(c.begin(), c.end(), "close"), 15);
        musica.reset();
    }
}

// A folder without songs: only the fixed song plays; a song added while
// the game runs is found at the next random turn.
TEST_F(PruebaMusica, CarpetaSinCancionesSoloSuenaLaFija)
{
    creaCanciones({});
    creaArchivo(carpetaMusica() / "leeme.txt");
    creaArchivo(carpetaMusica() / "sub" / "oculta.mid");
    arranca();
    EXPECT_EQ(fs::path(plataforma.carpetaActual()), carpetaMusica());
    for (int i = 0; i < 5; ++i)
        terminaCancion();
    EXPECT_EQ(oidas(), std::vector<std::string>(6, fija()));
    EXPECT_TRUE(musica->List1().empty());

    creaArchivo(carpetaMusica() / "nueva.mid");
    for (int i = 0; i < 3; ++i)
        terminaCancion();
    const auto& o = oidas();
    EXPECT_NE(std::find(o.end() - 3, o.end(), (carpetaMusica() / "nueva.mid").string()), o.end());
}

// A missing folder counts as an empty one: the game goes on with the fixed
// song alone, and a folder made later is read at the next random turn.
TEST_F(PruebaMusica, CarpetaInexistenteCuentaComoVacia)
{
    ASSERT_FALSE(fs::exists(carpetaMusica()));
    ASSERT_NO_THROW(arranca());
    EXPECT_FALSE(plataforma.codigoFin().has_value());
    for (int i = 0; i < 4; ++i)
        terminaCancion();
    EXPECT_EQ(oidas(), std::vector<std::string>(5, fija()));

    creaCanciones({"tarde.mid"});
    for (int i = 0; i < 3; ++i)
        terminaCancion();
    const auto& o = oidas();
    EXPECT_NE(std::find(o.end() - 3, o.end(), (carpetaMusica() / "tarde.mid").string()), o.end());
}

// "*.mid" without regard to letter case, ordinary files only.
TEST_F(PruebaMusica, ExtensionSinDistinguirMayusculas)
{
    const std::map<std::string, bool> casos{
        {"a.mid", true},     {"B.MID", true},       {"c.Mid", true},  {"d.midi", false},
        {"e.mid.txt", false}, {"fmid", false},      {"g.MI", false},  {"h.mId", true},
    };
    std::vector<std::string> nombres;
    std::set<std::string> esperadas;
    for (const auto& [nombre, lista] : casos) {
        nombres.push_back(nombre);
        if (lista)
            esperadas.insert((carpetaMusica() / nombre).string());
    }
    creaCanciones(nombres);
    fs::create_directories(carpetaMusica() / "carpeta.mid");
    arranca();
    const auto& l = musica->List1();
    EXPECT_EQ(std::set<std::string>(l.begin(), l.end()), esperadas);
    EXPECT_EQ(l.size(), esperadas.size());
}

// Off during a song: stop and close at once, nothing more. On again: the
// folder is appended to what was left (songs listed twice) and the turns
// go on alternating.
TEST_F(PruebaMusica, ApagarDuranteUnaCancionYEncenderDeNuevo)
{
    creaCanciones({"uno.mid", "dos.mid", "tres.mid"});
    arranca();
    terminaCancion();  // the first random song now plays
    const std::string sonando = oidas().back();
    ASSERT_NE(sonando, fija());
    const auto antes = dispositivo().comandos().size();

    musica->Menu_musica_Click();
    EXPECT_FALSE(menu.marcado());
    EXPECT_EQ(comandosDesde(antes), (std::vector<std::string>{"stop", "close"}));
    EXPECT_EQ(dispositivo().modo(), ControlMultimediaMemoria::ModoNoAbierto);
    EXPECT_EQ(dispositivo().error(), 0);
    EXPECT_EQ(musica->List1().size(), 2u);
    // A stray report while off finds the device closed and does nothing.
    EXPECT_FALSE(dispositivo().terminaCancion());
    dispositivo().notificaAhora();
    plataforma.procesaEventos();
    EXPECT_EQ(dispositivo().comandos().size(), antes + 2);

    musica->Menu_musica_Click();
    EXPECT_TRUE(menu.marcado());
    EXPECT_EQ(oidas().back(), fija());  // the turn after a random song
    const auto& l = musica->List1();
    ASSERT_EQ(l.size(), 5u);
    for (const auto* n : {"uno.mid", "dos.mid", "tres.mid"}) {
        const auto ruta = (carpetaMusica() / n).string();
        EXPECT_EQ(std::count(l.begin(), l.end(), ruta), ruta == sonando ? 1 : 2) << n;
    }
}

// A song that cannot be opened is skipped: the failure report moves the
// music on to the next turn.
TEST_F(PruebaMusica, AperturaFallidaPasaALaSiguiente)
{
    creaCanciones({"uno.mid", "dos.mid", "rota.mid"});
    const auto rota = (carpetaMusica() / "rota.mid").string();
    arranca();
    dispositivo().notificaFallos(true);
    dispositivo().fallaArchivo(rota);
    // Two rounds: seven turns each, one of them lost to the broken song.
    for (int i = 0; i < 12; ++i)
        terminaCancion();
    const auto& o = oidas();
    EXPECT_EQ(std::count(o.begin(), o.end(), rota), 0);
    // Two rounds of two playable songs, fixed songs between them.
    std::map<std::string, int> veces;
    for (const auto& s : o)
        ++veces[s];
    EXPECT_EQ(veces[(carpetaMusica() / "uno.mid").string()], 2);
    EXPECT_EQ(veces[(carpetaMusica() / "dos.mid").string()], 2);
    const auto& reg = dispositivo().registro();
    EXPECT_EQ(std::count(reg.begin(), reg.end(), "open -> error 275"), 2);
    // After each failure the fixed song came next.
    for (std::size_t i = 0; i < reg.size(); ++i)
        if (reg[i] == "nombreArchivo " + rota) {
            const auto sig = std::find_if(reg.begin() + static_cast<std::ptrdiff_t>(i) + 1, reg.end(),
                                          [](const std::string& s) { return s.starts_with("nombreArchivo "); });
            ASSERT_NE(sig, reg.end());
            EXPECT_EQ(*sig, "nombreArchivo " + fija());
        }
}

// The failure handler lets pending events run before it moves on. If one
// of them is the music menu, what it did stands: the handler neither
// reopens a device switched off nor starts a second song.
TEST_F(PruebaMusica, EventosPendientesNoCorrompenElDispositivo)
{
    struct Caso
    {
        int clics;        // menu clicks pending during the handler's wait
        bool sonando;     // a song plays at the end
    };
    for (const Caso caso : {Caso{1, false}, Caso{2, true}}) {
        SCOPED_TRACE(caso.clics);
        creaCanciones({"uno.mid", "dos.mid", "tres.mid"});
        arranca();
        auto& d = dispositivo();
        d.notificaFallos(true);
        // The next song, a random one, cannot be opened.
        for (const auto* n : {"uno.mid", "dos.mid", "tres.mid"})
            d.fallaArchivo((carpetaMusica() / n).string());
        for (int i = 0; i < caso.clics; ++i)
            plataforma.publica([this] { musica->Menu_musica_Click(); });
        const auto jugadas = d.registro().size();
        ASSERT_TRUE(d.terminaCancion());
        plataforma.procesaEventos();

        EXPECT_EQ(menu.marcado(), caso.clics % 2 == 0);
        std::vector<std::string> despues(d.registro().begin() + static_cast<std::ptrdiff_t>(jugadas),
                                         d.registro().end());
        const auto plays = std::count(despues.begin(), despues.end(), "play");
        EXPECT_EQ(plays, caso.sonando ? 1 : 0);
        EXPECT_EQ(d.modo(), caso.sonando ? ControlMultimediaMemoria::ModoReproduciendo
                                         : ControlMultimediaMemoria::ModoNoAbierto);
        if (caso.sonando) {
            EXPECT_EQ(despues.back(), "play");
        }
        musica.reset();
    }
}

} // namespace
} // namespace tes
