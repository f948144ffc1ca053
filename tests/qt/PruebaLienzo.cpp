// SPDX-License-Identifier: GPL-3.0-or-later
// The board canvas on Qt: how the scene's parts stack, what a new scene
// repaints, and pieces at home at every device pixel ratio.
#include "Ayudas.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/LienzoQt.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tes;
using namespace tes::prueba;

namespace {

EstiloForma linea(Color c, int grosor, bool mezclaOr)
{
    EstiloForma e;
    e.rellenoOpaco = false;
    e.borde = c;
    e.grosorBordePixeles = grosor;
    e.mezclaOr = mezclaOr;
    return e;
}

struct Lienzos : testing::Test
{
    PlataformaQt p;
    std::unique_ptr<Ventana> v;
    std::unique_ptr<Lienzo> lienzo;

    void SetUp() override
    {
        DisenoVentana d;
        d.anchoInterior = px(500);
        d.altoInterior = px(400);
        v = p.creaVentana(d);
        DisenoLienzo diseno;
        diseno.fondo = {40, 40, 40};
        diseno.Shape1 = linea({255, 0, 0}, 3, true);
        diseno.Shape2 = linea({0, 0, 255}, 3, true);
        diseno.Marco_teclado = {linea({0, 0, 0}, 2, false), linea({255, 255, 255}, 2, false)};
        diseno.caras = {liso(Qt::yellow), liso(Qt::green), liso(Qt::cyan), liso(Qt::magenta)};
        lienzo = v->creaLienzo(diseno);
        lienzo->ancho(px(480));
        lienzo->alto(px(360));
        v->muestra();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dynamic_cast<VentanaQt&>(*v).widget()));
    }

    SuperficieQt& superficie() { return *dynamic_cast<LienzoQt&>(*lienzo).superficie(); }
    QRgb pixel(int x, int y) { return pintaSuperficie(superficie(), 1.0).pixel(x, y) & 0xFFFFFF; }

    /// A 16 x 12 board of `lado`-pixel slots, every piece at home.
    Escena resuelto(int lado)
    {
        Escena e;
        for (std::int16_t k = 0; k < 192; ++k) {
            e.Image1.push_back({{px(k % 16 * lado), px(k / 16 * lado)}, {px(lado), px(lado)}, k, false});
            e.Shape2.push_back({});
        }
        return e;
    }
};

} // namespace

// Back to front: pieces, markers, the held-piece frame, the keyboard's
// frame, the flashes.
TEST_F(Lienzos, LasPartesSeApilanEnSuOrden)
{
    lienzo->imagen(liso(QColor(0, 128, 0), 64), 2, 2);
    const FormaEscena encima{true, {px(0), px(0)}, {px(40), px(40)}};
    Escena e;
    e.Image1 = {{{px(0), px(0)}, {px(40), px(40)}, 0, true}};
    e.Shape2 = {encima};
    lienzo->dibuja(e);
    EXPECT_EQ(pixel(20, 20), qRgb(0, 128, 0) & 0xFFFFFF);  // a marker has no fill here
    EXPECT_EQ(pixel(1, 20), qRgb(0, 128, 255) & 0xFFFFFF);  // the marker ORed over the piece

    e.Shape1 = encima;
    lienzo->dibuja(e);
    EXPECT_EQ(pixel(1, 20), qRgb(255, 128, 255) & 0xFFFFFF);  // and the held-piece frame over both

    e.Marco_teclado = {encima, FormaEscena{true, {px(2), px(2)}, {px(36), px(36)}}};
    lienzo->dibuja(e);
    EXPECT_EQ(pixel(1, 20), 0u);  // the keyboard's dark line over all of them
    EXPECT_EQ(pixel(3, 20), qRgb(255, 255, 255) & 0xFFFFFF);

    e.Image2[1] = {true, {px(0), px(0)}, {px(40), px(40)}, 2};
    lienzo->dibuja(e);
    EXPECT_EQ(pixel(1, 20), qRgb(0, 255, 255) & 0xFFFFFF);  // the flash's face over everything
    EXPECT_EQ(pixel(20, 20), qRgb(0, 255, 255) & 0xFFFFFF);
}

// Two slots exchange their cells: only those two pieces are painted again;
// a scene that changes nothing paints nothing.
TEST_F(Lienzos, UnCambioSoloRepintaLasDosPiezas)
{
    lienzo->imagen(FuenteDibujoQt::crea(imagenRuidosa(320, 240, 7)), 16, 12);
    Escena e = resuelto(25);
    for (auto& pieza : e.Image1) {
        pieza.tamano = {px(24), px(24)};
        pieza.borde = true;
    }
    lienzo->dibuja(e);
    pintaSuperficie(superficie(), 1.0);
    ASSERT_TRUE(superficie().escena()->pendiente().isEmpty());

    lienzo->dibuja(e);
    EXPECT_TRUE(superficie().escena()->pendiente().isEmpty());

    std::swap(e.Image1[5].celda, e.Image1[100].celda);
    lienzo->dibuja(e);
    const QRegion esperada = QRegion(QRect(5 * 25, 0, 24, 24)) + QRect(100 % 16 * 25, 100 / 16 * 25, 24, 24);
    EXPECT_EQ(superficie().escena()->pendiente(), esperada);
}

// Pieces at home join into one picture: no pixel of the board's background
// shows between them, on a solved board and beside misplaced pieces, at one
// device pixel per point, at the fractional ratios of a scaled desktop and at
// two; one pre-scaled copy per ratio serves all 192 pieces.
TEST_F(Lienzos, LasPiezasEnCasaNoDejanVerElFondo)
{
    QImage blanca(1000, 700, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    lienzo->imagen(FuenteDibujoQt::crea(blanca), 16, 12);
    constexpr int lado = 29;
    lienzo->ancho(px(16 * lado));
    lienzo->alto(px(12 * lado));
    const std::vector<double> proporciones{1.0, 1.25, 1.5, 1.75, 2.0};
    // Slots whose cells are exchanged: misplaced pieces are a pixel smaller
    // than their slot and leave a line of background round them.
    const std::vector<std::int16_t> fuera{3, 40, 41, 191};
    for (bool resuelto : {true, false}) {
        Escena e = this->resuelto(lado);
        if (!resuelto)
            for (std::size_t i = 0; i < fuera.size(); i += 2) {
                std::swap(e.Image1[fuera[i]].celda, e.Image1[fuera[i + 1]].celda);
                for (std::int16_t k : {fuera[i], fuera[i + 1]})
                    e.Image1[k].tamano = {px(lado - 1), px(lado - 1)};
            }
        lienzo->dibuja(e);
        for (double dpr : proporciones) {
            SCOPED_TRACE(std::string(resuelto ? "resuelto" : "sin resolver") + " a " + std::to_string(dpr));
            const QImage pintado = pintaSuperficie(superficie(), dpr);
            const QRectF tablero(0, 0, 16 * lado * dpr, 12 * lado * dpr);
            int fondo = 0;
            QPoint primero;
            for (int y = 0; y < pintado.height(); ++y)
                for (int x = 0; x < pintado.width(); ++x) {
                    const QRectF pixel(x, y, 1, 1);
                    if (!tablero.contains(pixel.center()))
                        continue;
                    // The slots of misplaced pieces, and any device pixel
                    // they touch, may show the background.
                    const bool junto = !resuelto && std::any_of(fuera.begin(), fuera.end(), [&](std::int16_t k) {
                        return QRectF(k % 16 * lado * dpr, k / 16 * lado * dpr, lado * dpr, lado * dpr)
                            .intersects(pixel);
                    });
                    if (!junto && qGray(pintado.pixel(x, y)) < 200 && fondo++ == 0)  // the board's dark grey
                        primero = QPoint(x, y);
                }
            EXPECT_EQ(fondo, 0) << "el primero en (" << primero.x() << ", " << primero.y() << ")";
        }
        if (resuelto) {
            EXPECT_EQ(superficie().escena()->cache().escalados(), proporciones.size());
        }
    }
}
