// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a 192-piece board of 1600 x 1000 pixels cut from a 24-megapixel
// picture: a full repaint, and the repaint after two pieces exchange their
// pictures. Goals: 2.5 ms and 0.5 ms.
#include "qt/FuenteDibujoQt.h"
#include "qt/LienzoQt.h"
#include "qt/PlataformaQt.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using namespace tes;

// The picture is deterministic. Red and green come from sines and stay in 1..255; blue is (7x +
// 3y) mod 256. Rows are written straight through scanLine.
QImage fotoSintetica(int ancho, int alto)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < ancho; ++x)
            fila[x] = qRgb(128 + static_cast<int>(127 * std::sin(x / 37.0 + y / 90.0)),
                           128 + static_cast<int>(127 * std::sin(y / 53.0)), (x * 7 + y * 3) & 255);
    }
    return img;
}

/// A main window with a 1600 x 1000 board of 192 misplaced pieces.
struct Partida
{
    PlataformaQt plataforma{"teselario-bench"};
    std::unique_ptr<Ventana> ventana;
    std::unique_ptr<Lienzo> tablero;
    Escena escena;
    // superficie points into the LienzoQt that tablero owns, so it is valid only while tablero
    // lives.
    SuperficieQt* superficie = nullptr;

    Partida()
    {
        DisenoVentana d;
        // Sizes here are the pixel sizes times 15, so the board is the 1600 × 1000 pixels named
        // above, inside a 1700 × 1100 window.
        d.anchoInterior = 1700 * 15;
        d.altoInterior = 1100 * 15;
        ventana = plataforma.creaVentana(d);
        tablero = ventana->creaLienzo({});
        tablero->ancho(1600 * 15);
        tablero->alto(1000 * 15);
        // The reference dynamic_cast throws std::bad_cast if the board is not a LienzoQt.
        superficie = dynamic_cast<LienzoQt&>(*tablero).superficie();

        // A 6000 × 4000 (24 MP) picture is cut into 16 × 12 = 192 cells.
        tablero->imagen(FuenteDibujoQt::crea(fotoSintetica(6000, 4000)), 16, 12);
        const float bw = tablero->ancho(), bh = tablero->alto();
        for (int k = 0; k < 192; ++k) {
            PiezaEscena p;
            p.tamano = {bw / 16.5f, bh / 12.4f};
            // Piece k sits at column k % 16 and row k / 16 on a grid of whole-pixel steps.
            p.sitio = {std::floor(bw / 16) * static_cast<float>(k % 16), std::floor(bh / 12) * static_cast<float>(k / 16)};
            // Because 37 and 192 are coprime, each cell is used exactly once. No k solves 36k ≡
            // -11 (mod 192), so every piece shows a cell other than its own. For example, piece 0
            // shows cell 11.
            p.celda = static_cast<std::int16_t>((k * 37 + 11) % 192);
            p.borde = true;
            escena.Image1.push_back(p);
            // Shape2 gets one default entry per piece, keeping it the same length as Image1.
            escena.Shape2.push_back({});
        }
        tablero->dibuja(escena);
    }
};

Partida& partida()
{
    // Built once on first use, which happens inside a benchmark, after main has created the
    // QApplication.
    static Partida p;
    return p;
}

QImage lienzo(double dpr)
{
    // The image has dpr times as many pixels with the same logical size: dpr 2 gives 3200 × 2000.
    QImage img(QSize(qRound(1600 * dpr), qRound(1000 * dpr)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return img;
}

void RepintadoCompleto(benchmark::State& estado)
{
    const double dpr = static_cast<double>(estado.range(0));
    auto& p = partida();
    QImage img = lienzo(dpr);
    {
        QPainter pintor(&img);
        // This untimed first paint builds the pre-scaled copy, so the loop measures only repaints
        // that reuse it.
        p.superficie->pintaEn(pintor, p.superficie->rect());  // the pre-scaled copy, once
    }
    for (auto _ : estado) {
        QPainter pintor(&img);
        p.superficie->pintaEn(pintor, p.superficie->rect());
        pintor.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(RepintadoCompleto)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void RepintadoTrasIntercambio(benchmark::State& estado)
{
    auto& p = partida();
    QImage img = lienzo(1.0);
    {
        QPainter pintor(&img);
        p.superficie->pintaEn(pintor, p.superficie->rect());
    }
    int k = 0;
    for (auto _ : estado) {
        // Two pieces exchange their cells, the board draws the new scene,
        // then what changed is painted.
        auto& a = p.escena.Image1[static_cast<std::size_t>(k % 192)];
        // The second index never equals the first: 6k ≡ 142 (mod 192) has no solution. For k = 0
        // it swaps pieces 0 and 50.
        auto& b = p.escena.Image1[static_cast<std::size_t>((k * 7 + 50) % 192)];
        ++k;
        std::swap(a.celda, b.celda);
        p.tablero->dibuja(p.escena);
        // Only the region the new scene marked as changed is repainted, each rectangle clipped on
        // its own.
        const QRegion zona = p.superficie->escena()->pendiente();
        QPainter pintor(&img);
        for (const QRect& r : zona) {
            pintor.setClipRect(r);
            p.superficie->pintaEn(pintor, r);
        }
        pintor.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(RepintadoTrasIntercambio)->Unit(benchmark::kMicrosecond);

void PreescaladoPorDisposicion(benchmark::State& estado)
{
    // What a new layout costs once: one smooth scaling of the whole picture.
    auto& p = partida();
    QImage img = lienzo(1.0);
    for (auto _ : estado) {
        // Emptying the cache forces the whole-picture smooth scaling on every iteration.
        p.superficie->escena()->cache().vacia();
        QPainter pintor(&img);
        p.superficie->pintaEn(pintor, p.superficie->rect());
        pintor.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(PreescaladoPorDisposicion)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen unless told otherwise, so the benchmark runs without a display. It must be set
    // before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
