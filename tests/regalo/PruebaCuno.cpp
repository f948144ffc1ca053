// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Cuno.h"

#include "Disco.h"
#include "PlataformaFalsa.h"
#include "gift/Regalo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace tes {
namespace {

namespace fs = std::filesystem;
using prueba::Bytes;

// The result of one run of the tool: its exit status, or -1, together with everything it printed.
struct Salida
{
    int estado;
    std::string texto;  // standard output and error together
};

// Runs the tool at TESELARIO_CUNO through the shell with its arguments as given, so callers quote
// paths themselves with entreComillas; stderr is merged into the pipe and read until the end.
Salida ejecutaCuno(const std::string& argumentos)
{
    const std::string orden = std::string("'") + TESELARIO_CUNO + "' " + argumentos + " 2>&1";
    FILE* tubo = ::popen(orden.c_str(), "r");
    // When popen cannot start the shell, the result has status -1 and a short text.
    if (!tubo)
        return {-1, "no se pudo ejecutar"};
    std::string texto;
    char bloque[256];
    // fread returns 0 at end of file or on error, which ends the loop.
    while (const std::size_t n = std::fread(bloque, 1, sizeof bloque, tubo))
        texto.append(bloque, n);
    const int estado = ::pclose(tubo);
    // WEXITSTATUS is only meaningful when WIFEXITED holds; a run ended by a signal gives -1.
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, texto};
}

std::string entreComillas(const std::string& ruta)
{
    return "'" + ruta + "'";
}

TEST(Cuno, Nombres)
{
    struct Caso
    {
        const char* ruta;
        bool esCuno;
        const char* cuno;
    };
    // An extension other than .rpw is replaced by .rpw and a name without one gets .rpw added; a
    // leading dot is not an extension, a dot in a folder name is ignored, and an uppercase .RPW
    // counts as a stamp and is returned with a lowercase extension.
    const std::vector<Caso> casos = {
        {"/a/premio.cpw", false, "/a/premio.rpw"},
        {"/a/foto.jpg", false, "/a/foto.rpw"},
        {"/a/sin_extension", false, "/a/sin_extension.rpw"},
        {"/a/.oculto", false, "/a/.oculto.rpw"},
        {"/a.b/dos.puntos.txt", false, "/a.b/dos.puntos.rpw"},
        {"relativo.rpw", true, "relativo.rpw"},
        {"/a/MAYUS.RPW", true, "/a/MAYUS.rpw"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(esNombreCuno(caso.ruta), caso.esCuno) << caso.ruta;
        EXPECT_EQ(nombreCuno(caso.ruta), caso.cuno) << caso.ruta;
    }
    // Reclaiming maps .rpw back to .cpw in either case.
    EXPECT_EQ(nombreReclamado("/a/x.rpw"), "/a/x.cpw");
    EXPECT_EQ(nombreReclamado("/a/x.RPW"), "/a/x.cpw");
    // "pw" has no dot, so it is not a stamp name.
    EXPECT_FALSE(esNombreCuno("pw"));
}

// Each test gets its own temporary folder, trabajo, for the files it makes.
class PruebaCuno : public ::testing::Test
{
protected:
    /// Claims `ruta` in the game, with the settings installed beside it.
    void reclama(const std::string& ruta)
    {
        // The fake platform is rooted at the program folder, so the claim reads the settings
        // installed there.
        prueba::PlataformaFalsa plataforma(TESELARIO_CARPETA_PROGRAMA);
        Generador generador;
        Regalo regalo(plataforma, generador);
        plataforma.respuestaDialogo = ruta;
        regalo.Coge_regalo();
        // Any recorded message means the claim did not go through silently.
        EXPECT_TRUE(plataforma.mensajes.empty()) << ruta;
    }

    prueba::CarpetaTemporal trabajo;
};

// Stamps already handed out must keep claiming to the same bytes: any
// change to the generator, the restart constant or the keys breaks this.
TEST_F(PruebaCuno, MuestraGuardadaSeReclamaIgual)
{
    const std::string datos = std::string(TESELARIO_CARPETA_PRUEBAS) + "/datos/";
    // The stored sample is copied in first because claiming it consumes the .rpw.
    fs::copy_file(datos + "muestra.rpw", trabajo / "muestra.rpw");
    reclama(trabajo / "muestra.rpw");
    EXPECT_FALSE(fs::exists(trabajo / "muestra.rpw"));
    EXPECT_EQ(prueba::leeArchivo(trabajo / "muestra.cpw"), prueba::leeArchivo(datos + "muestra.cpw"));
}

TEST_F(PruebaCuno, ElCunoDeLaHerramientaDevuelveElOriginal)
{
    struct Caso
    {
        const char* nombre;
        std::size_t tamano;
        const char* cuno;
        const char* reclamado;
    };
    // The sizes cover exactly 2000 bytes, an odd size and one much larger, and each case is named
    // with and without an extension.
    const std::vector<Caso> casos = {
        {"premio.cpw", 2000, "premio.rpw", "premio.cpw"},
        {"foto.jpg", 4321, "foto.rpw", "foto.cpw"},
        {"sin_extension", 70000, "sin_extension.rpw", "sin_extension.cpw"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The random bytes are seeded with the size, so each case's content is the same on every
        // run.
        const Bytes original = prueba::bytesAleatorios(caso.tamano, static_cast<std::uint32_t>(caso.tamano));
        prueba::escribeArchivo(trabajo / caso.nombre, original);

        const Salida salida = ejecutaCuno(entreComillas(trabajo / caso.nombre));
        ASSERT_EQ(salida.estado, 0) << salida.texto;
        EXPECT_EQ(prueba::leeArchivo(trabajo / caso.nombre), original);
        const Bytes cuno = prueba::leeArchivo(trabajo / caso.cuno);
        // The stamp has the original's length and differs in its first 2000 bytes, but every later
        // byte is unchanged.
        ASSERT_EQ(cuno.size(), original.size());
        EXPECT_NE(Bytes(cuno.begin(), cuno.begin() + 2000), Bytes(original.begin(), original.begin() + 2000));
        EXPECT_TRUE(std::equal(cuno.begin() + 2000, cuno.end(), original.begin() + 2000));

        // The original is removed so the claim must rebuild it from the stamp alone.
        fs::remove(trabajo / caso.nombre);
        reclama(trabajo / caso.cuno);
        EXPECT_EQ(prueba::leeArchivo(trabajo / caso.reclamado), original);
        // After the claim the folder holds a single entry, because the stamp is consumed.
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()).size(), 1u);
        fs::remove(trabajo / caso.reclamado);
    }
}

TEST_F(PruebaCuno, LaHerramientaRechazaSinTocarNada)
{
    // 1999 bytes is one byte under the 2000 the tool needs.
    prueba::escribeArchivo(trabajo / "corto.cpw", prueba::bytesAleatorios(1999, 1));
    prueba::escribeArchivo(trabajo / "vacio.cpw", {});
    prueba::escribeArchivo(trabajo / "ocupado.cpw", prueba::bytesAleatorios(3000, 2));
    // ocupado.cpw cannot be stamped because ocupado.rpw already exists.
    prueba::escribeArchivo(trabajo / "ocupado.rpw", prueba::bytesAleatorios(10, 3));
    // The stamp name of a .rpw file is the file itself.
    prueba::escribeArchivo(trabajo / "mismo.rpw", prueba::bytesAleatorios(3000, 4));
    fs::create_directory(trabajo / "carpeta.cpw");
    // A snapshot taken before any run is compared after every case, so a refusal that left any
    // trace would fail.
    const auto antes = prueba::instantanea(trabajo.ruta());

    struct Caso
    {
        const char* nombre;
        std::string argumentos;
        int estado;
    };
    // Problems with the file give status 1, and a wrong number of arguments gives 2.
    const std::vector<Caso> casos = {
        {"menos de 2000 bytes", entreComillas(trabajo / "corto.cpw"), 1},
        {"vacío", entreComillas(trabajo / "vacio.cpw"), 1},
        {"el cuño ya existe", entreComillas(trabajo / "ocupado.cpw"), 1},
        {"el cuño sería él mismo", entreComillas(trabajo / "mismo.rpw"), 1},
        {"no existe", entreComillas(trabajo / "falta.cpw"), 1},
        {"carpeta", entreComillas(trabajo / "carpeta.cpw"), 1},
        {"sin argumentos", "", 2},
        {"dos argumentos", entreComillas(trabajo / "ocupado.cpw") + " " + entreComillas(trabajo / "corto.cpw"), 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Salida salida = ejecutaCuno(caso.argumentos);
        EXPECT_EQ(salida.estado, caso.estado) << salida.texto;
        // Every refusal reports its reason prefixed with the tool's name.
        EXPECT_NE(salida.texto.find("teselario-cuno: "), std::string::npos) << salida.texto;
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
    }
}

TEST(CunoAyuda, ExplicaElNombreDelCuno)
{
    // --help exits with 0 and shows the usage line along with a worked round trip of a name.
    const Salida salida = ejecutaCuno("--help");
    EXPECT_EQ(salida.estado, 0);
    EXPECT_NE(salida.texto.find("Uso: teselario-cuno ARCHIVO"), std::string::npos) << salida.texto;
    EXPECT_NE(salida.texto.find("premio.cpw -> premio.rpw -> premio.cpw"), std::string::npos) << salida.texto;
}

} // namespace
} // namespace tes
