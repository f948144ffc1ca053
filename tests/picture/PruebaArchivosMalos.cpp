// SPDX-License-Identifier: GPL-3.0-or-later
// Files that cannot become the puzzle: a message, a usable browser, and
// the picture, the working file and the game exactly as they were. And a
// working file that cannot be written after "CARGAR": a message, the game
// with the new picture, no file half written.
#include "Navegador.h"
#include "TuberiaVigilada.h"

namespace tes {
namespace {

namespace fs = std::filesystem;

struct CasoMalo
{
    const char* nombre;
    /// Makes the fixture "malo.jpg" (and anything else the case needs).
    std::function<void(PlataformaMemoria&, const fs::path&)> prepara;
    const char* textoEsperado;
};

void jpegSinFin(const fs::path& r)
{
    escribeJPEGMinimo(r, 640, 480);
    fs::resize_file(r, fs::file_size(r) - 2);  // cut before its end marker
}

const CasoMalo casos[] = {
    {"vacio", [](PlataformaMemoria&, const fs::path& r) { escribeTexto(r, ""); }, "vacío"},
    {"cortado", [](PlataformaMemoria&, const fs::path& r) { jpegSinFin(r); }, "incompleto"},
    {"texto", [](PlataformaMemoria&, const fs::path& r) { escribeTexto(r, "hola, no soy una foto\n"); },
     "no es una imagen JPEG, PNG, WebP, HEIC ni AVIF"},
    {"gif", [](PlataformaMemoria&, const fs::path& r) { escribeTexto(r, std::string("GIF89a\x10\0\x10\0\0\0\0;", 14)); },
     "no es una imagen JPEG, PNG, WebP, HEIC ni AVIF"},
    {"png cortado tras su cabecera",
     [](PlataformaMemoria&, const fs::path& r) {
         // A PNG by its bytes, whatever its name: cut before its pixels.
         static const char cabecera[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0";
         escribeTexto(r, std::string(cabecera, sizeof cabecera - 1));
     },
     "incompleto"},
    {"heic sin metadatos",
     [](PlataformaMemoria&, const fs::path& r) {
         // A HEIF signature, then a box that describes no picture.
         escribeTexto(r, std::string("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic" "\0\0\0\x08" "free", 32));
     },
     "válid"},
    {"corrupto",
     [](PlataformaMemoria&, const fs::path& r) {
         // Signature and end marker, garbage in between: no frame header.
         escribeTexto(r, std::string("\xFF\xD8\xFF\xE0\x00\x02" "basura" "\xFF\xD9", 14));
     },
     "válid"},
    {"tuberia con nombre",
     [](PlataformaMemoria&, const fs::path& r) {
         fs::remove(r);
         ASSERT_EQ(mkfifo(r.c_str(), 0600), 0);
     },
     "no es un archivo corriente sino una tubería con nombre"},
    {"mil y un barridos", [](PlataformaMemoria&, const fs::path& r) { escribeJPEGBarridos(r, 640, 480, 1001); },
     "tiene más de 1000 barridos"},
    {"sin permiso",
     [](PlataformaMemoria& p, const fs::path& r) {
         escribeJPEGMinimo(r, 640, 480);
         p.archivoIlegible(r.string());
     },
     "Permiso denegado"},
    {"demasiado grande", [](PlataformaMemoria&, const fs::path& r) { escribeJPEGMinimo(r, 20000, 20000); },
     "demasiado grande"},
};

class ArchivosMalos : public Navegador, public ::testing::WithParamInterface<CasoMalo>
{
};

TEST_P(ArchivosMalos, AvisaYNadaCambia)
{
    const CasoMalo& c = GetParam();
    escribeJPEGMinimo(fotos / "buena.jpg", 640, 480);
    escribeJPEGMinimo(fotos / "malo.jpg", 1, 1);
    arranca();
    t->N_piezas_Click(1);
    p.avanza(3000);
    const Dibujo imagen = t->PictureClip1().Picture();
    const std::string bytes = leeBytes(temporal());
    const auto contenido = t->tablero().Contenido();
    const double tiempo = t->reloj().Tiempo_juego;
    const std::size_t mensajes = p.mensajes().size();
    c.prepara(p, fotos / "malo.jpg");
    // A reader stuck on a named pipe is let go after a while, and noted.
    std::unique_ptr<prueba::TuberiaVigilada> vigia;
    if (fs::is_fifo(fotos / "malo.jpg"))
        vigia = std::make_unique<prueba::TuberiaVigilada>((fotos / "malo.jpg").string());

    abre([&](F_carga_grafico& b) {
        // First a good picture: its preview must survive a failed click.
        ASSERT_TRUE(archivos().clic("buena.jpg"));
        p.esperaTrabajos();
        const Dibujo vista = b.Imagen_a_cargar().picture();
        const Twips alto = b.Imagen_a_cargar().alto();

        ASSERT_TRUE(archivos().clic("malo.jpg"));
        p.esperaTrabajos();
        ASSERT_EQ(p.mensajes().size(), mensajes + 1);
        EXPECT_EQ(b.Imagen_a_cargar().picture(), vista);
        EXPECT_EQ(b.Imagen_a_cargar().alto(), alto);
        EXPECT_NE(p.mensajes().back().texto.find(c.textoEsperado), std::string::npos) << p.mensajes().back().texto;
        EXPECT_EQ(p.mensajes().back().icono, IconoMensaje::Exclamacion);
        // Still there, still usable.
        EXPECT_TRUE(b.ventana().visible());
        EXPECT_TRUE(comoMemoria(b.File1()).habilitado());
        EXPECT_TRUE(comoMemoria(b.Command1()).habilitado());
        EXPECT_EQ(t->PictureClip1().Picture(), imagen);
        EXPECT_EQ(leeBytes(temporal()), bytes);
        EXPECT_EQ(t->tablero().Contenido(), contenido);
        EXPECT_EQ(t->reloj().Tiempo_juego, tiempo);
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    if (vigia) {
        EXPECT_FALSE(vigia->atascada()) << "the named pipe was opened and waited on";
    }
    // Closing restarts the game with the picture it had.
    EXPECT_EQ(t->PictureClip1().Picture(), imagen);
    EXPECT_EQ(leeBytes(temporal()), bytes);
    EXPECT_EQ(t->tablero().Numero_piezas(), 48);
}

INSTANTIATE_TEST_SUITE_P(Navegador, ArchivosMalos, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<CasoMalo>& i) {
                             std::string n;
                             for (char ch : std::string(i.param.nombre))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// The working file cannot be written or read back after "CARGAR": the game
// already plays the new picture (taken from memory), the failure is told,
// and no file is left half written.
struct CasoEscritura
{
    const char* nombre;
    std::function<void(PlataformaMemoria&)> prepara;
    const char* textoEsperado;
    /// Whether the new picture got written whole (only its reading failed).
    bool escritoEntero;
};

const CasoEscritura casosEscritura[] = {
    {"carpeta que no se puede escribir",
     [](PlataformaMemoria& p) {
         p.carpetaSoloLectura(p.carpetaPrograma());
         p.carpetaSoloLectura(p.carpetaCache());
     },
     "Permiso denegado", false},
    {"disco lleno a media escritura",
     [](PlataformaMemoria& p) {
         p.escrituraCortada((fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp").string());
         p.escrituraCortada((fs::path(p.carpetaCache()) / "Imagen_temporal.bmp").string());
     },
     "No queda espacio", false},
    {"archivo de trabajo ilegible",
     [](PlataformaMemoria& p) { p.archivoIlegible((fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp").string()); },
     "Permiso denegado", true},
};

class EscrituraFallida : public Navegador, public ::testing::WithParamInterface<CasoEscritura>
{
};

TEST_P(EscrituraFallida, LaPartidaSigueConLaFotoYSeAvisa)
{
    const CasoEscritura& c = GetParam();
    escribeJPEGMinimo(fotos / "buena.jpg", 480, 640);
    arranca();
    t->N_piezas_Click(1);
    p.avanza(3000);
    const std::string bytes = leeBytes(temporal());
    const std::size_t mensajes = p.mensajes().size();
    c.prepara(p);
    abre([&](F_carga_grafico& b) {
        ASSERT_TRUE(archivos().clic("buena.jpg"));
        p.esperaTrabajos();
        EXPECT_EQ(p.mensajes().size(), mensajes);  // looking writes nothing, so nothing fails
        ASSERT_TRUE(cargar().pulsa());
        p.esperaTrabajos();
        EXPECT_FALSE(b.ventana().visible());
    });
    ASSERT_EQ(p.mensajes().size(), mensajes + 1);
    EXPECT_NE(p.mensajes().back().texto.find(c.textoEsperado), std::string::npos) << p.mensajes().back().texto;
    EXPECT_EQ(p.mensajes().back().icono, IconoMensaje::Exclamacion);
    // The new game is the new picture's.
    EXPECT_EQ(t->PictureClip1().Height(), 640);
    EXPECT_EQ(t->estado().Orientacion, Orientacion::Vertical);
    EXPECT_EQ(t->tablero().Numero_piezas(), 48);
    EXPECT_EQ(t->reloj().Tiempo_juego, 0);
    // Whole or gone: the old file as it was, or nothing, or (when only the
    // reading failed) the new picture whole; never a piece of a file.
    if (fs::exists(temporal()) && !c.escritoEntero) {
        EXPECT_EQ(leeBytes(temporal()), bytes);
    }
    const fs::path enCache = fs::path(p.carpetaCache()) / "Imagen_temporal.bmp";
    EXPECT_FALSE(fs::exists(enCache)) << "half a file in the cache folder";
}

INSTANTIATE_TEST_SUITE_P(Navegador, EscrituraFallida, ::testing::ValuesIn(casosEscritura),
                         [](const ::testing::TestParamInfo<CasoEscritura>& i) {
                             std::string n;
                             for (char ch : std::string(i.param.nombre))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST_F(Navegador, UnaCarpetaQueAparecePorUnArchivoSeRechaza)
{
    escribeJPEGMinimo(fotos / "x.jpg", 640, 480);
    arranca();
    abre([&](F_carga_grafico& b) {
        // Listed as a file; replaced by a folder before the click.
        fs::remove(fotos / "x.jpg");
        fs::create_directory(fotos / "x.jpg");
        ASSERT_TRUE(archivos().clic("x.jpg"));
        p.esperaTrabajos();
        ASSERT_EQ(p.mensajes().size(), 1u);
        EXPECT_NE(p.mensajes().back().texto.find("carpeta"), std::string::npos);
        EXPECT_FALSE(b.Command1().visible());  // nothing to load yet
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
}

} // namespace
} // namespace tes
