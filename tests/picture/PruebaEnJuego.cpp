// SPDX-License-Identifier: GPL-3.0-or-later
// The picture put in play after a load: a photo larger than the screens can
// show is kept scaled down (its whole pixels only in the working file); a
// smaller one is kept as decoded.
#include "Navegador.h"

#include "engine/TamanoEnJuego.h"

namespace tes {
namespace {

namespace fs = std::filesystem;

struct CasoEnJuego
{
    const char* nombre;
    int ancho, alto;
    bool cargarEnSeguida;  // "CARGAR" pressed before the whole picture is decoded
    int anchoEnJuego, altoEnJuego;
    const char* orientacion;
};

class EnJuego : public Navegador, public ::testing::WithParamInterface<CasoEnJuego>
{
};

// The in-memory screen is 1920 x 1080 pixels: pictures are kept within
// 3840 x 2160.
TEST_P(EnJuego, CargarPoneEnJuegoLaImagenAlTamanoDeLaPantalla)
{
    const CasoEnJuego& c = GetParam();
    escribeJPEGMinimo(fotos / "foto.jpg", c.ancho, c.alto);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        if (c.cargarEnSeguida) {
            ASSERT_TRUE(p.completaTrabajo());  // the preview
            ASSERT_TRUE(cargar().pulsa());
        } else {
            p.esperaTrabajos();  // decoded, and the picture in play made meanwhile
            ASSERT_TRUE(cargar().pulsa());
        }
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
        // The browser keeps the picture in play, not the photo's full pixels.
        EXPECT_EQ(b.dibujoCompleto(), t->PictureClip1().Picture());
    });
    EXPECT_EQ(t->PictureClip1().Width(), c.anchoEnJuego);
    EXPECT_EQ(t->PictureClip1().Height(), c.altoEnJuego);
    EXPECT_EQ(t->estado().Orientacion, c.orientacion);
    // The working file holds the whole photo.
    const Dibujo archivo = p.cargaDibujo(temporal());
    EXPECT_EQ(archivo.ancho(), c.ancho);
    EXPECT_EQ(archivo.alto(), c.alto);
}

INSTANTIATE_TEST_SUITE_P(
    Fotos, EnJuego,
    ::testing::Values(CasoEnJuego{"apaisada_grande", 6000, 4000, false, 3240, 2160, "Horizontal"},
                      CasoEnJuego{"apaisada_grande_en_seguida", 6000, 4000, true, 3240, 2160, "Horizontal"},
                      CasoEnJuego{"vertical_grande", 4000, 6000, false, 1440, 2160, "Vertical"},
                      CasoEnJuego{"casi_cuadrada_grande", 4321, 4320, true, 2161, 2160, "Horizontal"},
                      CasoEnJuego{"pequena", 640, 480, false, 640, 480, "Horizontal"},
                      CasoEnJuego{"pequena_en_seguida", 480, 640, true, 480, 640, "Vertical"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Navegador, LaImagenEnJuegoSeEmpiezaAHacerMientrasSeMiraLaVista)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        EXPECT_EQ(p.escalados(), 1);  // before "CARGAR"
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
    });
    // The file read back is another picture on this platform: it is the one
    // put in play, scaled as well.
    EXPECT_EQ(p.escalados(), 2);
    EXPECT_EQ(t->PictureClip1().Width(), 3240);
}

TEST_F(Navegador, UnaFotoAbiertaDesdeFueraTambienSeReduce)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 4000, 6000);
    arranca();
    bool cargada = false;
    f().cargaArchivo((fotos / "foto.jpg").string(), [&](bool ok) { cargada = ok; });
    p.esperaTrabajos();
    EXPECT_TRUE(cargada);
    EXPECT_EQ(t->PictureClip1().Width(), 1440);
    EXPECT_EQ(t->PictureClip1().Height(), 2160);
}

TEST_F(Navegador, SiNoSePuedeReducirJuegaConLaFotoEntera)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    p.escaladoImposible();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
    });
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_EQ(t->PictureClip1().Width(), 6000);
    EXPECT_EQ(t->estado().Orientacion, "Horizontal");
}

TEST_F(Navegador, CerrarElJuegoMientrasSeReduceNoDejaNadaColgado)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        ASSERT_TRUE(p.completaTrabajo());
        ASSERT_TRUE(p.completaTrabajo());  // decoded: the scaling is queued
        ASSERT_EQ(p.trabajosPendientes(), 1u);
        ASSERT_TRUE(comoMemoria(f().ventana()).cierraUsuario());
    });
    t.reset();
    p.esperaTrabajos();
    EXPECT_EQ(p.trabajosPendientes(), 0u);
}

} // namespace
} // namespace tes
