// SPDX-License-Identifier: GPL-3.0-or-later
// Files that cannot become the puzzle: a message, a usable browser, and
// the picture, the working file and the game exactly as they were.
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
    /// Whether the failure shows at the click (else at "CARGAR").
    bool alClic;
    const char* textoEsperado;
};

void jpegSinFin(const fs::path& r)
{
    escribeJPEGMinimo(r, 640, 480);
    fs::resize_file(r, fs::file_size(r) - 2);  // cut before its end marker
}

const CasoMalo casos[] = {
    {"vacio", [](PlataformaMemoria&, const fs::path& r) { escribeTexto(r, ""); }, true, "vacío"},
    {"cortado", [](PlataformaMemoria&, const fs::path& r) { jpegSinFin(r); }, true, "incompleto"},
    {"texto", [](PlataformaMemoria&, const fs::path& r) { escribeTexto(r, "hola, no soy una foto\n"); },
     true, "no es una imagen JPEG"},
    {"png",
     [](PlataformaMemoria&, const fs::path& r) {
         static const char cabecera[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0";
         escribeTexto(r, std::string(cabecera, sizeof cabecera - 1));
     },
     true, "no es una imagen JPEG"},
    {"corrupto",
     [](PlataformaMemoria&, const fs::path& r) {
         // Signature and end marker, garbage in between: no frame header.
         escribeTexto(r, std::string("\xFF\xD8\xFF\xE0\x00\x02" "basura" "\xFF\xD9", 14));
     },
     true, "válid"},
    {"tuberia con nombre",
     [](PlataformaMemoria&, const fs::path& r) {
         fs::remove(r);
         ASSERT_EQ(mkfifo(r.c_str(), 0600), 0);
     },
     true, "no es un archivo corriente sino una tubería con nombre"},
    {"mil y un barridos", [](PlataformaMemoria&, const fs::path& r) { escribeJPEGBarridos(r, 640, 480, 1001); }, true,
     "tiene más de 1000 barridos"},
    {"sin permiso",
     [](PlataformaMemoria& p, const fs::path& r) {
         escribeJPEGMinimo(r, 640, 480);
         p.archivoIlegible(r.string());
     },
     true, "Permiso denegado"},
    {"demasiado grande", [](PlataformaMemoria&, const fs::path& r) { escribeJPEGMinimo(r, 20000, 20000); },
     true, "demasiado grande"},
    {"carpeta que no se puede escribir",
     [](PlataformaMemoria& p, const fs::path& r) {
         escribeJPEGMinimo(r, 480, 640);
         p.carpetaSoloLectura(p.carpetaPrograma());
         p.carpetaSoloLectura(p.carpetaCache());
     },
     false, "Permiso denegado"},
    {"disco lleno a media escritura",
     [](PlataformaMemoria& p, const fs::path& r) {
         escribeJPEGMinimo(r, 480, 640);
         // Full for the copies written while the previews show (two
         // clicks), and still full when "CARGAR" writes the working file.
         for (const char* nombre : {"Imagen_temporal.nueva.bmp", "Imagen_temporal.nueva.bmp", "Imagen_temporal.bmp"}) {
             p.escrituraCortada((fs::path(p.carpetaPrograma()) / nombre).string());
             p.escrituraCortada((fs::path(p.carpetaCache()) / nombre).string());
         }
     },
     false, "No queda espacio"},
    {"archivo de trabajo ilegible",
     [](PlataformaMemoria& p, const fs::path& r) {
         escribeJPEGMinimo(r, 480, 640);
         p.archivoIlegible((fs::path(p.carpetaPrograma()) / "Imagen_temporal.nueva.bmp").string());
         p.archivoIlegible((fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp").string());
     },
     false, "Permiso denegado"},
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
    const auto contenido = t->estado().Contenido;
    const double tiempo = t->estado().Tiempo_juego;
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
        if (c.alClic) {
            ASSERT_EQ(p.mensajes().size(), mensajes + 1);
            EXPECT_EQ(b.Imagen_a_cargar().picture(), vista);
            EXPECT_EQ(b.Imagen_a_cargar().alto(), alto);
        } else {
            EXPECT_EQ(p.mensajes().size(), mensajes);
            ASSERT_TRUE(cargar().pulsa());
            p.esperaTrabajos();
            ASSERT_EQ(p.mensajes().size(), mensajes + 1);
        }
        EXPECT_NE(p.mensajes().back().texto.find(c.textoEsperado), std::string::npos) << p.mensajes().back().texto;
        EXPECT_EQ(p.mensajes().back().icono, IconoMensaje::Exclamacion);
        // Still there, still usable.
        EXPECT_TRUE(b.ventana().visible());
        EXPECT_TRUE(b.File1().habilitado());
        EXPECT_TRUE(b.Command1().habilitado());
        EXPECT_EQ(t->PictureClip1().Picture(), imagen);
        EXPECT_EQ(leeBytes(temporal()), bytes);
        EXPECT_EQ(t->estado().Contenido, contenido);
        EXPECT_EQ(t->estado().Tiempo_juego, tiempo);
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    if (vigia) {
        EXPECT_FALSE(vigia->atascada()) << "the named pipe was opened and waited on";
    }
    // Closing restarts the game with the picture it had.
    EXPECT_EQ(t->PictureClip1().Picture(), imagen);
    EXPECT_EQ(leeBytes(temporal()), bytes);
    EXPECT_EQ(t->estado().Numero_piezas, 48);
}

INSTANTIATE_TEST_SUITE_P(Navegador, ArchivosMalos, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<CasoMalo>& i) {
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
