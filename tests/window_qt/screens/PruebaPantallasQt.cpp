// SPDX-License-Identifier: GPL-3.0-or-later
// On the screen this run was given: the About box shows every text whole, a
// solved board shows one seamless picture, and the sample window stays on
// the screen, small and large.
#include "about/Acerca_de.h"
#include "window/Teselario.h"
#include "qt/VentanaQt.h"
#include "qt/EtiquetaQt.h"
#include "qt/LienzoQt.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/SuperficieQt.h"
#include "qt/VentanaQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace tes {
namespace {

// Used in traces; for example, 1920 by 1080 at ratio 1 reads "1920x1080 ×1.000000", since
// std::to_string prints a double with six decimals.
std::string pantalla()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return std::to_string(s->geometry().width()) + "x" + std::to_string(s->geometry().height()) + " ×"
           + std::to_string(s->devicePixelRatio());
}

/// A picture whose every pixel is light: the board's dark ground shows up
/// wherever the pieces leave it uncovered.
QImage imagenClara()
{
    // Each channel is 150 plus something below 100, so it lies in 150..249. The gray of any pixel
    // is then at least 150, above the 120 the board test counts as dark.
    QImage img(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(150 + (x * 7 + y) % 100, 150 + (y * 5) % 100, 150 + (x + y * 3) % 100));
    return img;
}

/// The game loaded as at start-up, its main window shown.
class JuegoQt
{
public:
    // t is built from p and g, which are declared before it and so already exist. The window is
    // shown only when Form_Load succeeds, and processEvents lets the show take effect.
    explicit JuegoQt(const QImage& imagen)
        : t(p, g, FuenteDibujoQt::crea(imagen))
    {
        cargado = t.Form_Load();
        if (cargado)
            t.ventana().muestra();
        QCoreApplication::processEvents();
    }
    ~JuegoQt()
    {
        // The error_code overload keeps a missing file from throwing in the destructor.
        std::error_code ignorado;
        std::filesystem::remove(t.rutaImagenTemporal(), ignorado);
    }

    PlataformaQt p;
    Generador g;
    Teselario t;
    bool cargado = false;
};

TEST(AcercaDeQt, CadaTextoCabeEnteroEnSuEtiqueta)
{
    SCOPED_TRACE(pantalla());
    PlataformaQt p;
    Acerca_de acerca(p);
    // Labels 1 to 7: each must be non-empty and unwrapped, and must fit. right() is inclusive,
    // hence the +1 on the bounding box before it is compared with the width.
    for (int n = 1; n <= 7; ++n) {
        QLabel* l = dynamic_cast<EtiquetaQt&>(acerca.etiqueta(n)).label();
        ASSERT_NE(l, nullptr);
        const QString texto = l->text();
        SCOPED_TRACE("Label" + std::to_string(n) + " \"" + texto.toStdString() + "\"");
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_FALSE(l->wordWrap());
        const QFontMetrics medidas(l->font(), l);
        EXPECT_LE(medidas.horizontalAdvance(texto), l->width());
        EXPECT_LE(medidas.boundingRect(texto).right() + 1, l->width());
        EXPECT_LE(medidas.height(), l->height());
    }
}

TEST(TableroQt, ResueltoNoDejaVerElFondoEnNingunNivel)
{
    SCOPED_TRACE(pantalla());
    JuegoQt juego(imagenClara());
    ASSERT_TRUE(juego.cargado);
    Teselario& t = juego.t;
    SuperficieQt* tablero = dynamic_cast<LienzoQt&>(*t.form().Picture1).superficie();
    ASSERT_NE(tablero, nullptr);
    const Twips tpp = juego.p.twipsPorPixel();
    // Six cases: two orientations times levels 0, 1 and 2.
    for (Orientacion orientacion : {Orientacion::Horizontal, Orientacion::Vertical})
        for (std::int16_t nivel : {0, 1, 2}) {
            SCOPED_TRACE(std::string(orientacion == Orientacion::Horizontal ? "horizontal" : "vertical") + " nivel "
                         + std::to_string(nivel));
            // The orientation is set before N_piezas_Click, so the new game is laid out with it.
            t.estado().Orientacion = orientacion;
            t.N_piezas_Click(nivel);
            const Tablero& b = t.tablero();
            // iota fills 0..n-1, so slot k holds piece k; the board is replaced by this solved one
            // and drawn again.
            std::vector<std::int16_t> resuelto(b.Numero_piezas());
            std::iota(resuelto.begin(), resuelto.end(), std::int16_t{0});
            t.tablero() = Tablero(b.Nivel(), b.Orientacion(), resuelto);
            t.Grafica_colocacion();
            ASSERT_EQ(b.Colocadas(), b.Ultima_pieza() + 1);

            // The board as the screen shows it, at the screen's ratio.
            const double dpr = tablero->devicePixelRatioF();
            // The image is sized in device pixels with its ratio set, so painting in logical
            // coordinates fills it; for example, 400×300 at ratio 2 becomes 800×600.
            QImage foto(tablero->size() * dpr, QImage::Format_RGB32);
            foto.setDevicePixelRatio(dpr);
            {
                QPainter pintor(&foto);
                tablero->pintaEn(pintor, tablero->rect());
            }
            // The device pixels the home pieces cover, within the board.
            QRect piezas;
            // The pieces' union in logical pixels: each rectangle is in twips divided by twips per
            // pixel. It is then scaled to device pixels and clipped to the image.
            for (const PiezaEscena& pieza : t.escena().Image1)
                piezas |= QRect(static_cast<int>(pieza.sitio.izquierda / tpp), static_cast<int>(pieza.sitio.arriba / tpp),
                                static_cast<int>(pieza.tamano.ancho / tpp), static_cast<int>(pieza.tamano.alto / tpp));
            const QRect zona = QRect(piezas.topLeft() * dpr, piezas.size() * dpr) & QRect(QPoint(0, 0), foto.size());
            ASSERT_FALSE(zona.isEmpty());
            int oscuros = 0;
            QPoint primero;
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                for (int x = zona.left(); x <= zona.right(); ++x)
                    if (qGray(foto.pixel(x, y)) < 120 && oscuros++ == 0)
                        primero = QPoint(x, y);
            EXPECT_EQ(oscuros, 0) << "se ve el fondo del tablero, el primero en (" << primero.x() << ", "
                                  << primero.y() << ") píxeles del dispositivo";
        }
}

TEST(MuestraQt, PequenaYGrandeQuedanEnterasEnLaPantalla)
{
    SCOPED_TRACE(pantalla());
    JuegoQt juego(imagenClara());
    ASSERT_TRUE(juego.cargado);
    Teselario& t = juego.t;
    QWidget* muestra = dynamic_cast<VentanaQt&>(t.Muestra().ventana()).widget();
    const QRect pantallaEntera = QGuiApplication::primaryScreen()->geometry();
    // Small at start-up, then large, then small again.
    for (bool grande : {false, true, false}) {
        SCOPED_TRACE(grande ? "grande" : "pequeña");
        if (grande)
            t.Grande_Click();
        else
            t.pequeña_Click();
        QTest::qWait(20);
        ASSERT_TRUE(muestra->isVisible());
        // frameGeometry includes the window frame, so the decorations must be on the screen too.
        const QRect fuera = muestra->frameGeometry();
        EXPECT_TRUE(pantallaEntera.contains(fuera))
            << "(" << fuera.x() << ", " << fuera.y() << ") " << fuera.width() << " × " << fuera.height() << " en "
            << pantallaEntera.width() << " × " << pantallaEntera.height();
    }
}

} // namespace
} // namespace tes
