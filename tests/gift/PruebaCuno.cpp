// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Cuno.h"

#include "Disco.h"
#include "PlataformaFalsa.h"
#include "gift/Regalo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace tes {
namespace {

namespace fs = std::filesystem;
using prueba::Bytes;

// Exit status and captured text of one run of the tool.
struct Salida
{
    int estado;
    std::string texto;  // standard output and error together
};

// Runs the tool through the shell; the program path is put in single quotes, while argumentos goes
// in as shell text that callers quote themselves. 2>&1 merges error output into the captured text.
Salida ejecutaCuno(const std::string& argumentos, const std::string& programa = TESELARIO_CUNO)
{
    const std::string orden = "'" + programa + "' " + argumentos + " 2>&1";
    FILE* tubo = ::popen(orden.c_str(), "r");
    if (!tubo)
        return {-1, "no se pudo ejecutar"};
    std::string texto;
    char bloque[256];
    // The loop reads blocks until fread returns 0 and appends each block with its exact length.
    while (const std::size_t n = std::fread(bloque, 1, sizeof bloque, tubo))
        texto.append(bloque, n);
    const int estado = ::pclose(tubo);
    // A run that did not exit normally reports -1 instead of an exit code.
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, texto};
}

// The shell quoting holds only for paths with no single quote in them.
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
    // nombreCuno replaces the last extension with a lowercase ".rpw", or appends ".rpw" when there
    // is none; dots in folder names don't count, a name like ".oculto" keeps its leading dot, and
    // ".RPW" in any case already counts as a stamp.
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
    // nombreReclamado always gives ".cpw", whatever the stamped file's extension was, so foto.jpg
    // becomes foto.rpw and then foto.cpw.
    EXPECT_EQ(nombreReclamado("/a/x.rpw"), "/a/x.cpw");
    EXPECT_EQ(nombreReclamado("/a/x.RPW"), "/a/x.cpw");
    // "pw" is too short to end in ".rpw".
    EXPECT_FALSE(esNombreCuno("pw"));
}

// Each test gets its own working folder, trabajo, for the files it makes.
class PruebaCuno : public ::testing::Test
{
protected:
    /// Claims `ruta` in the game, with the settings installed beside it.
    void reclama(const std::string& ruta)
    {
        // One PlataformaFalsa fills both platform roles of Regalo and points at the program
        // folder, so the installed settings are used.
        prueba::PlataformaFalsa plataforma(TESELARIO_CARPETA_PROGRAMA);
        Generador generador;
        Regalo regalo(plataforma, plataforma, generador);
        // The file dialog will answer with ruta.
        plataforma.respuestasDialogo = {ruta};
        regalo.Coge_regalo();
        // Any message shown to the player means the claim failed.
        EXPECT_TRUE(plataforma.mensajes.empty()) << ruta;
    }

    prueba::CarpetaTemporal trabajo;
};

// Stamps already handed out must keep claiming to the same bytes: any
// change to the generator, the restart constant or the keys breaks this.
TEST_F(PruebaCuno, MuestraGuardadaSeReclamaIgual)
{
    const std::string datos = std::string(TESELARIO_CARPETA_PRUEBAS) + "/data/";
    // The stamp is copied first, because a claim removes the stamp it reads.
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
    // The sizes are exactly 2000, a bit more and far more; the extensions are .cpw, another one
    // and none, and every case claims back as .cpw.
    const std::vector<Caso> casos = {
        {"premio.cpw", 2000, "premio.rpw", "premio.cpw"},
        {"foto.jpg", 4321, "foto.rpw", "foto.cpw"},
        {"sin_extension", 70000, "sin_extension.rpw", "sin_extension.cpw"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The seed is the size, so each case has different contents.
        const Bytes original = prueba::bytesAleatorios(caso.tamano, static_cast<std::uint32_t>(caso.tamano));
        prueba::escribeArchivo(trabajo / caso.nombre, original);

        const Salida salida = ejecutaCuno(entreComillas(trabajo / caso.nombre));
        ASSERT_EQ(salida.estado, 0) << salida.texto;
        EXPECT_EQ(prueba::leeArchivo(trabajo / caso.nombre), original);
        const Bytes cuno = prueba::leeArchivo(trabajo / caso.cuno);
        ASSERT_EQ(cuno.size(), original.size());
        // Only the first 2000 bytes are ciphered; the comparison below checks that the rest of the
        // stamp is copied unchanged.
        EXPECT_NE(Bytes(cuno.begin(), cuno.begin() + 2000), Bytes(original.begin(), original.begin() + 2000));
        EXPECT_TRUE(std::equal(cuno.begin() + 2000, cuno.end(), original.begin() + 2000));

        fs::remove(trabajo / caso.nombre);
        reclama(trabajo / caso.cuno);
        EXPECT_EQ(prueba::leeArchivo(trabajo / caso.reclamado), original);
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()).size(), 1u);
        fs::remove(trabajo / caso.reclamado);
    }
}

TEST_F(PruebaCuno, LaHerramientaRechazaSinTocarNada)
{
    // Each file sets up one refusal: 1999 bytes is one short of the minimum, vacio.cpw is empty,
    // ocupado.cpw's stamp name is already taken, the two .rpw files are stamps already, and
    // carpeta.cpw is a folder.
    prueba::escribeArchivo(trabajo / "corto.cpw", prueba::bytesAleatorios(1999, 1));
    prueba::escribeArchivo(trabajo / "vacio.cpw", {});
    prueba::escribeArchivo(trabajo / "ocupado.cpw", prueba::bytesAleatorios(3000, 2));
    prueba::escribeArchivo(trabajo / "ocupado.rpw", prueba::bytesAleatorios(10, 3));
    prueba::escribeArchivo(trabajo / "mismo.rpw", prueba::bytesAleatorios(3000, 4));
    prueba::escribeArchivo(trabajo / "MAYUS.RPW", prueba::bytesAleatorios(3000, 5));
    fs::create_directory(trabajo / "carpeta.cpw");
    // Every case must leave the folder exactly as this snapshot shows it, so a refusal writes
    // nothing, not even a temporary file.
    const auto antes = prueba::instantanea(trabajo.ruta());

    const auto rechazo = [](const std::string& motivo) {
        return "teselario-cuno: " + motivo + "; no se ha escrito ningún cuño\n";
    };
    const auto yaEsCuno = [&](const std::string& ruta) {
        return rechazo("«" + ruta
                       + "» ya es un cuño de regalo (.rpw); indica el archivo original, el que el jugador recibe "
                         "al reclamarlo");
    };
    // Usage errors exit with 2, refused files with 1.
    const std::string uso = "teselario-cuno: indica un solo ARCHIVO (--help para la ayuda)\n";
    struct Caso
    {
        const char* nombre;
        std::string argumentos;
        int estado;
        std::string mensaje;  // the whole output
    };
    // falta.cpw is never created.
    const std::vector<Caso> casos = {
        {"menos de 2000 bytes", entreComillas(trabajo / "corto.cpw"), 1,
         rechazo("«" + (trabajo / "corto.cpw") + "» tiene 1999 bytes; un cuño necesita al menos 2000")},
        {"vacío", entreComillas(trabajo / "vacio.cpw"), 1,
         rechazo("«" + (trabajo / "vacio.cpw") + "» tiene 0 bytes; un cuño necesita al menos 2000")},
        {"el cuño ya existe", entreComillas(trabajo / "ocupado.cpw"), 1,
         rechazo("Ya existe «" + (trabajo / "ocupado.rpw") + "»")},
        {"ya es un cuño", entreComillas(trabajo / "mismo.rpw"), 1, yaEsCuno(trabajo / "mismo.rpw")},
        {"ya es un cuño, en mayúsculas", entreComillas(trabajo / "MAYUS.RPW"), 1, yaEsCuno(trabajo / "MAYUS.RPW")},
        {"no existe", entreComillas(trabajo / "falta.cpw"), 1,
         rechazo("No se encuentra «" + (trabajo / "falta.cpw") + "»")},
        {"carpeta", entreComillas(trabajo / "carpeta.cpw"), 1,
         rechazo("«" + (trabajo / "carpeta.cpw") + "» no es un archivo normal")},
        {"sin argumentos", "", 2, uso},
        {"dos argumentos", entreComillas(trabajo / "ocupado.cpw") + " " + entreComillas(trabajo / "corto.cpw"), 2, uso},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Salida salida = ejecutaCuno(caso.argumentos);
        EXPECT_EQ(salida.estado, caso.estado) << salida.texto;
        EXPECT_NE(salida.texto.find("teselario-cuno: "), std::string::npos) << salida.texto;
        // The whole output must match, so nothing else may be printed.
        EXPECT_EQ(salida.texto, caso.mensaje);
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
    }
}

TEST(CunoAyuda, ExplicaElNombreDelCuno)
{
    const Salida salida = ejecutaCuno("--help");
    EXPECT_EQ(salida.estado, 0);
    // Help exits with 0 and shows the name cycle from original to stamp and back.
    EXPECT_NE(salida.texto.find("Uso: teselario-cuno ARCHIVO"), std::string::npos) << salida.texto;
    EXPECT_NE(salida.texto.find("premio.cpw -> premio.rpw -> premio.cpw"), std::string::npos) << salida.texto;
}

// The longest name a folder allows is a valid stamp name: the hidden file
// the stamp is written through must not need a longer one.
TEST_F(PruebaCuno, LaHerramientaAceptaElNombreMasLargo)
{
    const std::string original = std::string(251, 'p') + ".cpw";  // 255 characters
    const Bytes bytes = prueba::bytesAleatorios(2500, 6);
    prueba::escribeArchivo(trabajo / original, bytes);

    const Salida salida = ejecutaCuno(entreComillas(trabajo / original));

    // Changing .cpw to .rpw keeps the length, so the stamp name is also 255 characters.
    const std::string cuno = std::string(251, 'p') + ".rpw";
    EXPECT_EQ(salida.estado, 0) << salida.texto;
    EXPECT_EQ(salida.texto, "Cuño escrito: " + (trabajo / cuno) + "\n");
    // Exactly two entries remain, the original and its stamp: no temporary file is left.
    EXPECT_EQ(prueba::instantanea(trabajo.ruta()).size(), 2u);
    fs::remove(trabajo / original);
    reclama(trabajo / cuno);
    EXPECT_EQ(prueba::leeArchivo(trabajo / original), bytes);
}

// A real system error reaches the user in Spanish, naming the stamp.
TEST_F(PruebaCuno, UnErrorDelSistemaSeDiceEnEspanol)
{
    // 252 characters plus ".rpw" makes 256, one more than the 255 the test above accepts.
    const std::string original = std::string(252, 'q');  // its stamp's name is one too long
    prueba::escribeArchivo(trabajo / original, prueba::bytesAleatorios(2500, 7));
    const auto antes = prueba::instantanea(trabajo.ruta());

    const Salida salida = ejecutaCuno(entreComillas(trabajo / original));

    EXPECT_EQ(salida.estado, 1);
    // The cause is describeErrorSistema's phrase for a name that is too long, not the C library's
    // English text.
    EXPECT_EQ(salida.texto, "teselario-cuno: No se puede crear «" + (trabajo / (original + ".rpw"))
                                + "»: el nombre es demasiado largo; no se ha escrito ningún cuño\n");
    EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
}

TEST_F(PruebaCuno, LaHerramientaSinAjustesLoDice)
{
    prueba::CarpetaTemporal programa;
    // A copy of the tool in a new folder of its own, where no settings sit beside it, as the
    // expected message's path shows.
    const std::string herramienta = programa / "teselario-cuno";
    fs::copy_file(TESELARIO_CUNO, herramienta);
    prueba::escribeArchivo(trabajo / "premio.cpw", prueba::bytesAleatorios(2500, 8));
    const std::string rutaAjustes = programa / kArchivoAjustesRegalo;
    struct Caso
    {
        const char* nombre;
        std::function<void()> prepara;
    };
    // The first case adds nothing; the second writes "x\n", a line without '=', which the parser
    // rejects. Both give the same message.
    const std::vector<Caso> casos = {
        {"ausentes", [] {}},
        {"dañados", [&] { prueba::escribeArchivo(rutaAjustes, {'x', '\n'}); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.prepara();
        const auto antes = prueba::instantanea(trabajo.ruta());

        const Salida salida = ejecutaCuno(entreComillas(trabajo / "premio.cpw"), herramienta);

        EXPECT_EQ(salida.estado, 1);
        EXPECT_EQ(salida.texto, "teselario-cuno: faltan o no son válidos los ajustes de «" + rutaAjustes + "»\n");
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
    }
}

// Each step of writing a stamp that can fail says which of the user's files
// it could not read or write, in Spanish, and never the hidden temporary
// file the stamp is written through.
TEST_F(PruebaCuno, CadaPasoFallidoNombraSoloLosArchivosDelUsuario)
{
    const std::string original = trabajo / "premio.cpw";
    const std::string cuno = trabajo / "premio.rpw";
    prueba::escribeArchivo(original, prueba::bytesAleatorios(2500, 9));
    const auto antes = prueba::instantanea(trabajo.ruta());
    const AjustesRegalo ajustes =
        *leeAjustesRegalo((fs::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo).string());
    const std::string causa = ": error de entrada/salida";
    // Each failing step is paired with the message it must produce: closing the temporary reads as
    // a failed write of the stamp and publishing it as a failed creation, so the hidden file is
    // never named. The cause is the text for EIO.
    const std::vector<std::pair<PasoArchivo, std::string>> casos = {
        {PasoArchivo::AbrirOriginal, "No se puede abrir «" + original + "»" + causa},
        {PasoArchivo::LeerOriginal, "No se puede leer «" + original + "»" + causa},
        {PasoArchivo::CrearTemporal, "No se puede crear «" + cuno + "»" + causa},
        {PasoArchivo::EscribirTemporal, "No se puede escribir «" + cuno + "»" + causa},
        {PasoArchivo::CerrarTemporal, "No se puede escribir «" + cuno + "»" + causa},
        {PasoArchivo::PublicarDestino, "No se puede crear «" + cuno + "»" + causa},
    };
    for (const auto& [paso, esperado] : casos) {
        SCOPED_TRACE(esperado);
        try {
            // The check is called at each step and makes the step fail when it returns true, so
            // exactly one step fails per case.
            haceCuno(original, ajustes, [paso](PasoArchivo p) { return p == paso; });
            // Reaching this line means no step reported a failure.
            ADD_FAILURE() << "el cuño se escribió";
        } catch (const ErrorArchivo& error) {
            EXPECT_EQ(std::string(error.what()), esperado);
        }
        // After every failure the folder is unchanged: no stamp and no temporary file remain.
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
    }
}

} // namespace
} // namespace tes
