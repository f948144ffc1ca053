// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Carpetas.h"
#include "platform/Disco.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {
namespace {

namespace fs = std::filesystem;

/// A fresh folder, removed with all it holds at the end of the test.
class Carpeta
{
public:
    Carpeta()
    {
        std::string plantilla = (fs::temp_directory_path() / "teselario-disco-XXXXXX").string();
        if (!::mkdtemp(plantilla.data()))
            throw std::runtime_error("no se puede crear una carpeta temporal");
        ruta_ = plantilla;
    }
    ~Carpeta()
    {
        std::error_code ignorado;
        fs::remove_all(ruta_, ignorado);
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;

    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
};

void escribe(const std::string& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary) << bytes;
}

/// What each case puts at a name in a fresh folder.
using Prepara = std::function<void(const Carpeta& c, const std::string& ruta)>;

const Prepara nada = [](const Carpeta&, const std::string&) {};
const Prepara archivo = [](const Carpeta&, const std::string& r) { escribe(r, "hola"); };
const Prepara carpeta = [](const Carpeta&, const std::string& r) { fs::create_directory(r); };
const Prepara carpetaLlena = [](const Carpeta&, const std::string& r) {
    fs::create_directory(r);
    escribe(r + "/dentro", "x");
};
const Prepara tuberia = [](const Carpeta&, const std::string& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); };
const Prepara enlaceRoto = [](const Carpeta& c, const std::string& r) { fs::create_symlink(c / "no-esta", r); };
const Prepara enlaceAArchivo = [](const Carpeta& c, const std::string& r) {
    escribe(c / "destino", "destino");
    fs::create_symlink(c / "destino", r);
};

TEST(Disco, RutasSeUnenYSeParten)
{
    struct Caso
    {
        std::string carpeta, nombre, unida;
    };
    const std::vector<Caso> uniones = {
        {"/a", "b.jpg", "/a/b.jpg"},
        {"/a/", "b.jpg", "/a/b.jpg"},
        {"", "b.jpg", "b.jpg"},
        {"a", "b", "a/b"},
        {"/a", "/otra/b", "/otra/b"},
    };
    for (const auto& c : uniones)
        EXPECT_EQ(uneRuta(c.carpeta, c.nombre), c.unida) << c.carpeta << " + " << c.nombre;

    struct Partes
    {
        std::string ruta, nombre, padre;
    };
    const std::vector<Partes> partes = {
        {"/a/b.jpg", "b.jpg", "/a"},
        {"b.jpg", "b.jpg", ""},
        {"/b.jpg", "b.jpg", "/"},
        {"/a/b/", "", "/a/b"},
        {"a/.oculto", ".oculto", "a"},
    };
    for (const auto& p : partes) {
        EXPECT_EQ(nombreDe(p.ruta), p.nombre) << p.ruta;
        EXPECT_EQ(carpetaPadre(p.ruta), p.padre) << p.ruta;
    }
}

// A dangling link or a pipe takes a name as much as a file does; only a
// name with nothing behind it (or under something that is no folder) is free.
TEST(Disco, HayAlgoEnUnNombreSinSeguirEnlaces)
{
    struct Caso
    {
        const char* que;
        Prepara prepara;
        std::string sufijo;  // appended to the prepared name
        bool hayAlgo;
    };
    const std::vector<Caso> casos = {
        {"nada", nada, "", false},
        {"un archivo", archivo, "", true},
        {"una carpeta", carpeta, "", true},
        {"una tubería", tuberia, "", true},
        {"un enlace roto", enlaceRoto, "", true},
        {"un enlace a un archivo", enlaceAArchivo, "", true},
        {"bajo un archivo", archivo, "/hijo", false},
        {"bajo una carpeta que no existe", nada, "/hijo", false},
    };
    for (const auto& c : casos) {
        Carpeta tmp;
        const std::string ruta = tmp / "nombre";
        c.prepara(tmp, ruta);
        EXPECT_EQ(hayAlgoEn(ruta + c.sufijo), c.hayAlgo) << c.que;
    }
}

TEST(Disco, BorrarUnArchivoCuentaLoQueYaNoEsta)
{
    struct Caso
    {
        const char* que;
        Prepara prepara;
        bool borrado;      // borraArchivo's answer
        bool quedaNombre;  // something still at the name afterwards
        int errorNombre;   // borraNombre's answer on a fresh copy
    };
    const std::vector<Caso> casos = {
        {"nada", nada, true, false, ENOENT},
        {"un archivo", archivo, true, false, 0},
        {"un enlace roto", enlaceRoto, true, false, 0},
        {"una tubería", tuberia, true, false, 0},
        {"una carpeta llena", carpetaLlena, false, true, EISDIR},
    };
    for (const auto& c : casos) {
        {
            Carpeta tmp;
            const std::string ruta = tmp / "nombre";
            c.prepara(tmp, ruta);
            EXPECT_EQ(borraArchivo(ruta), c.borrado) << c.que;
            EXPECT_EQ(hayAlgoEn(ruta), c.quedaNombre) << c.que;
        }
        {
            Carpeta tmp;
            const std::string ruta = tmp / "nombre";
            c.prepara(tmp, ruta);
            EXPECT_EQ(borraNombre(ruta), c.errorNombre) << c.que;
        }
    }
    // A link goes, never what it points to.
    Carpeta tmp;
    enlaceAArchivo(tmp, tmp / "enlace");
    EXPECT_TRUE(borraArchivo(tmp / "enlace"));
    EXPECT_FALSE(hayAlgoEn(tmp / "enlace"));
    EXPECT_TRUE(hayAlgoEn(tmp / "destino"));
}

TEST(Disco, CrearCarpetasHaceLasQueFaltan)
{
    Carpeta tmp;
    creaCarpetas(tmp / "a/b/c");
    EXPECT_TRUE(fs::is_directory(tmp / "a/b/c"));
    // Best effort: under a file nothing can be made, and nothing is thrown.
    escribe(tmp / "archivo", "x");
    creaCarpetas(tmp / "archivo/d");
    EXPECT_FALSE(hayAlgoEn(tmp / "archivo/d"));
}

/// The names of a folder in the order the system lists them.
std::vector<std::string> ordenDelSistema(const std::string& carpeta)
{
    std::vector<std::string> r;
    DIR* d = ::opendir(carpeta.c_str());
    if (!d)
        return r;
    while (const dirent* e = ::readdir(d))
        r.push_back(e->d_name);
    ::closedir(d);
    return r;
}

// Songs: only regular files whose names match (a link counting as what it
// points to), in the file system's order, not sorted.
TEST(Disco, ArchivosCorrientesEnElOrdenDelSistema)
{
    Carpeta tmp;
    const std::vector<std::string> validos = {"b.mid", "A.MID", "c.Mid", "enlace.mid", "z.mid", "m.mid", "0.mid"};
    for (const auto& n : validos)
        if (n != "enlace.mid")
            escribe(tmp / n, "MThd");
    fs::create_symlink(tmp / "b.mid", tmp / "enlace.mid");
    fs::create_symlink(tmp / "no-esta.mid", tmp / "roto.mid");
    ASSERT_EQ(::mkfifo((tmp / "tuberia.mid").c_str(), 0600), 0);
    fs::create_directory(tmp / "carpeta.mid");
    escribe(tmp / "otro.txt", "x");
    escribe(tmp / "mid", "x");

    std::vector<std::string> esperado;
    for (const auto& n : ordenDelSistema(tmp.ruta()))
        if (std::find(validos.begin(), validos.end(), n) != validos.end())
            esperado.push_back(n);
    ASSERT_EQ(esperado.size(), validos.size());
    EXPECT_EQ(archivosCorrientesDe(tmp.ruta(), "*.mid"), esperado);

    // The browser's listing, for contrast: sorted without regard to case,
    // and every name that is no folder counts.
    const std::vector<std::string> delNavegador = {"0.mid", "A.MID",    "b.mid",       "c.Mid", "enlace.mid",
                                                   "m.mid", "roto.mid", "tuberia.mid", "z.mid"};
    EXPECT_EQ(archivosDe(tmp.ruta(), "*.mid"), delNavegador);
}

// A folder that cannot be listed holds no songs, and nothing is thrown.
TEST(Disco, ArchivosCorrientesDeLoQueNoSeLeeEsNada)
{
    struct Caso
    {
        const char* que;
        Prepara prepara;
    };
    const std::vector<Caso> casos = {
        {"nada", nada},
        {"un archivo", archivo},
        {"una tubería", tuberia},
        {"un enlace roto", enlaceRoto},
    };
    for (const auto& c : casos) {
        Carpeta tmp;
        const std::string ruta = tmp / "Musica";
        c.prepara(tmp, ruta);
        escribe(tmp / "fuera.mid", "MThd");
        EXPECT_TRUE(archivosCorrientesDe(ruta, "*.mid").empty()) << c.que;
    }
}

/// Reads on another thread, so a read that waits fails the test instead of
/// hanging it; a writer is opened to set a stuck reader free.
LecturaCorriente leeSinColgarse(const std::string& ruta, std::size_t maximo, bool& aTiempo)
{
    auto lectura = std::async(std::launch::async, [&] { return leeArchivoCorriente(ruta, maximo); });
    aTiempo = lectura.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!aTiempo) {
        const int escritor = ::open(ruta.c_str(), O_WRONLY | O_NONBLOCK);
        if (escritor >= 0)
            ::close(escritor);
    }
    return lectura.get();
}

TEST(Disco, LecturaSinEsperaDeUnArchivoCorriente)
{
    constexpr std::size_t limite = 10000;
    const std::string justo(limite, 'j');
    const auto conTexto = [](std::string texto) {
        return Prepara([texto](const Carpeta&, const std::string& r) { escribe(r, texto); });
    };
    struct Caso
    {
        const char* que;
        Prepara prepara;
        std::string ruta;  // a device, or what follows the prepared name
        int error;         // of the open, the only step that fails here
        TipoEntrada tipo;
        std::string datos;
        bool entero;
    };
    const auto corriente = TipoEntrada::Corriente;
    const std::vector<Caso> casos = {
        {"un archivo pequeño", conTexto("clave = 1\n"), "", 0, corriente, "clave = 1\n", true},
        {"un archivo vacío", conTexto(""), "", 0, corriente, "", true},
        {"justo en el límite", conTexto(justo), "", 0, corriente, justo, true},
        {"un byte de más", conTexto(justo + "x"), "", 0, corriente, justo, false},
        {"mucho más grande", conTexto(justo + justo + justo), "", 0, corriente, justo, false},
        {"un enlace a un archivo", enlaceAArchivo, "", 0, corriente, "destino", true},
        {"una tubería", tuberia, "", 0, TipoEntrada::Tuberia, "", false},
        {"una carpeta", carpeta, "", 0, TipoEntrada::Carpeta, "", false},
        {"un dispositivo", nada, "/dev/null", 0, TipoEntrada::Dispositivo, "", false},
        {"nada", nada, "", ENOENT, TipoEntrada::Otra, "", false},
        {"un enlace roto", enlaceRoto, "", ENOENT, TipoEntrada::Otra, "", false},
        {"bajo un archivo", archivo, "/hijo", ENOTDIR, TipoEntrada::Otra, "", false},
    };
    for (const auto& c : casos) {
        Carpeta tmp;
        const std::string nombre = tmp / "Regalo.ini";
        c.prepara(tmp, nombre);
        const std::string ruta = c.ruta.rfind("/dev/", 0) == 0 ? c.ruta : nombre + c.ruta;
        bool aTiempo = false;
        const LecturaCorriente r = leeSinColgarse(ruta, limite, aTiempo);
        EXPECT_TRUE(aTiempo) << c.que;
        EXPECT_EQ(r.error, c.error) << c.que;
        EXPECT_EQ(r.leido(), c.error == 0 && c.tipo == corriente) << c.que;
        if (c.error != 0) {
            EXPECT_EQ(r.pasoFallido, PasoLectura::Abrir) << c.que;
        }
        EXPECT_EQ(r.tipo, c.tipo) << c.que;
        EXPECT_EQ(r.datos, c.datos) << c.que;
        EXPECT_EQ(r.entero, c.entero) << c.que;
        if (c.tipo == corriente) {
            EXPECT_EQ(r.tamano, fs::file_size(ruta)) << c.que;
        }
    }
}

// Publishing never replaces: a taken name is refused and the new file stays
// under its first name; the replacing rename takes any name.
TEST(Disco, PublicarSinSobrescribir)
{
    struct Caso
    {
        const char* que;
        Prepara prepara;  // what stands at the destination
        int error;
    };
    const std::vector<Caso> casos = {
        {"nada", nada, 0},
        {"un archivo", archivo, EEXIST},
        {"un enlace roto", enlaceRoto, EEXIST},
        {"una carpeta", carpeta, EEXIST},
    };
    for (const auto& c : casos) {
        Carpeta tmp;
        const std::string nuevo = tmp / ".nuevo";
        const std::string destino = tmp / "destino.cpw";
        c.prepara(tmp, destino);
        escribe(nuevo, "nuevo");
        EXPECT_EQ(publicaSinSobrescribir(nuevo, destino), c.error) << c.que;
        EXPECT_EQ(hayAlgoEn(nuevo), c.error != 0) << c.que;
        if (c.error == 0) {
            std::ifstream f(destino);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "nuevo") << c.que;
        }
    }
    Carpeta tmp;
    escribe(tmp / "a", "a");
    escribe(tmp / "b", "b");
    EXPECT_EQ(renombra(tmp / "a", tmp / "b"), 0);
    EXPECT_FALSE(hayAlgoEn(tmp / "a"));
}

// The safe write's own file: a half-written one goes unless kept, and the
// original is opened through a link only when asked to.
TEST(Disco, ArchivoNuevoUnicoYBorradoPendiente)
{
    for (const bool conserva : {false, true}) {
        Carpeta tmp;
        std::string plantilla = tmp / ".teselario.XXXXXX";
        std::string nombre;
        {
            ArchivoAbierto salida = ArchivoAbierto::nuevoUnico(plantilla);
            ASSERT_TRUE(salida.abierto());
            nombre = plantilla;
            EXPECT_NE(nombre, tmp / ".teselario.XXXXXX");
            BorradoPendiente borra(nombre);
            const std::string bytes = "cabecera";
            EXPECT_EQ(salida.escribe(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            EXPECT_EQ(salida.sincroniza(), 0);
            EXPECT_EQ(salida.cierra(), 0);
            if (conserva)
                borra.conserva();
        }
        EXPECT_EQ(hayAlgoEn(nombre), conserva);
    }

    Carpeta tmp;
    enlaceAArchivo(tmp, tmp / "enlace");
    EXPECT_EQ(ArchivoAbierto::paraLeer(tmp / "enlace", false).errorAlAbrir(), ELOOP);
    const ArchivoAbierto seguido = ArchivoAbierto::paraLeer(tmp / "enlace", true);
    ASSERT_TRUE(seguido.abierto());
    std::uint8_t bytes[16] = {};
    std::size_t leidos = 0;
    EXPECT_EQ(seguido.leeEn(bytes, sizeof bytes, 3, leidos), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), leidos), "tino");
}

} // namespace
} // namespace tes
