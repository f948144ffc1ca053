// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Regalo.h"

#include "Disco.h"
#include "PlataformaFalsa.h"
#include "SucesionPrueba.h"
#include "gift/Cifrado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>

namespace tes {
namespace {

namespace fs = std::filesystem;
using prueba::Bytes;

using prueba::siguientes;

// Fixture for the gift claim. Each test gets its own temporary program folder holding a copy of
// the shipped gift settings, and a work folder for the player's files. It also gets a fake
// platform that replays scripted dialog and question answers and records the dialogs, messages and
// questions it is shown. A Regalo is wired to that platform and to the fixture's generator.
class PruebaRegalo : public ::testing::Test
{
protected:
    // The settings file is copied into the temporary program folder first, so tests that damage it
    // only ever touch the copy.
    PruebaRegalo()
    {
        fs::copy_file(fs::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo, programa / kArchivoAjustesRegalo);
        // Dereferencing the result assumes the shipped settings parse. `ajustes` keeps these good
        // values for computing expected output even after a test breaks the file on disk.
        ajustes = *leeAjustesRegalo(programa / kArchivoAjustesRegalo);
        // The generator is given a fixed starting state set by the fixture, so every test compares
        // generators from the same known point.
        generador.Rnd(-99);
        generador.Randomize(3.5);
    }

    // Writes pseudo-random bytes to a file in the work folder and returns them. The seed is
    // size*31 plus name length. For example, a 3000-byte "cuno.rpw" uses 93000+8 = 93008, so the
    // same call gives the same bytes on every run.
    Bytes creaCuno(const std::string& nombre, std::size_t tamano)
    {
        Bytes bytes = prueba::bytesAleatorios(tamano, static_cast<std::uint32_t>(tamano * 31 + nombre.size()));
        prueba::escribeArchivo(trabajo / nombre, bytes);
        return bytes;
    }

    /// The content a claim must give: both sequences XORed over the first
    /// 2000 bytes, a shorter file padded with zeros first.
    Bytes reclamado(Bytes bytes) const
    {
        // A local generator is used so that building the expected content never moves the
        // fixture's generator, whose state the tests compare afterwards.
        Generador g;
        const SecuenciaCifrado k1 = secuenciaPasada(g, ajustes.constante, ajustes.clave1);
        const SecuenciaCifrado k2 = secuenciaPasada(g, ajustes.constante, ajustes.clave2);
        // Padding first keeps the XOR loop inside the buffer. For example, a 100-byte file becomes
        // 2000 bytes, and its 1900 zero bytes are XORed too; bytes past 2000 in longer files stay
        // untouched.
        bytes.resize(std::max(bytes.size(), kBytesCifrados), 0);
        // XORing with k1^k2 at once equals applying the k1 pass and then the k2 pass, because XOR
        // is associative.
        for (std::size_t j = 0; j < kBytesCifrados; ++j)
            bytes[j] ^= static_cast<std::uint8_t>(k1[j] ^ k2[j]);
        return bytes;
    }

    // ASSERT_EQ on failure returns only from this helper, so the calling test goes on with its
    // other checks. Every recorded dialog, not just the last, must carry the same filter and
    // options.
    void esperaDialogoPedido(std::size_t veces)
    {
        ASSERT_EQ(plataforma.dialogos.size(), veces);
        for (const auto& d : plataforma.dialogos) {
            EXPECT_EQ(d.descripcionFiltro, "CUÑOS DE REGALO EN RPW");
            EXPECT_EQ(d.patronFiltro, "*.rpw");
            EXPECT_EQ(d.extensionDefecto, "rpw");
            EXPECT_EQ(d.nombreInicial, "");
            EXPECT_TRUE(d.rutaDebeExistir);
        }
    }

    prueba::CarpetaTemporal programa;
    prueba::CarpetaTemporal trabajo;
    // Declared after `programa` because members initialise in declaration order and this
    // initialiser reads programa's path.
    prueba::PlataformaFalsa plataforma{programa.ruta().string()};
    AjustesRegalo ajustes;
    Generador generador;
    // Declared last so the platform (passed for both of its parameters) and the generator are
    // already constructed when it receives them.
    Regalo regalo{plataforma, plataforma, generador};
};

TEST_F(PruebaRegalo, ReclamoDescifraYRenombra)
{
    struct Caso
    {
        const char* nombre;
        std::size_t tamano;
        const char* nuevo;
    };
    // Cases cover mixed-case extensions, sizes just below, at and above the 2000-byte boundary, an
    // empty file, a large file, and a name with no dot, whose "_rpw" ending still becomes "_cpw".
    const std::vector<Caso> casos = {
        {"cuno.rpw", 5000, "cuno.cpw"},
        {"justo.RpW", 2000, "justo.cpw"},
        {"uno_mas.rpw", 2001, "uno_mas.cpw"},
        {"CORTO.RPW", 100, "CORTO.cpw"},
        {"casi.rpw", 1999, "casi.cpw"},
        {"vacio.rpw", 0, "vacio.cpw"},
        {"grande.rpw", 200000, "grande.cpw"},
        {"sinpunto_rpw", 2500, "sinpunto_cpw"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Bytes original = creaCuno(caso.nombre, caso.tamano);
        // An unusual mode, so the permission check below shows that the claimed file keeps the
        // original's mode rather than getting a default one.
        fs::permissions(trabajo / caso.nombre, fs::perms(0640));
        // A copy advanced the way a claim should advance it. After the claim, the real generator
        // must give the same next numbers as this copy.
        Generador esperado = generador;
        secuenciaRegalo(esperado, ajustes);

        plataforma.respuestasDialogo = {trabajo / caso.nombre};
        // Dialogs from the previous case are cleared, because esperaDialogoPedido counts every
        // recorded dialog.
        plataforma.dialogos.clear();
        regalo.Coge_regalo();

        esperaDialogoPedido(1);
        EXPECT_TRUE(plataforma.mensajes.empty());
        const auto disco = prueba::instantanea(trabajo.ruta());
        // Exactly one entry shows that the original was removed and no temporary file was left
        // behind.
        ASSERT_EQ(disco.size(), 1u);
        ASSERT_EQ(disco.begin()->first, caso.nuevo);
        EXPECT_EQ(disco.begin()->second.contenido, reclamado(original));
        // For example, a 100-byte file comes out 2000 bytes long, while a 5000-byte file stays
        // 5000.
        EXPECT_EQ(disco.begin()->second.contenido.size(), std::max(caso.tamano, kBytesCifrados));
        EXPECT_EQ(disco.begin()->second.permisos, fs::perms(0640));
        EXPECT_EQ(siguientes(generador), siguientes(esperado));
        // The claimed file is removed so the next case starts with an empty work folder.
        fs::remove(trabajo / caso.nuevo);
    }
}

// Running one pass twice with the same key must give back the original, padded with zeros to
// kBytesCifrados. Each size around the boundary is tried with each key.
TEST_F(PruebaRegalo, UnaPasadaDosVecesRestaura)
{
    for (std::size_t tamano : {std::size_t{1}, std::size_t{1999}, std::size_t{2000}, std::size_t{2001}, std::size_t{70000}}) {
        for (const std::string& clave : {ajustes.clave1, ajustes.clave2}) {
            SCOPED_TRACE(std::to_string(tamano) + " " + clave);
            const std::string ruta = trabajo / "pasada.rpw";
            const Bytes original = creaCuno("pasada.rpw", tamano);

            // A fresh generator run through the same pass. The check below requires Codificar2 to
            // leave the fixture's generator in this same state, even though the two started from
            // different states.
            Generador g;
            const SecuenciaCifrado k = secuenciaPasada(g, ajustes.constante, clave);
            Bytes esperado = original;
            esperado.resize(std::max(tamano, kBytesCifrados), 0);
            aplicaSecuencia(esperado, k);

            regalo.Codificar2(ruta, clave);
            EXPECT_EQ(prueba::leeArchivo(ruta), esperado);
            EXPECT_EQ(siguientes(generador), siguientes(g));

            // The second pass XORs the same keystream again, so the data returns to the original
            // and the padding bytes return to zero. The file stays padded, though.
            regalo.Codificar2(ruta, clave);
            Bytes restaurado = original;
            restaurado.resize(std::max(tamano, kBytesCifrados), 0);
            EXPECT_EQ(prueba::leeArchivo(ruta), restaurado);
            // A single file shows that neither pass left a temporary or renamed copy behind.
            EXPECT_EQ(prueba::instantanea(trabajo.ruta()).size(), 1u);
        }
    }
}

// Cancelling the dialog (a nullopt answer) must show no message and leave the disk and the
// generator exactly as they were.
TEST_F(PruebaRegalo, CancelarNoTocaNada)
{
    creaCuno("cuno.rpw", 3000);
    const auto antes = prueba::instantanea(trabajo.ruta());
    const Generador copia = generador;

    plataforma.respuestasDialogo = {std::nullopt};
    regalo.Coge_regalo();

    esperaDialogoPedido(1);
    EXPECT_TRUE(plataforma.mensajes.empty());
    EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
    EXPECT_EQ(siguientes(generador), siguientes(copia));
}

// For every way a chosen file can be refused, the test expects exactly one critical "ARCHIVO NO
// RECONOCIDO" box and a second dialog, which is cancelled. It also expects no question, and both
// folders and the generator left unchanged.
TEST_F(PruebaRegalo, CadaRechazoAvisaYDejaElDiscoIgual)
{
    // Makes only the given step fail. The predicate persists on `regalo` until it is reset to
    // empty at the start of the next case.
    const auto falloEn = [this](PasoArchivo paso) {
        regalo.inyectaFallos([paso](PasoArchivo p) { return p == paso; });
    };
    // Each case prepares the disk and returns the path the player chooses.
    struct Caso
    {
        const char* nombre;
        std::function<std::string()> prepara;
    };
    // The cases are: bad names, unusable paths, a destination that already exists, and an injected
    // failure at each file step. The close failure uses a 1500-byte file, so the padded path is
    // the one that fails.
    const std::vector<Caso> casos = {
        {"nombre sin rpw", [&] { creaCuno("cuno.txt", 3000); return trabajo / "cuno.txt"; }},
        {"rpw no al final", [&] { creaCuno("cuno.rpw.bak", 3000); return trabajo / "cuno.rpw.bak"; }},
        {"archivo inexistente", [&] { return trabajo / "falta.rpw"; }},
        {"carpeta", [&] { fs::create_directory(trabajo / "carpeta.rpw"); return trabajo / "carpeta.rpw"; }},
        {"enlace simbólico",
         [&] {
             creaCuno("real.rpw", 3000);
             // The link target is relative, so it resolves against the link's own folder.
             fs::create_symlink("real.rpw", trabajo.ruta() / "enlace.rpw");
             return trabajo / "enlace.rpw";
         }},
        {"archivo de solo lectura",
         [&] {
             creaCuno("cuno.rpw", 3000);
             fs::permissions(trabajo / "cuno.rpw", fs::perms(0444));
             return trabajo / "cuno.rpw";
         }},
        {"carpeta de solo lectura",
         [&] {
             fs::create_directory(trabajo / "cerrada");
             creaCuno("cerrada/cuno.rpw", 3000);
             // The folder is made read-only after the file is written, so the file itself is
             // writable but nothing can be created or renamed beside it.
             fs::permissions(trabajo / "cerrada", fs::perms(0555));
             return trabajo / "cerrada/cuno.rpw";
         }},
        {"ruta a través de un archivo", [&] { creaCuno("plano.txt", 10); return trabajo / "plano.txt/cuno.rpw"; }},
        {"destino ya existe",
         [&] {
             creaCuno("cuno.rpw", 3000);
             creaCuno("cuno.cpw", 2500);
             return trabajo / "cuno.rpw";
         }},
        {"destino es una carpeta",
         [&] {
             creaCuno("cuno.rpw", 3000);
             fs::create_directory(trabajo / "cuno.cpw");
             return trabajo / "cuno.rpw";
         }},
        {"fallo al abrir", [&] { falloEn(PasoArchivo::AbrirOriginal); creaCuno("cuno.rpw", 3000); return trabajo / "cuno.rpw"; }},
        {"fallo al leer", [&] { falloEn(PasoArchivo::LeerOriginal); creaCuno("cuno.rpw", 3000); return trabajo / "cuno.rpw"; }},
        {"fallo al crear", [&] { falloEn(PasoArchivo::CrearTemporal); creaCuno("cuno.rpw", 3000); return trabajo / "cuno.rpw"; }},
        {"fallo al escribir", [&] { falloEn(PasoArchivo::EscribirTemporal); creaCuno("cuno.rpw", 3000); return trabajo / "cuno.rpw"; }},
        {"fallo al cerrar", [&] { falloEn(PasoArchivo::CerrarTemporal); creaCuno("cuno.rpw", 1500); return trabajo / "cuno.rpw"; }},
        {"fallo al renombrar", [&] { falloEn(PasoArchivo::PublicarDestino); creaCuno("cuno.rpw", 3000); return trabajo / "cuno.rpw"; }},
        {"fallo al quitar el original", [&] { falloEn(PasoArchivo::BorrarOriginal); creaCuno("cuno.rpw", 3000); return trabajo / "cuno.rpw"; }},
    };
    const fs::path ajustesBuenos = fs::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A clean start for every case.
        for (const auto& e : fs::directory_iterator(trabajo.ruta())) {
            if (!e.is_symlink())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
            fs::remove_all(e.path());
        }
        // The good settings are restored, overwriting whatever is there, so a refusal can only
        // come from the chosen file.
        fs::copy_file(ajustesBuenos, programa / kArchivoAjustesRegalo, fs::copy_options::overwrite_existing);
        regalo.inyectaFallos({});
        plataforma.mensajes.clear();
        plataforma.dialogos.clear();

        // The refused file, then a cancel in the dialog that opens again.
        plataforma.respuestasDialogo = {caso.prepara(), std::nullopt};
        // Snapshots are taken after `prepara` has run, so the files it created are the baseline
        // that must survive unchanged.
        const auto antesTrabajo = prueba::instantanea(trabajo.ruta());
        const auto antesPrograma = prueba::instantanea(programa.ruta());
        const Generador copia = generador;

        regalo.Coge_regalo();

        esperaDialogoPedido(2);
        EXPECT_TRUE(plataforma.preguntas.empty());
        const std::vector<prueba::PlataformaFalsa::Mensaje> aviso = {
            {"ARCHIVO NO RECONOCIDO", "AVISO", IconoMensaje::Critico}};
        EXPECT_EQ(plataforma.mensajes, aviso);
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antesTrabajo);
        EXPECT_EQ(prueba::instantanea(programa.ruta()), antesPrograma);
        EXPECT_EQ(siguientes(generador), siguientes(copia));
    }
}

// A single pass that fails at any injected step must throw ErrorArchivo, leave the file
// byte-for-byte as it was, and not move the generator.
TEST_F(PruebaRegalo, UnaPasadaFallidaDejaElArchivoIgual)
{
    for (PasoArchivo paso : {PasoArchivo::AbrirOriginal, PasoArchivo::LeerOriginal, PasoArchivo::CrearTemporal,
                             PasoArchivo::EscribirTemporal, PasoArchivo::CerrarTemporal, PasoArchivo::PublicarDestino}) {
        SCOPED_TRACE(static_cast<int>(paso));
        // Rewriting the same name and size gives identical content each iteration, so every step
        // starts from the same file.
        creaCuno("pasada.rpw", 2600);
        const auto antes = prueba::instantanea(trabajo.ruta());
        const Generador copia = generador;
        // Installed after the snapshot and the generator copy, and replaced on each iteration, so
        // only one step fails per run.
        regalo.inyectaFallos([paso](PasoArchivo p) { return p == paso; });
        EXPECT_THROW(regalo.Codificar2(trabajo / "pasada.rpw", ajustes.clave1), ErrorArchivo);
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antes);
        EXPECT_EQ(siguientes(generador), siguientes(copia));
    }
}

// Damaging the settings beside the program, as a broken installation would.
struct DanoAjustes
{
    const char* nombre;
    // Only the removal case sets this flag; a folder or a pipe in the file's place counts as
    // damaged, not missing.
    bool falta;                // the file is gone, not just damaged
    // Receives the settings path and damages the file in place.
    std::function<void(const fs::path&)> dana;
};

std::vector<DanoAjustes> danosAjustes()
{
    const auto escribe = [](std::string texto) {
        // The text is captured by value because the returned lambda outlives this call. Each call
        // truncates the file before writing.
        return [texto](const fs::path& ruta) { std::ofstream(ruta, std::ios::trunc) << texto; };
    };
    return {
        {"ausentes", true, [](const fs::path& ruta) { fs::remove(ruta); }},
        {"vacíos", false, escribe("")},
        {"con clave corta", false, escribe("constante=-2417\nclave1=TeselaDorad\nclave2=Cuadro9\n")},
        {"con constante positiva", false, escribe("constante=2417\nclave1=TeselaDorada\nclave2=Cuadro9\n")},
        {"sin segunda clave", false, escribe("constante=-2417\nclave1=TeselaDorada\n")},
        {"una carpeta en su lugar", false,
         [](const fs::path& ruta) {
             fs::remove(ruta);
             fs::create_directory(ruta);
         }},
        {"una tubería en su lugar", false,
         [](const fs::path& ruta) {
             fs::remove(ruta);
             ::mkfifo(ruta.c_str(), 0600);
         }},
    };
}

// With broken settings, a question built by avisoAjustesRegalo must come before any file dialog.
// An empty answer list means the player cancels, which ends the claim with both folders and the
// generator unchanged.
TEST_F(PruebaRegalo, AjustesDefectuososSeAvisanAntesDelDialogoYCancelarTermina)
{
    const fs::path rutaAjustes = programa.ruta() / kArchivoAjustesRegalo;
    for (const auto& dano : danosAjustes()) {
        SCOPED_TRACE(dano.nombre);
        // remove_all because a previous case may have left a folder or a pipe here, which
        // copy_file would not replace.
        fs::remove_all(rutaAjustes);
        fs::copy_file(fs::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo, rutaAjustes);
        dano.dana(rutaAjustes);
        creaCuno("cuno.rpw", 3000);
        plataforma.dialogos.clear();
        plataforma.preguntas.clear();
        plataforma.respuestasDialogo = {trabajo / "cuno.rpw"};
        plataforma.respuestasPregunta.clear();  // the player cancels
        const auto antesTrabajo = prueba::instantanea(trabajo.ruta());
        const auto antesPrograma = prueba::instantanea(programa.ruta());
        const Generador copia = generador;

        regalo.Coge_regalo();

        // Asked about the settings, never about a file, and nothing blamed
        // on the player's file.
        EXPECT_TRUE(plataforma.dialogos.empty());
        EXPECT_TRUE(plataforma.mensajes.empty());
        ASSERT_EQ(plataforma.preguntas.size(), 1u);
        const auto& pregunta = plataforma.preguntas.front();
        // The second argument is true for a damaged file and false for a missing one, hence the
        // negation.
        EXPECT_EQ(pregunta.texto, avisoAjustesRegalo(rutaAjustes.string(), !dano.falta));
        EXPECT_EQ(pregunta.titulo, "AVISO");
        EXPECT_EQ(pregunta.icono, IconoMensaje::Critico);
        EXPECT_EQ(prueba::instantanea(trabajo.ruta()), antesTrabajo);
        EXPECT_EQ(prueba::instantanea(programa.ruta()), antesPrograma);
        EXPECT_EQ(siguientes(generador), siguientes(copia));
    }
}

// rfind(x, 0) == 0 checks that a text starts with x. The false argument gives the "missing"
// wording and true gives the "damaged" wording.
TEST(AvisoAjustesRegalo, NombraElArchivoYDiceSiFaltaOEstaDanado)
{
    const std::string ruta = "/opt/teselario/Regalo.ini";
    const std::string falta = avisoAjustesRegalo(ruta, false);
    const std::string danado = avisoAjustesRegalo(ruta, true);
    for (const std::string& texto : {falta, danado}) {
        EXPECT_NE(texto.find("«" + ruta + "»"), std::string::npos) << texto;
        EXPECT_NE(texto.find("ajustes del juego"), std::string::npos) << texto;
        EXPECT_NE(texto.find("«Reintentar»"), std::string::npos) << texto;
        EXPECT_NE(texto.find("«Cancelar»"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("ARCHIVO NO RECONOCIDO"), std::string::npos) << texto;
    }
    EXPECT_EQ(falta.rfind("Falta el archivo de ajustes del juego", 0), 0u) << falta;
    EXPECT_EQ(danado.rfind("El archivo de ajustes del juego está dañado", 0), 0u) << danado;
}

// The first retry finds the file still broken and asks again. The second answer repairs the file
// before retrying, so the claim goes on. The test expects two questions and then one dialog.
TEST_F(PruebaRegalo, ReintentarReleeLosAjustesYReclamaTrasRepararlos)
{
    const fs::path rutaAjustes = programa.ruta() / kArchivoAjustesRegalo;
    const fs::path ajustesBuenos = fs::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo;
    for (const auto& dano : danosAjustes()) {
        SCOPED_TRACE(dano.nombre);
        fs::remove_all(rutaAjustes);
        fs::copy_file(ajustesBuenos, rutaAjustes);
        dano.dana(rutaAjustes);
        const Bytes original = creaCuno("cuno.rpw", 3000);
        Generador esperado = generador;
        // The expected generator uses the fixture's good settings, which match the repaired file
        // the claim finally reads.
        secuenciaRegalo(esperado, ajustes);
        plataforma.dialogos.clear();
        plataforma.preguntas.clear();
        plataforma.respuestasDialogo = {trabajo / "cuno.rpw"};
        // A retry before the repair asks again; the retry after it claims.
        plataforma.respuestasPregunta = {
            [] { return true; },
            [&] {
                fs::remove_all(rutaAjustes);
                fs::copy_file(ajustesBuenos, rutaAjustes);
                return true;
            },
        };

        regalo.Coge_regalo();

        EXPECT_EQ(plataforma.preguntas.size(), 2u);
        esperaDialogoPedido(1);
        EXPECT_TRUE(plataforma.mensajes.empty());
        const auto disco = prueba::instantanea(trabajo.ruta());
        ASSERT_EQ(disco.size(), 1u);
        ASSERT_EQ(disco.begin()->first, "cuno.cpw");
        EXPECT_EQ(disco.begin()->second.contenido, reclamado(original));
        EXPECT_EQ(siguientes(generador), siguientes(esperado));
        fs::remove(trabajo / "cuno.cpw");
    }
}

// After each refused file the dialog opens again. The dialog count therefore equals the number of
// scripted answers, and the box count equals the number of refusals.
TEST_F(PruebaRegalo, TrasUnArchivoRechazadoElDialogoVuelveAAbrirse)
{
    struct Caso
    {
        const char* nombre;
        std::vector<std::optional<std::string>> respuestas;
        std::size_t avisos;   // "ARCHIVO NO RECONOCIDO" boxes shown
        bool reclamado;       // cuno.rpw ends up claimed
    };
    const std::vector<Caso> casos = {
        {"un error y luego el bueno", {trabajo / "cuno.txt", trabajo / "cuno.rpw"}, 1, true},
        {"dos errores y luego el bueno", {trabajo / "falta.rpw", trabajo / "cuno.txt", trabajo / "cuno.rpw"}, 2, true},
        {"un error y luego cancelar", {trabajo / "cuno.txt", std::nullopt}, 1, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A plain removal is enough here, because no case in this test changes permissions.
        for (const auto& e : fs::directory_iterator(trabajo.ruta()))
            fs::remove_all(e.path());
        const Bytes original = creaCuno("cuno.rpw", 2500);
        const Bytes otro = creaCuno("cuno.txt", 2600);
        Generador esperado = generador;
        if (caso.reclamado)
            secuenciaRegalo(esperado, ajustes);
        plataforma.dialogos.clear();
        plataforma.mensajes.clear();
        plataforma.respuestasDialogo.assign(caso.respuestas.begin(), caso.respuestas.end());

        regalo.Coge_regalo();

        esperaDialogoPedido(caso.respuestas.size());
        const std::vector<prueba::PlataformaFalsa::Mensaje> avisos(
            caso.avisos, {"ARCHIVO NO RECONOCIDO", "AVISO", IconoMensaje::Critico});
        EXPECT_EQ(plataforma.mensajes, avisos);
        prueba::Instantanea disco = prueba::instantanea(trabajo.ruta());
        // Two files must remain: cuno.txt unchanged, and either the claimed cuno.cpw or the
        // untouched cuno.rpw.
        ASSERT_EQ(disco.size(), 2u);
        EXPECT_EQ(disco["cuno.txt"].contenido, otro);
        if (caso.reclamado)
            EXPECT_EQ(disco["cuno.cpw"].contenido, reclamado(original));
        else
            EXPECT_EQ(disco["cuno.rpw"].contenido, original);
        EXPECT_EQ(siguientes(generador), siguientes(esperado));
    }
}

} // namespace
} // namespace tes
