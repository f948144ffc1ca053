// SPDX-License-Identifier: GPL-3.0-or-later
// Items painted by a surface: z-order, clicks, shapes, repaint areas and the
// crispness of a board at device pixel ratios of 2 and fractional ones.
#include "Ayudas.h"
#include "qt/CacheEscalado.h"

#include "qt/FuenteDibujoQt.h"
#include "qt/FormaQt.h"
#include "qt/ImagenQt.h"

#include "picture/PictureClip.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tes;
using namespace tes::prueba;

namespace {

/// A 16 × 12 board on surface `board`: piece k shows cell k of `fuente`,
/// stretched to ancho × alto pixels at column and row pitches pasoX, pasoY.
std::vector<std::unique_ptr<Imagen>> tablero192(SuperficieQt& board, PictureClip& clip, const QImage& fuente,
                                                 int pasoX, int pasoY, int ancho, int alto)
{
    clip.Picture(FuenteDibujoQt::crea(fuente));
    clip.Cols(16);
    clip.Rows(12);
    std::vector<std::unique_ptr<Imagen>> piezas;
    for (int k = 0; k < 192; ++k) {
        std::unique_ptr<Imagen> i = std::make_unique<ImagenQt>(board.escena(), AjusteImagen::Estirada);
        i->izquierda(px(k % 16 * pasoX));
        i->arriba(px(k / 16 * pasoY));
        i->ancho(px(ancho));
        i->alto(px(alto));
        i->picture(clip.GraphicCell(k));
        piezas.push_back(std::move(i));
    }
    return piezas;
}

struct Tablero : testing::Test
{
    PlataformaQt p;
    std::unique_ptr<Ventana> v;

    void SetUp() override
    {
        DisenoVentana d;
        d.anchoInterior = px(400);
        d.altoInterior = px(300);
        d.fondo = {0, 0, 0};
        v = p.creaVentana(d);
        v->muestra();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dynamic_cast<VentanaQt&>(*v).widget()));
    }

    std::unique_ptr<Imagen> imagen(int x, int y, int lado, QColor c)
    {
        auto i = v->creaImagen(AjusteImagen::Estirada);
        i->izquierda(px(x));
        i->arriba(px(y));
        i->ancho(px(lado));
        i->alto(px(lado));
        i->picture(liso(c));
        return i;
    }

    QRgb pixel(int x, int y) { return pintaSuperficie(superficieDe(*v), 1.0).pixel(x, y) & 0xFFFFFF; }

    /// A surface of its own in the window's area, ancho × alto pixels, on
    /// black: a board's items and cache.
    std::unique_ptr<SuperficieQt> superficie(int ancho, int alto)
    {
        auto s = std::make_unique<SuperficieQt>(std::make_shared<EscenaQt>(px(1)), QColor(0, 0, 0), &superficieDe(*v));
        s->resize(ancho, alto);
        s->show();
        return s;
    }
};

} // namespace

TEST_F(Tablero, ElOrdenZEsElDeCreacion)
{
    auto rojo = imagen(10, 10, 50, Qt::red);
    auto verde = imagen(30, 30, 50, Qt::green);
    auto azul = imagen(50, 50, 50, Qt::blue);
    EXPECT_EQ(pixel(55, 55), qRgb(0, 0, 255) & 0xFFFFFF);  // created last, on top
    EXPECT_EQ(pixel(35, 35), qRgb(0, 255, 0) & 0xFFFFFF);

    azul->visible(false);
    EXPECT_EQ(pixel(55, 55), qRgb(0, 255, 0) & 0xFFFFFF);
    verde.reset();
    EXPECT_EQ(pixel(55, 55), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixel(75, 75), 0u);

    // The widget itself paints the same thing.
    const QImage grabado = superficieDe(*v).grab().toImage();
    EXPECT_EQ(grabado.pixel(55, 55) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(Tablero, UnClicNecesitaPulsarYSoltarSobreLaImagen)
{
    int clics = 0;
    auto i = imagen(10, 10, 50, Qt::gray);
    i->alClic([&] { ++clics; });
    QWidget* w = &superficieDe(*v);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(clics, 1);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(clics, 1);
}

TEST_F(Tablero, LasFormasSeCombinanConOLoQueHayDebajo)
{
    auto fondo = imagen(0, 0, 200, QColor(0x10, 0x20, 0x40));
    struct Caso
    {
        bool circulo;
        bool mezclaOr;
        QRgb borde, relleno;
    };
    const std::vector<Caso> casos = {
        {false, true, qRgb(0x10 | 255, 0x20 | 255, 0x40 | 128), qRgb(0x10 | 255, 0x20, 0x40)},
        {false, false, qRgb(255, 255, 128), qRgb(255, 0, 0)},
        {true, true, qRgb(0x10 | 255, 0x20 | 255, 0x40 | 128), qRgb(0x10 | 255, 0x20, 0x40)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.circulo * 2 + c.mezclaOr);
        EstiloForma e;
        e.circulo = c.circulo;
        e.relleno = {255, 0, 0};
        e.borde = {255, 255, 128};
        e.grosorBordePixeles = 3;
        e.mezclaOr = c.mezclaOr;
        FormaQt forma(superficieDe(*v).escena(), e);
        forma.rectPixeles(QRect(20, 20, 100, 100));
        EXPECT_EQ(pixel(70, 70), c.relleno & 0xFFFFFF);    // centre: the fill
        EXPECT_EQ(pixel(70, 21), c.borde & 0xFFFFFF);      // top edge: the border
        EXPECT_EQ(pixel(70, 24), c.relleno & 0xFFFFFF);    // just inside a 3-pixel border
        EXPECT_EQ(pixel(150, 150), qRgb(0x10, 0x20, 0x40) & 0xFFFFFF);  // outside
        if (c.circulo) {
            EXPECT_EQ(pixel(22, 22), qRgb(0x10, 0x20, 0x40) & 0xFFFFFF);  // corner outside the circle
        }
    }
}

TEST_F(Tablero, UnCambioSoloRepintaLoAfectado)
{
    auto board = superficie(400, 300);
    PictureClip clip;
    const auto piezas = tablero192(*board, clip, imagenRuidosa(320, 240, 7), 25, 25, 24, 24);
    SuperficieQt& s = *board;
    pintaSuperficie(s, 1.0);
    ASSERT_TRUE(s.escena()->pendiente().isEmpty());

    const Dibujo a = piezas[5]->picture();
    piezas[5]->picture(piezas[100]->picture());
    piezas[100]->picture(a);
    const QRegion esperada = QRegion(QRect(5 * 25, 0, 24, 24)) + QRect(100 % 16 * 25, 100 / 16 * 25, 24, 24);
    EXPECT_EQ(s.escena()->pendiente(), esperada);

    piezas[7]->picture(piezas[7]->picture());  // the same picture: nothing to do
    static_cast<ImagenQt&>(*piezas[7]).borde(true);
    EXPECT_EQ(s.escena()->pendiente(), esperada + QRect(7 * 25, 0, 24, 24));
}

// A new board's first paint wants two copies of its picture: pieces at home
// fill their slot, framed ones are drawn smaller. Both are made before the
// paint, side by side, and the pieces show exactly what a smooth scaling of
// the whole picture at each size gives.
TEST_F(Tablero, LasDosCopiasDeUnTableroNuevoSeHacenAntesDePintar)
{
    auto board = superficie(480, 360);
    PictureClip clip;
    const QImage fuente = imagenRuidosa(320, 240, 11);
    const auto piezas = tablero192(*board, clip, fuente, 30, 30, 26, 26);
    piezas[17]->ancho(px(30));  // at home
    piezas[17]->alto(px(30));
    SuperficieQt& s = *board;
    const QImage pintado = pintaSuperficie(s, 1.0);
    EXPECT_EQ(s.escena()->cache().escalados(), 2u);
    pintaSuperficie(s, 1.0);
    EXPECT_EQ(s.escena()->cache().escalados(), 2u);  // nothing made again

    struct Caso
    {
        int pieza, lado;
    };
    for (const Caso c : {Caso{0, 26}, Caso{17, 30}, Caso{191, 26}}) {
        SCOPED_TRACE(c.pieza);
        const QImage copia = fuente.scaled(16 * c.lado, 12 * c.lado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage celda = copia.copy(c.pieza % 16 * c.lado, c.pieza / 16 * c.lado, c.lado, c.lado);
        const QImage visto = pintado.copy(c.pieza % 16 * 30, c.pieza / 16 * 30, c.lado, c.lado);
        EXPECT_EQ(diferenciaMedia(visto.convertToFormat(celda.format()), celda), 0.0);
    }

    // Asked of a cache of its own: two sizes are made at once, before any
    // paint; one size alone is left to the paint, as before.
    CacheEscalado cache;
    const Dibujo celda = clip.GraphicCell(0);
    cache.prepara({{celda, QSize(26, 26)}});
    EXPECT_EQ(cache.escalados(), 0u);
    cache.prepara({{celda, QSize(26, 26)}, {clip.GraphicCell(1), QSize(26, 26)}, {celda, QSize(30, 30)}});
    EXPECT_EQ(cache.escalados(), 2u);
    ASSERT_TRUE(cache.busca(celda, QSize(30, 30)));
    ASSERT_TRUE(cache.busca(clip.GraphicCell(5), QSize(26, 26)));
    EXPECT_EQ(cache.escalados(), 2u);
}

// A board shown anew starts its copies once the event that laid it out is
// over, before its paint: the paint then takes them and makes none, and
// the pieces look as when the paint made them itself. A hidden board
// starts none.
TEST_F(Tablero, UnTableroMostradoEmpiezaSusCopiasAntesDeSuPintado)
{
    for (const bool mostrado : {true, false}) {
        SCOPED_TRACE(mostrado ? "mostrado" : "oculto");
        auto board = superficie(480, 360);
        PictureClip clip;
        const QImage fuente = imagenRuidosa(320, 240, 13);
        if (!mostrado)
            board->hide();
        const auto piezas = tablero192(*board, clip, fuente, 30, 30, 26, 26);
        piezas[17]->ancho(px(30));  // at home: a second size
        piezas[17]->alto(px(30));
        CacheEscalado& cache = board->escena()->cache();
        EXPECT_EQ(cache.encargos() + cache.escalados(), 0u);  // not while the event lays the board out
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!mostrado) {
            EXPECT_EQ(cache.encargos(), 0u);
            continue;
        }
        EXPECT_EQ(cache.encargos() + cache.escalados(), 2u);
        const QImage pintado = pintaSuperficie(*board, 1.0);
        EXPECT_EQ(cache.encargos(), 0u);
        EXPECT_EQ(cache.escalados(), 2u);  // the paint made none of its own
        const QImage copia = fuente.scaled(16 * 30, 12 * 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage visto = pintado.copy(17 % 16 * 30, 17 / 16 * 30, 30, 30);
        EXPECT_EQ(diferenciaMedia(visto.convertToFormat(copia.format()), copia.copy(17 % 16 * 30, 17 / 16 * 30, 30, 30)),
                  0.0);
    }
}

// Copies on their way are not started twice, and a cache let go while they
// are made waits for them.
TEST_F(Tablero, UnaCopiaEnCaminoNoSeEmpiezaDosVeces)
{
    PictureClip clip;
    clip.Picture(FuenteDibujoQt::crea(imagenRuidosa(320, 240, 17)));
    clip.Rows(12);
    clip.Cols(16);
    const Dibujo celda = clip.GraphicCell(0);
    {
        CacheEscalado cache;
        cache.anticipa({{celda, QSize(26, 26)}, {clip.GraphicCell(3), QSize(26, 26)}, {celda, QSize(30, 30)}});
        EXPECT_EQ(cache.encargos(), 2u);
        cache.anticipa({{clip.GraphicCell(9), QSize(30, 30)}});
        EXPECT_EQ(cache.encargos(), 2u);
        ASSERT_TRUE(cache.busca(celda, QSize(26, 26)));
        EXPECT_EQ(cache.encargos(), 0u);
        EXPECT_EQ(cache.escalados(), 2u);
        cache.anticipa({{celda, QSize(26, 26)}, {celda, QSize(30, 30)}});
        EXPECT_EQ(cache.encargos(), 0u);  // made already
    }
    CacheEscalado soltada;
    soltada.anticipa({{celda, QSize(18, 18)}});  // a cell is 20 × 20
    EXPECT_EQ(soltada.encargos(), 1u);
}

namespace {

struct CasoNitidez
{
    int anchoFuente, altoFuente;  // picture cut 16 x 12
    int anchoPieza, altoPieza;    // piece, logical pixels
    double tolerancia;            // mean difference allowed against a per-cell reference
    bool exacto;                  // cells map 1:1 to device pixels
};

class Nitidez : public Tablero, public testing::WithParamInterface<CasoNitidez>
{
};

class NitidezFraccionaria : public Tablero, public testing::WithParamInterface<double>
{
};

} // namespace

// The sample window shows the board's picture small: it may start from the
// board's pre-scaled copy instead of the whole picture, and must look the
// same as a smooth scaling of the whole picture.
TEST_F(Tablero, UnaCopiaPequenaSeVeComoEscaladaDesdeLaImagenEntera)
{
    const Dibujo d = FuenteDibujoQt::crea(imagenSuave(1600, 1200));
    const auto crea = [&](int ancho, int alto) {
        auto c = superficie(ancho, alto);
        auto i = std::make_unique<ImagenQt>(c->escena(), AjusteImagen::Estirada);
        i->rectPixeles(QRect(0, 0, ancho, alto));
        i->picture(d);
        return std::make_pair(std::move(c), std::move(i));
    };
    auto [grande, imagenGrande] = crea(400, 300);
    auto [pequeno, imagenPequena] = crea(96, 72);
    pintaSuperficie(*grande, 1.0);
    const QImage pintado = pintaSuperficie(*pequeno, 1.0).copy(0, 0, 96, 72);
    const QImage directa =
        FuenteDibujoQt::de(d)->imagen().scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(diferenciaMedia(pintado, directa), 1.0);
}

TEST_P(Nitidez, UnTableroDe192PiezasADosPixelesPorPunto)
{
    const auto c = GetParam();
    const double dpr = 2.0;
    auto board = superficie(16 * c.anchoPieza, 12 * c.altoPieza);
    // Noise shows any resampling of a 1:1 board; a smooth photo-like picture
    // tolerates the sub-pixel placement of a shared scale.
    const QImage fuente = c.exacto ? imagenRuidosa(c.anchoFuente, c.altoFuente, 42)
                                   : imagenSuave(c.anchoFuente, c.altoFuente);
    PictureClip clip;
    const auto piezas = tablero192(*board, clip, fuente, c.anchoPieza, c.altoPieza, c.anchoPieza, c.altoPieza);
    SuperficieQt& s = *board;
    const QImage pintado = pintaSuperficie(s, dpr);
    // One pre-scaled copy of the picture serves all 192 pieces.
    EXPECT_EQ(s.escena()->cache().escalados(), 1u);
    pintaSuperficie(s, dpr);
    EXPECT_EQ(s.escena()->cache().escalados(), 1u);

    const QSize dispositivo(qRound(c.anchoPieza * dpr), qRound(c.altoPieza * dpr));
    double peor = 0;
    for (int k = 0; k < 192; k += 7) {
        const auto r = rectCelda(c.anchoFuente, c.altoFuente, 16, 12, k);
        const QImage referencia = fuente.copy(r.x, r.y, r.ancho, r.alto)
                                      .scaled(dispositivo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage pieza = pintado.copy(QRect(QPoint(k % 16 * dispositivo.width(), k / 16 * dispositivo.height()),
                                                dispositivo));
        peor = std::max(peor, diferenciaMedia(pieza, referencia));
    }
    EXPECT_LE(peor, c.tolerancia);
    if (!c.exacto)
        return;

    // Drawn at one pixel per point and enlarged, as a layer ignoring the
    // pixel ratio would, the board is visibly blurred against the same
    // reference: the test would notice.
    const QImage borroso = pintaSuperficie(s, 1.0).scaled(pintado.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
    const auto r0 = rectCelda(c.anchoFuente, c.altoFuente, 16, 12, 0);
    const QImage ref0 = fuente.copy(r0.x, r0.y, r0.ancho, r0.alto)
                            .scaled(dispositivo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(diferenciaMedia(borroso.copy(QRect(QPoint(0, 0), dispositivo)), ref0), 10.0);
}

INSTANTIATE_TEST_SUITE_P(Tamanos, Nitidez,
                         testing::Values(CasoNitidez{1600, 960, 50, 40, 0.0, true},
                                         CasoNitidez{1000, 700, 97, 60, 6.0, false},
                                         CasoNitidez{4000, 2600, 97, 80, 6.0, false},
                                         CasoNitidez{1900, 1300, 40, 41, 6.0, false}));

// At the fractional ratios of a scaled desktop every piece is drawn at
// device pixels too, from one copy of the picture scaled to them: a board of
// a noisy picture keeps more detail than the same board drawn at one pixel
// per point and enlarged, as a drawing ignoring the ratio would show it.
// Detail is the mean difference between neighbouring device pixels inside
// the pieces.
TEST_P(NitidezFraccionaria, CadaPiezaSeDibujaEnPixelesDelDispositivo)
{
    const double dpr = GetParam();
    constexpr int ancho = 37;
    constexpr int alto = 29;
    auto board = superficie(16 * ancho, 12 * alto);
    PictureClip clip;
    const auto piezas = tablero192(*board, clip, imagenRuidosa(1600, 1200, 11), ancho, alto, ancho, alto);
    const QImage pintado = pintaSuperficie(*board, dpr).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(board->escena()->cache().escalados(), 1u);
    const QImage ampliado = pintaSuperficie(*board, 1.0)
                                .scaled(pintado.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const auto borde = [dpr](int v) { return static_cast<int>(std::lround(v * dpr)); };
    const auto detalle = [&](const QImage& img) {
        double suma = 0;
        long n = 0;
        for (int k = 0; k < 192; ++k) {
            const int x0 = borde(k % 16 * ancho) + 1, x1 = borde((k % 16 + 1) * ancho) - 2;
            const int y0 = borde(k / 16 * alto) + 1, y1 = borde((k / 16 + 1) * alto) - 2;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    suma += std::abs(qGray(img.pixel(x + 1, y)) - qGray(img.pixel(x, y)));
                    ++n;
                }
        }
        return suma / n;
    };
    // Measured: 2.4 to 3.9 times as much detail from 1.25 to 1.75.
    EXPECT_GT(detalle(pintado), 1.5 * detalle(ampliado));
}

INSTANTIATE_TEST_SUITE_P(Proporciones, NitidezFraccionaria, testing::Values(1.25, 1.5, 1.75));
