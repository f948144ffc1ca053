// SPDX-License-Identifier: GPL-3.0-or-later
// What the background music costs: CPU share of one core while a song
// plays in real time, the cost of synthesis alone, and the program's idle
// CPU when there is no audio device and every song fails.
//
//   bench_musica [--segundos=N] [benchmark options]
#include "engine/Generador.h"
#include "music/device/MMControl1.h"
#include "music/Musica.h"

#include "platform/Plataforma.h"
#include "tests/music/ColaPublicada.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

namespace tes {
namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

double segundosMedida = 20;

double cpuProceso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Just the roles of the platform the music uses.
class PlataformaBanco final : public DispositivoMusica, public Eventos, public CarpetasPrograma
{
public:
    PlataformaBanco(ColaPublicada& bucle, AjustesMMControl1 ajustes)
        : bucle_(bucle)
        , ajustes_(std::move(ajustes))
    {
    }
    std::string carpetaPrograma() const override { return TESELARIO_CARPETA_PROGRAMA; }
    std::string carpetaCache() const override { return TESELARIO_CARPETA_PROGRAMA; }
    void cambiaCarpeta(const std::string& c) override
    {
        std::error_code ec;
        fs::current_path(c, ec);
        if (ec)
            throw ErrorPlataforma(ec.message());
    }
    std::string carpetaActual() const override { return fs::current_path().string(); }
    double segundosDelDia() const override { return 0; }
    std::unique_ptr<Temporizador> creaTemporizador() override { throw std::logic_error("sin temporizadores"); }
    std::unique_ptr<ControlMultimedia> creaControlMultimedia() override
    {
        return std::make_unique<MMControl1>(bucle_.publicador(), ajustes_);
    }
    void publica(std::function<void()> f) override { bucle_.publicador()(std::move(f)); }
    void procesaEventos() override { bucle_.ejecuta(); }

private:
    ColaPublicada& bucle_;
    AjustesMMControl1 ajustes_;
};

class MenuBanco final : public ElementoMenu
{
public:
    EstadoMenu estado() const override { return {marcado_, true}; }
    void estado(const EstadoMenu& e) override { marcado_ = e.marcado; }
    void alClic(std::function<void()>) override {}

private:
    bool marcado_ = true;
};

// The game's music as the main window runs it, for a while; CPU share of
// one core over that time.
void mideMusica(benchmark::State& state, AjustesMMControl1 ajustes)
{
    for (auto _ : state) {
        ColaPublicada bucle;
        PlataformaBanco plataforma(bucle, ajustes);
        Generador generador;
        MenuBanco menu;
        std::string fija;
        bool turno = false;
        const auto cpu0 = cpuProceso();
        const auto t0 = Reloj::now();
        {
            Musica musica(plataforma, plataforma, plataforma, generador, menu, fija, turno);
            musica.Escoge_canciones();
            bucle.corre(t0 + std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(segundosMedida)));
            state.counters["modo_final"] = musica.MMControl1().modo();
        }
        const double pared = std::chrono::duration<double>(Reloj::now() - t0).count();
        state.counters["cpu_%"] = 100.0 * (cpuProceso() - cpu0) / pared;
        state.counters["eventos"] = static_cast<double>(bucle.atendidos);
        state.SetIterationTime(pared);
    }
}

// Real-time playback through the file driver (paced like a sound card,
// written to /dev/null), at the period size the game uses.
void BM_Reproduccion(benchmark::State& state)
{
    AjustesMMControl1 a;
    a.controladores = {"file"};
    a.archivoSalida = "/dev/null";
    a.tamanoPeriodo = static_cast<int>(state.range(0));
    mideMusica(state, a);
}

// No sound card: every "open" fails, the music keeps trying with growing
// pauses. The program must stay idle.
void BM_SinDispositivo(benchmark::State& state) { mideMusica(state, AjustesMMControl1{}); }

// Synthesis alone, rendered offline: CPU seconds per second of music.
void BM_Sintesis(benchmark::State& state)
{
    AjustesMMControl1 a;
    a.controladores.clear();
    MMControl1 mm([](std::function<void()>) {}, a);
    mm.tipoDispositivo("Sequencer");
    mm.nombreArchivo(std::string(TESELARIO_CARPETA_PROGRAMA) + "/Musica/Alegria.mid");
    mm.comando("open");
    mm.comando("play");
    std::vector<std::int16_t> buf(2 * 1024);
    long cuadros = 0;
    const auto cpu0 = cpuProceso();
    for (auto _ : state) {
        mm.renderiza(buf.data(), 1024);
        cuadros += 1024;
        benchmark::DoNotOptimize(buf.data());
    }
    const double audio = static_cast<double>(cuadros) / mm.frecuenciaMuestreo();
    state.counters["audio_s"] = audio;
    state.counters["cpu_%"] = 100.0 * (cpuProceso() - cpu0) / audio;
}

BENCHMARK(BM_Reproduccion)->Arg(1024)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SinDispositivo)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Sintesis)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tes

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--segundos=", 11) == 0)
            tes::segundosMedida = std::stod(argv[i] + 11);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
