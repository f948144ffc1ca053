// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded pictures: every one loads by its resource path at its size,
// the faces are palette pictures with a transparent background, and the
// built-in puzzle picture has detail and variety in every 64 x 64 cell of
// the finest grid, so that each piece can be told apart.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Reads from the Qt resource system under the ":/teselario/" prefix; a missing resource yields a
// null QImage, not an error.
QImage carga(const char* nombre) { return QImage(QString(":/teselario/") + nombre); }

// Each listed resource must load and have exactly the listed width and height.
TEST(Arte, CadaRecursoCargaConSuTamano)
{
    struct Caso {
        const char* nombre;
        int ancho, alto;
    };
    const Caso casos[] = {
        {"presentacion.jpg", 1024, 768}, {"icono.png", 256, 256},
        {"icons/teselario-16.png", 16, 16}, {"icons/teselario-24.png", 24, 24},
        {"icons/teselario-32.png", 32, 32}, {"icons/teselario-48.png", 48, 48},
        {"icons/teselario-64.png", 64, 64}, {"icons/teselario-128.png", 128, 128},
        {"icons/teselario-256.png", 256, 256}, {"icono_muestra.png", 64, 64},
        {"icono_acerca.png", 64, 64}, {"cara0.png", 32, 32},
        {"cara1.png", 32, 32}, {"cara2.png", 32, 32},
        {"cara3.png", 32, 32}, {"acerca_icono.png", 32, 32},
        {"acerca_marca.bmp", 80, 59},
    };
    for (const auto& caso : casos) {
        // Tags every failure inside this iteration with the resource name.
        SCOPED_TRACE(caso.nombre);
        const QImage imagen = carga(caso.nombre);
        // ASSERT returns from the whole test, so the first missing resource stops the checks on
        // the rest of the list.
        ASSERT_FALSE(imagen.isNull());
        EXPECT_EQ(imagen.width(), caso.ancho);
        EXPECT_EQ(imagen.height(), caso.alto);
    }
}

// For each icon, all four corner pixels must be fully transparent, and more than a quarter of all
// pixels fully opaque: a 16 x 16 icon needs over 64.
TEST(Arte, LosIconosTienenFondoTransparenteYFiguraOpaca)
{
    const char* iconos[] = {"icono.png", "icons/teselario-16.png", "icons/teselario-24.png",
                            "icons/teselario-32.png", "icons/teselario-48.png", "icons/teselario-64.png",
                            "icons/teselario-128.png", "icons/teselario-256.png", "icono_muestra.png",
                            "icono_acerca.png", "acerca_icono.png"};
    for (const char* nombre : iconos) {
        SCOPED_TRACE(nombre);
        // Converted to ARGB32 so that qAlpha reads a real alpha value whatever format the file was
        // stored in.
        const QImage imagen = carga(nombre).convertToFormat(QImage::Format_ARGB32);
        // w and h are the last column and row indices: 15 for a 16-pixel icon.
        const int w = imagen.width() - 1, h = imagen.height() - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) EXPECT_EQ(qAlpha(imagen.pixel(x, y)), 0);
        int opacos = 0;
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x) opacos += qAlpha(imagen.pixel(x, y)) == 255;
        EXPECT_GT(opacos, imagen.width() * imagen.height() / 4);
    }
    // The About box emblem is drawn on an opaque background.
    EXPECT_FALSE(carga("acerca_marca.bmp").hasAlphaChannel());
}

// The classic 16 colours.
const std::set<QRgb>& paleta16()
{
    // Static, so the set is built once, on the first call.
    static const std::set<QRgb> colores = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return colores;
}

// Each face: transparent corners and points outside the circle, every visible pixel fully opaque
// and one of the 16 colours, more than 400 of its 1024 pixels yellow, a black outline, and all
// four faces different.
TEST(Arte, LasCarasSonRedondasAmarillasYDeDieciseisColores)
{
    std::vector<QImage> caras;
    for (const char* nombre : {"cara0.png", "cara1.png", "cara2.png", "cara3.png"}) {
        SCOPED_TRACE(nombre);
        const QImage cara = carga(nombre).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(cara.size(), QSize(32, 32));
        // (2,2) and (29,29) lie on the diagonals just inside the corners, outside a round face.
        for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {2, 2}, {29, 29}})
            EXPECT_EQ(qAlpha(cara.pixel(x, y)), 0) << x << "," << y;
        int amarillos = 0, rojos = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = cara.pixel(x, y);
                if (qAlpha(p) == 0) continue;
                ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
                // The OR sets the alpha byte to 0xFF, which is what qRgb gives the palette
                // entries.
                ASSERT_TRUE(paleta16().count(p | 0xFF000000u)) << x << "," << y << " " << std::hex << p;
                amarillos += p == qRgb(255, 255, 0);
                rojos += p == qRgb(255, 0, 0);
            }
        }
        EXPECT_GT(amarillos, 400);
        // The outline: going right from the centre, the last opaque pixel is black.
        int borde = 16;
        while (borde < 31 && qAlpha(cara.pixel(borde + 1, 16)) != 0) ++borde;
        EXPECT_EQ(cara.pixel(borde, 16), qRgb(0, 0, 0));
        // Only the open smiles show a red mouth.
        const bool bocaAbierta = caras.size() >= 2;
        EXPECT_EQ(rojos > 10, bocaAbierta);
        caras.push_back(cara);
    }
    // Every pair of faces is compared, so no two files may hold the same picture.
    for (std::size_t i = 0; i < caras.size(); ++i)
        for (std::size_t j = i + 1; j < caras.size(); ++j) EXPECT_NE(caras[i], caras[j]) << i << " " << j;
}

// Colour statistics of one square cell of a picture.
struct Celda {
    double media[3] = {0, 0, 0};
    double desviacion = 0;              // over the three channels
    // Entry ((by * 8 + bx) * 3 + k) holds channel k of block (bx, by): 8 x 8 blocks times 3
    // channels gives 192 values.
    std::array<double, 8 * 8 * 3> miniatura{};  // 8 x 8 averages of the cell
};

// Cuts the picture into whole lado x lado cells, row by row; a partial cell at the right or bottom
// edge is skipped. lado must be a multiple of 8 for the 8 x 8 thumbnail to cover the cell.
std::vector<Celda> celdas(const QImage& imagen, int lado)
{
    std::vector<Celda> resultado;
    for (int cy = 0; cy + lado <= imagen.height(); cy += lado) {
        for (int cx = 0; cx + lado <= imagen.width(); cx += lado) {
            Celda c;
            double suma2[3] = {0, 0, 0};
            const int paso = lado / 8;
            for (int y = 0; y < lado; ++y) {
                for (int x = 0; x < lado; ++x) {
                    const QRgb p = imagen.pixel(cx + x, cy + y);
                    const double v[3] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
                    for (int k = 0; k < 3; ++k) {
                        c.media[k] += v[k];
                        suma2[k] += v[k] * v[k];
                        // Each pixel adds its share, v / (paso * paso), so a block's entry ends up
                        // as its mean; with lado 64, paso is 8 and each block averages 64 pixels.
                        c.miniatura[((y / paso) * 8 + x / paso) * 3 + k] += v[k] / (paso * paso);
                    }
                }
            }
            const double n = lado * lado;
            double varianza = 0;
            for (int k = 0; k < 3; ++k) {
                c.media[k] /= n;
                // Per-channel variance as mean of squares minus square of mean; the three are
                // averaged before the square root.
                varianza += suma2[k] / n - c.media[k] * c.media[k];
            }
            c.desviacion = std::sqrt(varianza / 3);
            resultado.push_back(c);
        }
    }
    return resultado;
}

// 1024 x 768 cut into 64-pixel cells gives 16 x 12 = 192 cells, each needing a standard deviation
// above 12.
TEST(Arte, LaPresentacionTieneDetalleEnCadaPiezaDeLaRejillaFina)
{
    const QImage imagen = carga("presentacion.jpg");
    ASSERT_EQ(imagen.size(), QSize(1024, 768));
    const auto lista = celdas(imagen, 64);
    ASSERT_EQ(lista.size(), 192u);
    for (std::size_t i = 0; i < lista.size(); ++i)
        EXPECT_GT(lista[i].desviacion, 12.0) << "celda " << i << " casi lisa";
    // Every two cells differ clearly, thumbnail against thumbnail (mean
    // difference per channel, on the 0-255 scale).
    double menor = 1e9;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        for (std::size_t j = i + 1; j < lista.size(); ++j) {
            double diferencia = 0;
            for (std::size_t k = 0; k < lista[i].miniatura.size(); ++k)
                diferencia += std::abs(lista[i].miniatura[k] - lista[j].miniatura[k]);
            // Mean absolute difference per thumbnail entry; the smallest over all 18336 pairs must
            // exceed 10.
            menor = std::min(menor, diferencia / lista[i].miniatura.size());
        }
    }
    EXPECT_GT(menor, 10.0);
}

TEST(Arte, LaPresentacionTieneColoresVariados)
{
    const QImage imagen = carga("presentacion.jpg");
    // Count saturated pixels per 30-degree hue band.
    std::array<int, 12> bandas{};
    int saturados = 0;
    // Every other pixel in each direction: 512 x 384 samples.
    for (int y = 0; y < imagen.height(); y += 2) {
        for (int x = 0; x < imagen.width(); x += 2) {
            const QColor c = imagen.pixelColor(x, y);
            // Pixels with saturation or value below 60 (on 0-255) count in no band.
            if (c.hsvSaturation() < 60 || c.value() < 60) continue;
            ++saturados;
            // hsvHue is -1 for colours without hue, so it is clamped to 0; hues 0-359 divided by
            // 30 give bands 0-11, e.g. hue 215 falls in band 7.
            ++bandas[static_cast<std::size_t>(std::max(0, c.hsvHue()) / 30)];
        }
    }
    ASSERT_GT(saturados, 0);
    // A band counts as present with more than 0.5% of the saturated samples; at least 10 of the 12
    // bands must be present.
    const auto presentes = std::count_if(bandas.begin(), bandas.end(), [&](int n) { return n > saturados / 200; });
    EXPECT_GE(presentes, 10);
    // No hue band dominates the picture.
    EXPECT_LT(*std::max_element(bandas.begin(), bandas.end()), saturados * 2 / 5);
}

}  // namespace

// Creates the application object before any test runs; it lives until RUN_ALL_TESTS returns.
int main(int argc, char** argv)
{
    // Runs without a display by default, but keeps a platform already chosen in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
