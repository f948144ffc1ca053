// SPDX-License-Identifier: GPL-3.0-or-later
// The browser on the in-memory platform: pattern, preview boxes, loading,
// closing, showing again, double clicks, input during a load, drives.
#include "Navegador.h"

#include "memory/FuenteDibujoMemoria.h"

namespace tes {
namespace {

namespace fs = std::filesystem;

// Right after start-up the browser form already exists but stays hidden. Its title, inner size and
// every control's place, size and visibility must match the fixed design.
TEST_F(Navegador, AlArrancarEstaCreadoOcultoConSuDiseno)
{
    arranca();
    ASSERT_TRUE(t->cargaGraficoCreado());
    VentanaMemoria& v = comoMemoria(f().ventana());
    EXPECT_FALSE(v.visible());
    EXPECT_EQ(v.titulo(), "CARGAR GRAFICO");
    EXPECT_EQ(v.anchoInterior(), 7905);
    EXPECT_EQ(v.altoInterior(), 5280);
    // Each row pairs one control with its design rectangle in twips and whether it shows at start.
    // CARGAR is the only one hidden until a preview exists.
    struct Caso { Control* c; Twips x, y, w, h; bool visible; };
    const Caso casos[] = {
        {&f().Drive1(), 120, 120, 3495, 315, true},
        {&f().Dir1(), 120, 480, 3495, 1440, true},
        {&f().File1(), 120, 1920, 3495, 2820, true},
        {&f().Command1(), 3720, 4560, 1935, 495, false},
        {&f().Imagen_a_cargar(), 3840, 120, 3135, 1935, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.c->izquierda(), c.x);
        EXPECT_EQ(c.c->arriba(), c.y);
        // Left and top are compared exactly. Width and height go through p.redondea first, so they
        // are checked as the platform rounds them rather than as the raw design numbers.
        EXPECT_EQ(c.c->ancho(), p.redondea(c.w));
        EXPECT_EQ(c.c->alto(), p.redondea(c.h));
        EXPECT_EQ(c.c->visible(), c.visible);
    }
    EXPECT_FALSE(f().Imagen_oculta().visible());
    // Only the visible preview box stretches its picture to fit. The hidden image keeps the
    // picture at its own size.
    EXPECT_TRUE(comoMemoria(f().Imagen_a_cargar()).estirar());
    EXPECT_FALSE(comoMemoria(f().Imagen_oculta()).estirar());
    EXPECT_EQ(comoMemoria(f().Command1()).caption(), "CARGAR");
    EXPECT_EQ(comoMemoria(f().File1()).patron(), "*.jpg");
    // The lists start where the program was started.
    EXPECT_EQ(f().Dir1().ruta(), fotos.string());
    EXPECT_EQ(comoMemoria(f().File1()).ruta(), fotos.string());
    // The saved drive starts as the drive list's current one. The drive tests below fall back to
    // this value.
    EXPECT_EQ(f().Unidad_guardada(), f().Drive1().unidad());
}

// Listed: names ending in ".jpg" in any letter case. Left out: "c.jpeg", "e.png", "fjpg",
// "g.jpg.txt", and the folder "carpeta.jpg", even though its name matches.
TEST_F(Navegador, ElPatronNoDistingueMayusculas)
{
    for (const char* n : {"a.jpg", "B.JPG", "c.jpeg", "d.Jpg", "e.png", "fjpg", "g.jpg.txt"})
        escribeJPEGMinimo(fotos / n, 40, 30);
    fs::create_directory(fotos / "carpeta.jpg");
    arranca();
    EXPECT_EQ(comoMemoria(f().File1()).nombres(), (std::vector<std::string>{"a.jpg", "B.JPG", "d.Jpg"}));
}

// The photo's size, the preview box expected for it (in pixels), and the orientation and grid the
// game should take from it.
struct CasoCaja
{
    int ancho, alto;
    int anchoCaja, altoCaja;  // pixels
    Orientacion orientacion;
    std::int16_t columnas, filas;
};

class Cajas : public Navegador, public ::testing::WithParamInterface<CasoCaja>
{
};

// The preview box's shape follows the photo's orientation. The piece grid follows it too once the
// photo is loaded.
TEST_P(Cajas, LaVistaTomaLaCajaDeSuOrientacionYLaPartidaLaRejilla)
{
    const CasoCaja c = GetParam();
    escribeJPEGMinimo(fotos / "foto.jpg", c.ancho, c.alto);
    arranca();
    t->N_piezas_Click(1);  // 48 pieces
    // The count of working files written so far. Only the CARGAR press below may add to it.
    const std::size_t guardados = p.bmpGuardados().size();
    abre([&](F_carga_grafico& b) {
        EXPECT_FALSE(b.Command1().visible());
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        // Nothing shows until the decoding has finished: one decode, the
        // picture in play, which the preview box shows.
        EXPECT_FALSE(b.Command1().visible());
        // One click queues exactly one job. Completing that single job is enough for the preview,
        // the hidden picture and the button to appear.
        EXPECT_EQ(p.trabajosPendientes(), 1u);
        ASSERT_TRUE(p.completaTrabajo());
        // Both box size and position are pixels times twipsPorPixel. The box is placed at 256 px
        // from the left and 8 px from the top. For 640 × 480 the box is 256 × 192 px.
        EXPECT_EQ(b.Imagen_a_cargar().ancho(), c.anchoCaja * p.twipsPorPixel());
        EXPECT_EQ(b.Imagen_a_cargar().alto(), c.altoCaja * p.twipsPorPixel());
        EXPECT_EQ(b.Imagen_a_cargar().izquierda(), 256 * p.twipsPorPixel());
        EXPECT_EQ(b.Imagen_a_cargar().arriba(), 8 * p.twipsPorPixel());
        EXPECT_EQ(b.Imagen_a_cargar().picture(), b.Imagen_oculta().picture());
        EXPECT_TRUE(b.Command1().visible());
        // These are small, so in play whole.
        EXPECT_EQ(b.Imagen_oculta().picture().ancho(), c.ancho);
        EXPECT_EQ(p.bmpGuardados().size(), guardados);  // nothing written yet
        ASSERT_TRUE(cargar().pulsa());
        // The game starts from the picture in memory; the working file is
        // written and read back behind it.
        EXPECT_FALSE(b.ventana().visible());
        // The window hides at once while the write goes on in a background job. esperaTrabajos
        // lets that write finish before the checks after the lambda.
        EXPECT_TRUE(b.escribiendo());
        p.esperaTrabajos();
    });
    // Written once, after "CARGAR".
    EXPECT_EQ(p.bmpGuardados().size(), guardados + 1);
    // Reading the working file back gives the photo's own size. The clipped picture in play has
    // that size as well.
    EXPECT_EQ(p.cargaDibujo(temporal()).ancho(), c.ancho);
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), c.alto);
    EXPECT_EQ(t->PictureClip1().Width(), c.ancho);
    EXPECT_EQ(t->PictureClip1().Height(), c.alto);
    EXPECT_EQ(t->estado().Orientacion, c.orientacion);
    EXPECT_EQ(t->tablero().Columnas(), c.columnas);
    EXPECT_EQ(t->tablero().Filas(), c.filas);
    // 48 pieces numbered from 0, so the last index is 47.
    EXPECT_EQ(t->tablero().Ultima_pieza(), 47);
    // The browser is hidden, not closed: it keeps its state.
    ASSERT_TRUE(t->cargaGraficoCreado());
    EXPECT_EQ(f().File1().seleccionado(), "foto.jpg");
    EXPECT_TRUE(f().Command1().visible());
    EXPECT_EQ(f().dibujoCompleto(), t->PictureClip1().Picture());
}

// Worked cases: 640 × 480 gives a 256 × 192 box and 8 × 6 pieces. 480 × 640 swaps both. A square
// 500 × 500 is treated as vertical. 501 × 500, one pixel wider, is already horizontal.
INSTANTIATE_TEST_SUITE_P(Navegador, Cajas,
                         ::testing::Values(CasoCaja{640, 480, 256, 192, Orientacion::Horizontal, 8, 6},
                                           CasoCaja{480, 640, 192, 256, Orientacion::Vertical, 6, 8},
                                           CasoCaja{500, 500, 192, 256, Orientacion::Vertical, 6, 8},
                                           CasoCaja{501, 500, 256, 192, Orientacion::Horizontal, 8, 6}));

TEST_F(Navegador, CerrarSinCargarEmpiezaOtraPartidaConLaMismaImagen)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 300, 400);
    arranca();
    const Dibujo antes = t->PictureClip1().Picture();
    const std::string bytes = leeBytes(temporal());
    const std::size_t guardados = p.bmpGuardados().size();
    // The game clock is advanced so that a restart shows up as Tiempo_juego returning to 0.
    p.avanza(5000);
    ASSERT_GT(t->reloj().Tiempo_juego, 0);
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        p.esperaTrabajos();
        EXPECT_TRUE(b.Command1().visible());
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    // Nothing was written; the working file is as it was.
    EXPECT_EQ(t->PictureClip1().Picture(), antes);
    EXPECT_EQ(p.bmpGuardados().size(), guardados);
    EXPECT_EQ(leeBytes(temporal()), bytes);
    EXPECT_EQ(t->reloj().Tiempo_juego, 0);  // a new game
    // The game keeps the old picture's horizontal layout, not the layout of the 300 × 400 photo
    // that was only previewed.
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Horizontal);
    // Closed means unloaded: the next showing loads it anew.
    EXPECT_FALSE(t->cargaGraficoCreado());
    // The next showing gets a fresh form: no preview and no CARGAR button.
    abre([&](F_carga_grafico& b) {
        EXPECT_FALSE(b.Command1().visible());
        EXPECT_TRUE(b.Imagen_a_cargar().picture().vacio());
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
}

// First pass: CARGAR cannot be pressed before the preview is ready. A second click starts a new
// decode but leaves the button visible. Pressing it then waits for that decode, and the file list
// rejects clicks while the load is pending.
TEST_F(Navegador, MostrarloOtraVezYPulsarCargarVuelveACargarLaMismaImagen)
{
    escribeJPEGMinimo(fotos / "foto.jpg", 300, 400);
    arranca();
    abre([&](F_carga_grafico&) {
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        EXPECT_FALSE(cargar().pulsa());  // hidden until the preview is there
        ASSERT_TRUE(p.completaTrabajo());
        // Clicked again, the button staying: "CARGAR" at once waits for the
        // picture in play.
        ASSERT_TRUE(archivos().clic("foto.jpg"));
        ASSERT_TRUE(cargar().pulsa());
        EXPECT_FALSE(archivos().clic("foto.jpg"));  // no input meanwhile
        p.esperaTrabajos();
    });
    // Count taken after the first load. The second CARGAR must not add to it.
    const std::size_t guardados = p.bmpGuardados().size();
    // The file may even be gone: the browser holds the picture.
    fs::remove(fotos / "foto.jpg");
    abre([&](F_carga_grafico& b) {
        EXPECT_TRUE(b.Command1().visible());
        EXPECT_EQ(b.File1().seleccionado(), "foto.jpg");
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
    });
    // The working file holds that picture already: it stays as it is.
    EXPECT_EQ(p.bmpGuardados().size(), guardados);
    EXPECT_EQ(p.cargaDibujo(temporal()).ancho(), 300);
    EXPECT_EQ(p.cargaDibujo(temporal()).alto(), 400);
    EXPECT_EQ(t->PictureClip1().Width(), 300);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Vertical);
    EXPECT_EQ(t->reloj().Tiempo_juego, 0);
}

// A double click on b while a's preview is showing loads b, but only after b's own decode
// finishes.
TEST_F(Navegador, DobleClicCargaTrasLaVistaDeSuClic)
{
    escribeJPEGMinimo(fotos / "a.jpg", 640, 480);
    escribeJPEGMinimo(fotos / "b.jpg", 480, 640);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(archivos().dobleClic("b.jpg"));
        // The load waits for the click's picture in play, the browser
        // locked; its preview is set with it, then the load goes on.
        EXPECT_TRUE(b.ventana().visible());
        // While waiting, CARGAR is disabled and the window stays visible.
        EXPECT_FALSE(comoMemoria(b.Command1()).habilitado());
        ASSERT_TRUE(p.completaTrabajo());
        // b is 480 × 640, so its box is 256 px tall. Once the preview is set, the last job loads
        // it and hides the browser.
        EXPECT_EQ(b.Imagen_a_cargar().alto(), 256 * p.twipsPorPixel());
        EXPECT_EQ(b.Imagen_a_cargar().picture(), b.dibujoCompleto());
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
    });
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    EXPECT_EQ(t->tablero().Columnas(), 3);
}

// a and b are queued back to back. a's decode may still finish, but only b's result reaches the
// hidden image and the box.
TEST_F(Navegador, UnClicNuevoDejaSinEfectoLaDecodificacionDelAnterior)
{
    escribeJPEGMinimo(fotos / "a.jpg", 640, 480);
    escribeJPEGMinimo(fotos / "b.jpg", 480, 640);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        ASSERT_TRUE(archivos().clic("b.jpg"));
        p.esperaTrabajos();  // a's results arrive first and are dropped
        EXPECT_EQ(b.Imagen_oculta().picture().ancho(), 480);
        // b is portrait, so its box is 192 px wide.
        EXPECT_EQ(b.Imagen_a_cargar().ancho(), 192 * p.twipsPorPixel());
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
}

// Closing the window while CARGAR waits for a decode does not cancel the load. Afterwards no jobs
// are left, the form is unloaded and the portrait picture is in play.
TEST_F(Navegador, CerrarDuranteUnaCargaLaDejaTerminar)
{
    escribeJPEGMinimo(fotos / "a.jpg", 480, 640);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        ASSERT_TRUE(p.completaTrabajo());
        ASSERT_TRUE(archivos().clic("a.jpg"));  // decoding again
        ASSERT_TRUE(cargar().pulsa());  // waits for it
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    EXPECT_EQ(p.trabajosPendientes(), 0u);
    EXPECT_FALSE(t->cargaGraficoCreado());
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Vertical);
}

// One odd file per case. nombre names the test instance.
struct CasoRaro
{
    const char* nombre;
    const char* carpeta;  // inside the pictures' folder; "" for none
    const char* archivo;  // real bytes on disk
    const char* texto;    // as the list shows it
    std::size_t cola;     // bytes after the end marker
};

class Raros : public Navegador, public ::testing::WithParamInterface<CasoRaro>
{
};

// Files a player really has: a phone's photo with a video after its end
// marker, names written in Latin-1 (in a folder of such a name too).
TEST_P(Raros, SeListanLegiblesYSeCarganPorSusBytes)
{
    const CasoRaro& c = GetParam();
    // An empty carpeta means the photo sits directly in the pictures' folder.
    const fs::path carpeta = *c.carpeta ? fotos / c.carpeta : fotos;
    fs::create_directories(carpeta);
    escribeJPEGMinimo(carpeta / c.archivo, 480, 640);
    if (c.cola > 0)
        anadeCola(carpeta / c.archivo, c.cola);
    arranca();
    abre([&](F_carga_grafico& b) {
        if (*c.carpeta) {
            // Opening the subfolder in the folder list must point the file list at it. The next
            // line checks this.
            ASSERT_TRUE(dynamic_cast<ListaCarpetasMemoria&>(b.Dir1()).abre(carpeta.string()));
        }
        EXPECT_EQ(comoMemoria(b.File1()).ruta(), carpeta.string());
        // nombres keeps the bytes as they are on disk, so loading can use them. textos shows
        // Latin-1 bytes as their UTF-8 form and leaves UTF-8 names as they are.
        EXPECT_EQ(comoMemoria(b.File1()).nombres(), std::vector<std::string>{c.archivo});
        EXPECT_EQ(comoMemoria(b.File1()).textos(), std::vector<std::string>{c.texto});
        ASSERT_TRUE(archivos().clic(c.archivo));
        p.esperaTrabajos();
        // Trailing bytes and odd names must not raise any message. The streamed text is only
        // evaluated when the check fails.
        EXPECT_TRUE(p.mensajes().empty()) << p.mensajes().back().texto;
        // The 480 × 640 photo gives a 256 px tall box in every case.
        EXPECT_EQ(b.Imagen_a_cargar().alto(), 256 * p.twipsPorPixel());
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
    });
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Navegador, Raros,
    ::testing::Values(CasoRaro{"cola_de_video", "", "movil.jpg", "movil.jpg", 64 * 1024},
                      CasoRaro{"cola_corta", "", "movil.jpg", "movil.jpg", 5000},
                      CasoRaro{"nombre_latin1", "", "foto\xe9.jpg", "foto\xc3\xa9.jpg", 0},
                      CasoRaro{"nombre_utf8", "", "a\xc3\xb1o.jpg", "a\xc3\xb1o.jpg", 0},
                      CasoRaro{"carpeta_latin1", "vacaciones\xe0", "ni\xf1os.jpg", "ni\xc3\xb1os.jpg", 0}),
    [](const ::testing::TestParamInfo<CasoRaro>& i) { return std::string(i.param.nombre); });

// Choosing with the keyboard starts a decode just as a click does. Enter then loads, just as
// CARGAR does.
TEST_F(Navegador, ElTecladoMueveLaSeleccionComoUnClicEIntroCarga)
{
    escribeJPEGMinimo(fotos / "a.jpg", 640, 480);
    escribeJPEGMinimo(fotos / "b.jpg", 480, 640);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        p.esperaTrabajos();
        ASSERT_TRUE(archivos().eligeConTeclado("b.jpg"));
        p.esperaTrabajos();
        EXPECT_EQ(b.Imagen_oculta().picture().alto(), 640);
        EXPECT_EQ(b.Imagen_a_cargar().alto(), 256 * p.twipsPorPixel());
        ASSERT_TRUE(archivos().pulsaIntro());
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
    });
    EXPECT_EQ(t->PictureClip1().Height(), 640);
}

// This test counts abandoned decodes, beyond the dropped results shown in the earlier test.
TEST_F(Navegador, UnClicNuevoAbandonaLasDecodificacionesDelAnterior)
{
    escribeJPEGMinimo(fotos / "a.jpg", 640, 480);
    escribeJPEGMinimo(fotos / "b.jpg", 480, 640);
    escribeJPEGBarridos(fotos / "c.jpg", 640, 480, 1001);
    arranca();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("a.jpg"));
        ASSERT_TRUE(archivos().clic("b.jpg"));
        p.esperaTrabajos();
        // a's one decode, given up.
        EXPECT_EQ(p.decodificacionesAbandonadas(), 1);
        EXPECT_EQ(b.Imagen_oculta().picture().alto(), 640);
        // A refused photo: told once, nothing more decoded for it.
        ASSERT_TRUE(archivos().clic("c.jpg"));
        ASSERT_TRUE(p.completaTrabajo());
        ASSERT_EQ(p.mensajes().size(), 1u);
        EXPECT_NE(p.mensajes().back().texto.find("barridos"), std::string::npos);
        EXPECT_EQ(p.trabajosPendientes(), 0u);
        EXPECT_EQ(p.decodificacionesAbandonadas(), 1);
        EXPECT_EQ(b.Imagen_oculta().picture().alto(), 640);  // b's, kept
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
}

// Four drives: the root, the pictures' folder, a folder the fixture creates, and a path that is
// never created, which acts as a drive not ready.
class Unidades : public Navegador
{
protected:
    void SetUp() override
    {
        otra = (fs::path(p.carpetaPrograma()) / "otra").string();
        fs::create_directories(otra);
        sinDisco = (fs::path(p.carpetaPrograma()) / "lector-vacio").string();
        p.unidades({"/", fotos.string(), otra, sinDisco});
    }
    std::string otra;
    std::string sinDisco;
};

// Each pick of the missing drive shows exactly one exclamation box. The lists then go back to the
// drive saved when the window loaded (the pictures' folder), not to the drive chosen just before.
TEST_F(Unidades, UnaUnidadNoPreparadaVuelveALaDeLaCargaDosVecesSeguidas)
{
    arranca();
    abre([&](F_carga_grafico& b) {
        EXPECT_EQ(b.Unidad_guardada(), fotos.string());
        ASSERT_TRUE(unidades().elige(otra));
        EXPECT_EQ(b.Dir1().ruta(), otra);
        EXPECT_EQ(comoMemoria(b.File1()).ruta(), otra);
        for (int vez = 1; vez <= 2; ++vez) {
            ASSERT_TRUE(unidades().elige(sinDisco));
            ASSERT_EQ(p.mensajes().size(), static_cast<std::size_t>(vez));
            EXPECT_EQ(p.mensajes().back().texto, "Error unidad no preparada");
            EXPECT_EQ(p.mensajes().back().titulo, "Error");
            EXPECT_EQ(p.mensajes().back().icono, IconoMensaje::Exclamacion);
            // Back to the drive of the window's load, not the one before.
            EXPECT_EQ(b.Drive1().unidad(), fotos.string());
            EXPECT_EQ(b.Dir1().ruta(), fotos.string());
        }
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
}

// The program starts on sinDisco, so that is the saved drive, and then that folder is deleted.
// Picking another missing drive shows two messages: one for the chosen drive and one for the saved
// drive it falls back to. The drive list stays on sinDisco, and choosing a real drive still works
// afterwards.
TEST_F(Unidades, SiLaUnidadGuardadaTampocoEstaPreparadaTerminaTrasSuMensaje)
{
    fs::create_directories(sinDisco);
    arranca(sinDisco);
    EXPECT_EQ(f().Unidad_guardada(), sinDisco);
    fs::remove_all(sinDisco);  // the medium is taken out
    const std::string falta = (fs::path(p.carpetaPrograma()) / "tampoco").string();
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(unidades().elige(falta));
        ASSERT_EQ(p.mensajes().size(), 2u);
        for (const auto& m : p.mensajes())
            EXPECT_EQ(m.texto, "Error unidad no preparada");
        EXPECT_EQ(b.Drive1().unidad(), sinDisco);
        // Still usable.
        ASSERT_TRUE(unidades().elige(otra));
        EXPECT_EQ(b.Dir1().ruta(), otra);
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
}

} // namespace
} // namespace tes
