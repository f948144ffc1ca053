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
    // "CARGAR" used the one made while the preview showed.
    EXPECT_EQ(p.escalados(), 1);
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
        ASSERT_TRUE(p.completaTrabajo());  // decoded: the scaling and the copy aside are queued
        ASSERT_EQ(p.trabajosPendientes(), 2u);
        ASSERT_TRUE(comoMemoria(f().ventana()).cierraUsuario());
    });
    t.reset();
    p.esperaTrabajos();
    EXPECT_EQ(p.trabajosPendientes(), 0u);
}

} // namespace
} // namespace tes

namespace tes {
namespace {

namespace fs = std::filesystem;

fs::path aparte(const PlataformaMemoria& p)
{
    return fs::path(p.carpetaPrograma()) / "Imagen_temporal.nueva.bmp";
}

// The clicked picture is written aside while its preview shows; "CARGAR"
// only renames it, so the load writes nothing more.
TEST_F(Navegador, CargarTrasLaVistaSoloRenombraLaCopiaHechaAparte)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 480, 640);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        EXPECT_TRUE(fs::exists(aparte(p)));
        const std::size_t guardados = p.bmpGuardados().size();
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
        EXPECT_EQ(p.bmpGuardados().size(), guardados);
    });
    EXPECT_FALSE(fs::exists(aparte(p)));
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), 640);
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    EXPECT_EQ(t->estado().Orientacion, "Vertical");
}

struct CasoAparte
{
    const char* nombre;
    std::function<void(PlataformaMemoria&)> estropea;  // after the copy aside is written
};

class CopiaAparte : public Navegador, public ::testing::WithParamInterface<CasoAparte>
{
};

// Whatever happened to the copy aside, "CARGAR" loads the clicked picture:
// the long way when the copy cannot be used.
TEST_P(CopiaAparte, CargarCargaLaFotoPulsada)
{
    escribeJPEGMinimo(fotos / "a.jpg", 640, 480);
    escribeJPEGMinimo(fotos / "b.jpg", 480, 640);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        p.esperaTrabajos();
        GetParam().estropea(p);
        ASSERT_TRUE(archivos().clic("b.jpg"));
        p.esperaTrabajos();
        GetParam().estropea(p);
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
    });
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), 640);
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    EXPECT_EQ(t->estado().Orientacion, "Vertical");
    // At close every copy goes.
    EXPECT_THROW(t->Form_QueryUnload(), FinPrograma);
    EXPECT_FALSE(fs::exists(aparte(p)));
    EXPECT_FALSE(fs::exists(temporal()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaAparte,
    ::testing::Values(CasoAparte{"intacta", [](PlataformaMemoria&) {}},
                      CasoAparte{"borrada", [](PlataformaMemoria& p) { fs::remove(aparte(p)); }},
                      CasoAparte{"cambiada_por_otra_foto",
                                 [](PlataformaMemoria& p) {
                                     fs::copy_file(fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp", aparte(p),
                                                   fs::copy_options::overwrite_existing);
                                 }},
                      CasoAparte{"sustituida_por_un_enlace",
                                 [](PlataformaMemoria& p) {
                                     fs::remove(aparte(p));
                                     fs::create_symlink("/dev/null", aparte(p));
                                 }}),
    [](const auto& i) { return std::string(i.param.nombre); });

} // namespace
} // namespace tes
