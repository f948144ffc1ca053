// SPDX-License-Identifier: GPL-3.0-or-later
// The working picture file on disk through a whole session: where it is
// after each save, that there is only ever one, that a failed save leaves
// nothing half written, and that nothing is left after the end, whether the
// player closes the window or the system asks the program to end.
#include "app/Modulo1.h"
#include "window/Teselario.h"
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

namespace tes {
namespace {

namespace fs = std::filesystem;

// Resolves the paths the tests check, reading the platform's folders on each call. The working
// file has the same name in the program folder and in the cache folder, and `delJugador` is a file
// of the player's beside it.
struct Disco
{
    // Refers to the fixture's platform, which is declared before this member and so outlives it.
    PlataformaMemoria& p;
    fs::path programa() const { return fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp"; }
    fs::path cache() const { return fs::path(p.carpetaCache()) / "Imagen_temporal.bmp"; }
    fs::path delJugador() const { return fs::path(p.carpetaPrograma()) / "carta.txt"; }
};

/// One save of a new picture (as a load from the browser does) after
/// `antes` changed the disk, and where the working file must then be.
struct Paso
{
    // Label shown through SCOPED_TRACE when a check in this step fails.
    const char* que;
    // Changes the disk just before the save, such as making a folder full or read-only.
    std::function<void(const Disco&)> antes;
    // Whether `guardaImagenTemporal` must succeed; when false it must throw ErrorPlataforma.
    bool seGuarda;
    // Where the working file must exist after the step, whether the save succeeded or failed.
    bool enPrograma;
    bool enCache;
};

// One test parameter: `alArrancar` changes the disk before Main runs, `enProgramaAlArrancar` says
// which folder holds the file after start-up (the other must not), then the steps run in order.
struct Sesion
{
    const char* nombre;
    std::function<void(const Disco&)> alArrancar;
    bool enProgramaAlArrancar;
    std::vector<Paso> pasos;
};

// Lets gtest print a session by its name in failure output instead of its raw bytes.
void PrintTo(const Sesion& s, std::ostream* salida)
{
    *salida << s.nombre;
}

void nada(const Disco&) {}

// Each session checks that only one working file exists. For example, in "a la caché y de vuelta"
// the read-only program folder sends the file to the cache; once the folder is writable again, the
// next save puts it in the program folder and the cache copy must be gone.
const Sesion sesiones[] = {
    {"todo en la carpeta del programa", nada, true,
     {{"otra imagen", nada, true, true, false}, {"y otra", nada, true, true, false}}},
    {"a la caché y de vuelta",
     [](const Disco& d) { d.p.carpetaSoloLectura(d.p.carpetaPrograma()); }, false,
     {{"la carpeta sigue sin permiso", nada, true, false, true},
      {"la carpeta se puede escribir de nuevo",
       [](const Disco& d) { d.p.carpetaEscribible(d.p.carpetaPrograma()); }, true, true, false}}},
    {"disco lleno al arrancar",
     [](const Disco& d) { d.p.escrituraCortada(d.programa().string()); }, false,
     {{"ya hay sitio", nada, true, true, false}}},
    {"disco lleno a media sesión", nada, true,
     {{"lleno en el programa", [](const Disco& d) { d.p.escrituraCortada(d.programa().string()); }, true, false,
       true},
      {"lleno en los dos",
       [](const Disco& d) {
           // With both folders full the save throws, and neither folder may keep a file, not even
           // the earlier good one.
           d.p.escrituraCortada(d.programa().string());
           d.p.escrituraCortada(d.cache().string());
       },
       false, false, false},
      {"hay sitio otra vez", nada, true, true, false}}},
    {"un enlace puesto en su nombre", nada, true,
     {{"enlace a un archivo del jugador",
       [](const Disco& d) {
           // Replaces the working file with a link to the player's file. The save must leave a
           // regular file there, and the player's text must be unchanged at the end.
           fs::remove(d.programa());
           fs::create_symlink(d.delJugador(), d.programa());
       },
       true, true, false}}},
};

// Reads the whole file as bytes; a missing file gives an empty string.
std::string contenido(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Uses symlink_status so that a link counts as present even when it dangles, and it is not
// followed to its target.
bool hayArchivo(const fs::path& ruta)
{
    return fs::exists(fs::symlink_status(ruta));
}

class ArchivoTrabajo : public ::testing::TestWithParam<Sesion>
{
protected:
    // Writes the player's file first, so that `alArrancar` or a step can link to it. Advancing
    // 3000 ms then ends the splash and loads the main window.
    void arranca()
    {
        std::ofstream(d.delJugador()) << "querida abuela";
        GetParam().alArrancar(d);
        programa = Main(p);
        p.avanza(3000);
        ASSERT_NE(programa->teselario(), nullptr);
    }

    void juegaLosPasos()
    {
        EXPECT_EQ(hayArchivo(d.programa()), GetParam().enProgramaAlArrancar);
        EXPECT_EQ(hayArchivo(d.cache()), !GetParam().enProgramaAlArrancar);
        // Each step's picture gets the next tag, so the first one is 0x102031. The read-back at
        // the end of the step proves the file holds this step's picture, not an earlier one.
        std::uint32_t etiqueta = 0x102030;
        for (const Paso& paso : GetParam().pasos) {
            SCOPED_TRACE(paso.que);
            paso.antes(d);
            const Dibujo nuevo = dibujoMemoria(800, 600, ++etiqueta);
            if (paso.seGuarda) {
                EXPECT_NO_THROW(programa->teselario()->guardaImagenTemporal(nuevo));
            } else {
                // Only ErrorPlataforma is caught; a save that returns normally is recorded as a
                // failure.
                try {
                    programa->teselario()->guardaImagenTemporal(nuevo);
                    ADD_FAILURE() << "the save did not fail";
                } catch (const ErrorPlataforma& e) {
                    // Both folders, each with its reason.
                    const std::string texto = e.what();
                    // The message must name each folder with its own reason.
                    EXPECT_NE(texto.find("carpeta del programa: No queda espacio"), std::string::npos) << texto;
                    EXPECT_NE(texto.find("carpeta de caché: No queda espacio"), std::string::npos) << texto;
                }
            }
            EXPECT_EQ(hayArchivo(d.programa()), paso.enPrograma);
            EXPECT_EQ(hayArchivo(d.cache()), paso.enCache);
            if (paso.seGuarda) {
                // A successful save puts the file where the step expects it, and the path the
                // program reports must be that same one.
                const fs::path ruta = paso.enPrograma ? d.programa() : d.cache();
                EXPECT_EQ(programa->teselario()->rutaImagenTemporal(), ruta.string());
                // A regular file, not a link, so the save did not write through a link left in its
                // place.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ruta)));
                EXPECT_EQ(etiquetaDe(p.cargaDibujo(ruta.string())), etiqueta);
            }
        }
    }

    // After the end neither file may remain, and the player's file must still hold its original
    // text.
    void compruebaQueNoQuedaNada()
    {
        EXPECT_FALSE(hayArchivo(d.programa()));
        EXPECT_FALSE(hayArchivo(d.cache()));
        EXPECT_EQ(contenido(d.delJugador()), "querida abuela");
    }

    PlataformaMemoria p;
    Disco d{p};
    // Declared last, so it is destroyed first, while `p` and `d` still exist.
    std::unique_ptr<Programa> programa;
};

TEST_P(ArchivoTrabajo, AlCerrarLaVentanaNoQuedaNinguno)
{
    arranca();
    juegaLosPasos();
    try {
        // The close ends the program by throwing FinPrograma; returning normally is a failure.
        p.buscaVentana("Teselario")->cierraUsuario();
        ADD_FAILURE() << "the program did not end";
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 0);
    }
    compruebaQueNoQuedaNada();
}

TEST_P(ArchivoTrabajo, CuandoElSistemaPideElFinNoQuedaNinguno)
{
    arranca();
    juegaLosPasos();
    // The request is only acted on when events are processed.
    p.pideFin();
    try {
        p.procesaEventos();
        ADD_FAILURE() << "the program did not end";
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 0);
    }
    // The end asked for by the system shows no message.
    EXPECT_TRUE(p.mensajes().empty());
    compruebaQueNoQuedaNada();
}

// Test names accept only letters, digits and '_', so every other byte becomes '_'. For example,
// "disco lleno al arrancar" becomes "disco_lleno_al_arrancar", and each byte of a non-ASCII letter
// such as the é in caché also becomes '_'.
INSTANTIATE_TEST_SUITE_P(Sesiones, ArchivoTrabajo, ::testing::ValuesIn(sesiones),
                         [](const ::testing::TestParamInfo<Sesion>& i) {
                             std::string n;
                             for (char c : std::string(i.param.nombre))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

// Ending during the splash leaves no working file in the program folder.
TEST(FinPedido, DuranteLaPresentacionTerminaSinMas)
{
    PlataformaMemoria p;
    auto programa = Main(p);
    p.pideFin();
    try {
        p.procesaEventos();
        ADD_FAILURE() << "the program did not end";
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 0);
    }
    EXPECT_FALSE(hayArchivo(fs::path(p.carpetaPrograma()) / "Imagen_temporal.bmp"));
}

} // namespace
} // namespace tes
