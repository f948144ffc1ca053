// SPDX-License-Identifier: GPL-3.0-or-later
// Starting games and playing moves through the Qt layer on the offscreen
// platform, 1920 x 1080: the cost of a 192-piece start (layout, shuffle,
// placement, first paint), of one exchange with its repaint, and of a clock
// tick; and the resident memory over many starts.
#include "tests/qt/PantallaVirtual.h"
#include "window/Teselario.h"
#include "qt/LienzoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/SuperficieQt.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QFile>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace tes;

long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string linea;
    while (std::getline(status, linea))
        if (linea.rfind("VmRSS:", 0) == 0)
            return std::stol(linea.substr(6));
    return 0;
}

struct Juego
{
    PlataformaQt plataforma;
    Generador generador;
    std::unique_ptr<Teselario> t;

    Juego()
    {
        t = std::make_unique<Teselario>(plataforma, generador,
                                        plataforma.dibujoIncorporado(DibujoIncorporado::Presentacion));
        t->Form_Load();
        t->ventana().muestra();
        QApplication::processEvents();
    }

    SuperficieQt* tablero() { return dynamic_cast<LienzoQt&>(*t->form().Picture1).superficie(); }

    /// Paints what is waiting to be painted: only the rectangles that
    /// changed since the last paint.
    void pinta()
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
};

/// Counts the paints of a widget and the area they covered, so a benchmark
/// shows that it measured real painting and how much of it.
struct ContadorPintado : QObject
{
    long pintados = 0;
    long pixeles = 0;
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint) {
            ++pintados;
            const QRect r = static_cast<QPaintEvent*>(evento)->rect();
            pixeles += static_cast<long>(r.width()) * r.height();
        }
        return false;
    }
};

Juego& juego()
{
    static Juego j;
    return j;
}

void ComenzarCientoNoventaYDos(benchmark::State& estado)
{
    Juego& j = juego();
    j.t->N_piezas_Click(2);
    for (auto _ : estado) {
        j.t->Comenzar_Click();
        j.pinta();
    }
}
BENCHMARK(ComenzarCientoNoventaYDos)->Unit(benchmark::kMillisecond);

void RepintadoCompletoCientoNoventaYDos(benchmark::State& estado)
{
    Juego& j = juego();
    j.t->N_piezas_Click(2);
    j.pinta();
    for (auto _ : estado)
        j.tablero()->repaint();
}
BENCHMARK(RepintadoCompletoCientoNoventaYDos)->Unit(benchmark::kMicrosecond);

void CambioCientoNoventaYDos(benchmark::State& estado)
{
    Juego& j = juego();
    j.t->N_piezas_Click(2);
    j.pinta();
    const Tablero& tablero = j.t->tablero();
    // Two misplaced pieces that do not go home when exchanged.
    std::int16_t a = -1;
    std::int16_t b = -1;
    for (std::int16_t k = 0; k <= tablero.Ultima_pieza() && b < 0; ++k)
        if (tablero.Contenido()[k] != k) {
            if (a < 0)
                a = k;
            else if (tablero.Contenido()[k] != a && tablero.Contenido()[a] != k)
                b = k;
        }
    ContadorPintado contador;
    j.tablero()->installEventFilter(&contador);
    for (auto _ : estado) {
        j.t->Image1_MouseDown(a, BotonIzquierdo, 0, 0, 0);
        j.t->Image1_MouseDown(b, BotonIzquierdo, 0, 0, 0);
        j.pinta();
    }
    j.tablero()->removeEventFilter(&contador);
    estado.counters["pintados_por_cambio"] = double(contador.pintados) / double(estado.iterations());
    estado.counters["pixeles_por_cambio"] = double(contador.pixeles) / double(estado.iterations());
}
BENCHMARK(CambioCientoNoventaYDos)->Unit(benchmark::kMicrosecond);

void TicDelReloj(benchmark::State& estado)
{
    Juego& j = juego();
    j.t->N_piezas_Click(2);
    j.pinta();
    for (auto _ : estado) {
        j.t->Timer1_Timer();
        QApplication::processEvents();
    }
}
BENCHMARK(TicDelReloj)->Unit(benchmark::kMicrosecond);

void MilPartidasSinCrecer(benchmark::State& estado)
{
    Juego& j = juego();
    for (auto _ : estado) {
        j.t->N_piezas_Click(2);
        j.pinta();
        const long antes = rssKiB();
        for (int n = 0; n < 1000; ++n) {
            j.t->Comenzar_Click();
            if (n % 50 == 0)
                j.pinta();
        }
        j.pinta();
        estado.counters["rss_antes_MiB"] = antes / 1024.0;
        estado.counters["rss_despues_MiB"] = rssKiB() / 1024.0;
    }
}
BENCHMARK(MilPartidasSinCrecer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    const QString config = tes::prueba::usaPantallaVirtual(QStringLiteral("teselario-bench-juego"));
    QApplication aplicacion(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    QFile::remove(config);
    // The game's windows and music device go with the process.
    std::_Exit(0);
}
