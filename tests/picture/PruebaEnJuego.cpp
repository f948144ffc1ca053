// SPDX-License-Identifier: GPL-3.0-or-later
// The picture put in play after a load: a photo larger than the screens can
// show is kept scaled down (its whole pixels only in the working file); a
// smaller one is kept as decoded.
#include "Navegador.h"

#include "engine/TamanoEnJuego.h"

#include <map>

namespace tes {
namespace {

namespace fs = std::filesystem;

struct CasoEnJuego
{
    const char* nombre;
    int ancho, alto;
    bool cargarEnSeguida;  // "CARGAR" pressed before the picture in play is decoded
    int anchoEnJuego, altoEnJuego;
    Orientacion orientacion;
};

class EnJuego : public Navegador, public ::testing::WithParamInterface<CasoEnJuego>
{
};

// The in-memory screen is 1920 x 1080 pixels: pictures are kept within
// 3840 x 2160, at the largest of the decoder's eighths that fits there.
TEST_P(EnJuego, CargarPoneEnJuegoLaImagenAlTamanoDeLaPantalla)
{
    const CasoEnJuego& c = GetParam();
    escribeJPEGMinimo(fotos / "foto.jpg", c.ancho, c.alto);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        if (c.cargarEnSeguida) {
            // Clicked again: the button stays from the first click while
            // the picture in play is decoded anew.
            p.esperaTrabajos();
            ASSERT_TRUE(archivos().clic("foto.jpg"));
            ASSERT_TRUE(cargar().pulsa());  // the picture in play still decoding
            EXPECT_TRUE(b.ventana().visible());
        } else {
            p.esperaTrabajos();  // decoded, and the picture in play made meanwhile
            ASSERT_TRUE(cargar().pulsa());
        }
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
        // The browser keeps the picture in play; no pixels of the whole photo
        // are kept.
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
    ::testing::Values(CasoEnJuego{"apaisada_grande", 6000, 4000, false, 3000, 2000, Orientacion::Horizontal},
                      CasoEnJuego{"apaisada_grande_en_seguida", 6000, 4000, true, 3000, 2000,
                                  Orientacion::Horizontal},
                      CasoEnJuego{"vertical_grande", 4000, 6000, false, 1440, 2160, Orientacion::Vertical},
                      CasoEnJuego{"casi_cuadrada_grande", 4321, 4320, true, 2161, 2160, Orientacion::Horizontal},
                      CasoEnJuego{"casi_cuadrada_sin_octavo", 4322, 4321, false, 2161, 2160, Orientacion::Horizontal},
                      CasoEnJuego{"pequena", 640, 480, false, 640, 480, Orientacion::Horizontal},
                      CasoEnJuego{"pequena_en_seguida", 480, 640, true, 480, 640, Orientacion::Vertical}),
    [](const auto& i) { return std::string(i.param.nombre); });

// One decode a click: the picture in play, straight at the decoder's scale,
// which the preview box shows too. No second scaling, no second decode for
// the preview, and nothing of it is left to do at "CARGAR".
TEST_F(Navegador, LaVistaLlegaConLaImagenEnJuego)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        EXPECT_EQ(p.trabajosPendientes(), 1u);  // the picture in play alone
        EXPECT_FALSE(b.Command1().visible());
        ASSERT_TRUE(p.completaTrabajo());
        EXPECT_EQ(p.trabajosPendientes(), 0u);
        EXPECT_EQ(b.dibujoCompleto().ancho(), 3000);
        EXPECT_EQ(b.Imagen_a_cargar().picture(), b.dibujoCompleto());
        EXPECT_EQ(b.Imagen_a_cargar().ancho(), 256 * p.twipsPorPixel());
        EXPECT_TRUE(b.Command1().visible());
        EXPECT_FALSE(b.ocupado());
        ASSERT_TRUE(cargar().pulsa());
        EXPECT_FALSE(b.ventana().visible());
        p.esperaTrabajos();
    });
    EXPECT_EQ(p.escalados(), 0);
    EXPECT_EQ(t->PictureClip1().Width(), 3000);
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
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), 6000);
}

// A panorama no eighth brings within the screens' size is scaled the rest of
// the way; when even that fails it is played whole.
TEST_F(Navegador, SiNoSePuedeReducirJuegaConLaFotoEntera)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 32000, 500);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        EXPECT_EQ(p.escalados(), 1);
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
    });
    EXPECT_EQ(t->PictureClip1().Width(), 3840);
    p.escaladoImposible();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
    });
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_EQ(t->PictureClip1().Width(), 32000);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Horizontal);
}

TEST_F(Navegador, CerrarElJuegoMientrasSeDecodificaNoDejaNadaColgado)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        ASSERT_EQ(p.trabajosPendientes(), 1u);  // the picture in play, still decoding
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

/// Every file under the program's and the cache folders (the pictures'
/// folder left out), with its bytes: what a step of the game wrote.
std::map<std::string, std::string> archivosDelJuego(const PlataformaMemoria& p, const fs::path& fotos)
{
    std::map<std::string, std::string> r;
    for (const fs::path& carpeta : {fs::path(p.carpetaPrograma()), fs::path(p.carpetaCache())}) {
        std::error_code e;
        for (auto i = fs::recursive_directory_iterator(carpeta, e); !e && i != fs::recursive_directory_iterator();
             i.increment(e)) {
            if (i->path() == fotos) {
                i.disable_recursion_pending();
                continue;
            }
            if (!i->is_directory())
                r[i->path().string()] = leeBytes(i->path());
        }
    }
    return r;
}

// Looking at photos is free: clicks, their previews, the arrow keys and
// closing the browser write nothing anywhere.
TEST_F(Navegador, MirarFotosNoEscribeNada)
{
    escribeJPEGMinimo(fotos / "a.jpg", 6000, 4000);
    escribeJPEGMinimo(fotos / "b.jpg", 480, 640);
    arranca();
    const auto antes = archivosDelJuego(p, fotos);
    ASSERT_EQ(antes.count(temporal()), 1u);
    const std::size_t guardados = p.bmpGuardados().size();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(archivos().eligeConTeclado("b.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(archivos().clic("a.jpg"));
        ASSERT_TRUE(p.completaTrabajo());  // closed with a decode still under way
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    p.esperaTrabajos();
    EXPECT_EQ(p.bmpGuardados().size(), guardados);
    EXPECT_EQ(archivosDelJuego(p, fotos), antes);
}

// "CARGAR" starts the game with the picture already in memory; the working
// file is written behind it, whole, at the photo's natural size.
TEST_F(Navegador, CargarEmpiezaLaPartidaYLuegoEscribeLaFotoEntera)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    const std::string previo = leeBytes(temporal());
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        const std::size_t guardados = p.bmpGuardados().size();
        ASSERT_TRUE(cargar().pulsa());
        // Nothing has run off the user-interface thread yet: the game is
        // already the new picture's, and the working file still the old one.
        EXPECT_FALSE(b.ventana().visible());
        EXPECT_EQ(p.bmpGuardados().size(), guardados);
        EXPECT_EQ(leeBytes(temporal()), previo);
        EXPECT_TRUE(b.escribiendo());
        p.esperaTrabajos();
        EXPECT_FALSE(b.escribiendo());
        EXPECT_EQ(p.bmpGuardados().size(), guardados + 1);
    });
    EXPECT_EQ(t->PictureClip1().Width(), 3000);
    EXPECT_EQ(t->reloj().Tiempo_juego, 0);
    const Dibujo archivo = p.cargaDibujo(temporal());
    EXPECT_EQ(archivo.ancho(), 6000);
    EXPECT_EQ(archivo.alto(), 4000);
    EXPECT_TRUE(p.mensajes().empty());
}

// However the photo came, the working file ends up holding all of it.
struct CasoCamino
{
    const char* nombre;
    std::function<void(Navegador&)> carga;
};

class ArchivoEntero : public Navegador, public ::testing::WithParamInterface<CasoCamino>
{
};

TEST_P(ArchivoEntero, ElArchivoDeTrabajoTieneLaFotoEntera)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 5000, 3000);
    arranca();
    GetParam().carga(*this);
    p.esperaTrabajos();
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_EQ(t->PictureClip1().Height(), 1875);  // five eighths
    const Dibujo archivo = p.cargaDibujo(temporal());
    EXPECT_EQ(archivo.ancho(), 5000);
    EXPECT_EQ(archivo.alto(), 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Caminos, ArchivoEntero,
    ::testing::Values(
        CasoCamino{"cargar_tras_la_vista",
                   [](Navegador& n) {
                       n.cargaTrasLaVista("foto.jpg");
                   }},
        CasoCamino{"cargar_en_seguida",
                   [](Navegador& n) {
                       n.cargaTrasLaVista("foto.jpg");
                       n.abre([&](F_carga_grafico&) {
                           // The button stays from the first click: pressed
                           // before this click's preview came.
                           ASSERT_TRUE(n.archivos().clic("foto.jpg"));
                           ASSERT_TRUE(n.cargar().pulsa());
                           n.p.esperaTrabajos();
                           EXPECT_FALSE(n.f().ventana().visible());
                           // The preview is then the picture in play.
                           EXPECT_EQ(n.f().Imagen_a_cargar().picture(), n.t->PictureClip1().Picture());
                           EXPECT_EQ(n.f().Imagen_a_cargar().ancho(), 256 * n.p.twipsPorPixel());
                       });
                   }},
        CasoCamino{"doble_clic",
                   [](Navegador& n) {
                       n.abre([&](F_carga_grafico&) {
                           ASSERT_TRUE(n.archivos().dobleClic("foto.jpg"));
                           n.p.esperaTrabajos();
                       });
                   }},
        CasoCamino{"cargar_otra_vez_sin_clic",
                   [](Navegador& n) {
                       n.cargaTrasLaVista("foto.jpg");
                       const std::size_t guardados = n.p.bmpGuardados().size();
                       n.abre([&](F_carga_grafico&) {
                           ASSERT_TRUE(n.cargar().pulsa());
                           n.p.esperaTrabajos();
                       });
                       // The working file holds that picture already.
                       EXPECT_EQ(n.p.bmpGuardados().size(), guardados);
                   }},
        CasoCamino{"cargar_en_seguida_otra_vez_sin_clic",
                   [](Navegador& n) {
                       n.abre([&](F_carga_grafico&) {
                           ASSERT_TRUE(n.archivos().clic("foto.jpg"));
                           n.p.esperaTrabajos();
                           ASSERT_TRUE(n.cargar().pulsa());
                       });
                       // Shown again while the first write is still under way.
                       n.abre([&](F_carga_grafico&) {
                           ASSERT_TRUE(n.cargar().pulsa());
                           n.p.esperaTrabajos();
                       });
                   }},
        CasoCamino{"desde_fuera",
                   [](Navegador& n) {
                       n.f().cargaArchivo((n.fotos / "foto.jpg").string(), [](bool ok) { EXPECT_TRUE(ok); });
                   }}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Once another photo is in play, nothing keeps the last one's picture: the
// game holds the memory of one photo at a time.
TEST_F(Navegador, TrasOtraCargaNadaRetieneLaFotoAnterior)
{
    escribeJPEGMinimo(fotos / "a.jpg", 6000, 4000);
    escribeJPEGMinimo(fotos / "b.jpg", 4000, 3000);
    arranca();
    cargaTrasLaVista("a.jpg");
    // "CARGAR" at once: the preview is then the picture in play itself.
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
        EXPECT_EQ(b.Imagen_a_cargar().picture(), t->PictureClip1().Picture());
    });
    const std::weak_ptr<const FuenteDibujo> anterior = t->PictureClip1().Picture().fuente();
    cargaTrasLaVista("b.jpg");
    EXPECT_EQ(t->PictureClip1().Width(), 2500);  // five eighths
    EXPECT_TRUE(anterior.expired());
}

// A photo gone between its click and "CARGAR": the game plays the picture in
// play, and the working file holds that picture, as the board shows it.
TEST_F(Navegador, UnaFotoBorradaTrasElClicDejaLaImagenEnJuego)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        fs::remove(fotos / "foto.jpg");
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
    });
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_EQ(t->PictureClip1().Width(), 3000);
    EXPECT_EQ(p.cargaDibujo(temporal()).ancho(), 3000);
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), 2000);
}

// Whatever stands at the working file's name when "CARGAR" writes it, the
// new file is the game's own plain file, and what a link pointed at is
// left alone.
struct CasoNombre
{
    const char* nombre;
    std::function<void(const fs::path& temporal, const fs::path& ajeno)> estropea;
};

class NombreDeTrabajo : public Navegador, public ::testing::WithParamInterface<CasoNombre>
{
};

TEST_P(NombreDeTrabajo, CargarEscribeUnArchivoPropio)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 480, 640);
    arranca();
    const fs::path ajeno = fotos / "ajeno.txt";
    escribeTexto(ajeno, "de otro");
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        GetParam().estropea(temporal(), ajeno);
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
    });
    EXPECT_TRUE(p.mensajes().empty());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temporal())));
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), 640);
    EXPECT_EQ(leeBytes(ajeno), "de otro");
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    // At close every copy goes.
    EXPECT_THROW(t->Form_QueryUnload(), FinPrograma);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporal())));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NombreDeTrabajo,
    ::testing::Values(CasoNombre{"intacto", [](const fs::path&, const fs::path&) {}},
                      CasoNombre{"borrado", [](const fs::path& t, const fs::path&) { fs::remove(t); }},
                      CasoNombre{"un_enlace",
                                 [](const fs::path& t, const fs::path& ajeno) {
                                     fs::remove(t);
                                     fs::create_symlink(ajeno, t);
                                 }}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Closing the game while the working file is being written leaves nothing
// behind.
TEST_F(Navegador, CerrarMientrasSeEscribeNoDejaNada)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 6000, 4000);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(cargar().pulsa());
        EXPECT_TRUE(b.escribiendo());
    });
    ASSERT_GT(p.trabajosPendientes(), 0u);
    const fs::path archivo = temporal();
    EXPECT_THROW(t->Form_QueryUnload(), FinPrograma);
    t.reset();
    p.esperaTrabajos();
    EXPECT_FALSE(fs::exists(fs::symlink_status(archivo)));
    for (const auto& [ruta, bytes] : archivosDelJuego(p, fotos))
        EXPECT_EQ(fs::path(ruta).filename().string().find("Imagen_temporal"), std::string::npos) << ruta;
}

} // namespace
} // namespace tes
