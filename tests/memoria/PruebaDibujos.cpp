// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: built-in sizes, BMP files written and read back, registered files.
#include "memoria/PlataformaMemoria.h"
#include "tests/comun/NombreOcupado.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tes {
namespace {

namespace fs = std::filesystem;

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> bytes(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads a little-endian 32-bit value at offset i. The top byte is widened to uint32 so that
// shifting it by 24 cannot overflow an int. For example, the bytes 00 04 00 00 give 1024.
std::int32_t le32(const std::vector<unsigned char>& b, std::size_t i)
{
    return static_cast<std::int32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<std::uint32_t>(b[i + 3]) << 24));
}

// Each built-in picture must have its listed size, be the same object on every call, and carry a
// tag different from all the others.
TEST(DibujosMemoria, Incorporados)
{
    PlataformaMemoria plat;
    struct Caso { DibujoIncorporado cual; int ancho; int alto; };
    const Caso casos[] = {
        {DibujoIncorporado::Presentacion, 1024, 768}, {DibujoIncorporado::CaraSeria, 32, 32},
        {DibujoIncorporado::CaraSonrisa, 32, 32},     {DibujoIncorporado::CaraRisa, 32, 32},
        {DibujoIncorporado::CaraRisaNariz, 32, 32},   {DibujoIncorporado::AcercaIcono, 32, 32},
        {DibujoIncorporado::AcercaMarca, 80, 59},
    };
    std::vector<std::uint32_t> etiquetas;
    for (const auto& c : casos) {
        const Dibujo d = plat.dibujoIncorporado(c.cual);
        EXPECT_EQ(d.ancho(), c.ancho);
        EXPECT_EQ(d.alto(), c.alto);
        EXPECT_EQ(plat.dibujoIncorporado(c.cual), d);  // the same picture object each time
        etiquetas.push_back(etiquetaDe(d));
    }
    // After sorting, adjacent_find finds any repeated tag.
    std::sort(etiquetas.begin(), etiquetas.end());
    EXPECT_EQ(std::adjacent_find(etiquetas.begin(), etiquetas.end()), etiquetas.end()) << "tags tell them apart";
}

// A saved picture is a real bitmap file holding the size of what the
// picture shows (a view saves its own rectangle), and loads back alike.
TEST(DibujosMemoria, GuardaYCargaBMP)
{
    PlataformaMemoria plat;
    const Dibujo entero = dibujoMemoria(1024, 768, 0xABCDEF);
    // The three pictures are a whole picture, a view of a rectangle inside it (saved at the view's
    // size), and a large picture.
    for (const Dibujo& d : {entero, entero.vista({256, 192, 256, 192}), dibujoMemoria(6000, 4000, 7)}) {
        const std::string ruta = plat.carpetaPrograma() + "/Imagen_temporal.bmp";
        plat.guardaBMP(d, ruta);
        const auto b = bytes(ruta);
        // 54 bytes is the BMP file header plus the info header. Offset 2 holds the file size, and
        // offsets 18 and 22 hold the width and height.
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(static_cast<std::size_t>(le32(b, 2)), b.size());
        EXPECT_EQ(le32(b, 18), d.ancho());
        EXPECT_EQ(le32(b, 22), d.alto());
        const Dibujo leido = plat.cargaDibujo(ruta);
        EXPECT_EQ(leido.ancho(), d.ancho());
        EXPECT_EQ(leido.alto(), d.alto());
        EXPECT_EQ(etiquetaDe(leido), etiquetaDe(d));
        // The platform also records each saved path, most recent last.
        EXPECT_EQ(plat.bmpGuardados().back(), ruta);
    }
}

// Relative paths resolve against the folder set by cambiaCarpeta, for saving as well as for
// loading.
TEST(DibujosMemoria, RutasRelativasALaCarpetaActual)
{
    PlataformaMemoria plat;
    fs::create_directory(plat.carpetaPrograma() + "/sub");
    plat.cambiaCarpeta(plat.carpetaPrograma() + "/sub");
    plat.guardaBMP(dibujoMemoria(40, 30), "relativa.bmp");
    EXPECT_TRUE(fs::exists(plat.carpetaPrograma() + "/sub/relativa.bmp"));
    EXPECT_EQ(plat.cargaDibujo("relativa.bmp").ancho(), 40);
}

// A missing folder, an empty picture, a missing file, a text file with an image extension, and a
// folder must each throw ErrorPlataforma.
TEST(DibujosMemoria, Fallos)
{
    PlataformaMemoria plat;
    const std::string carpeta = plat.carpetaPrograma();
    {
        std::ofstream f(carpeta + "/texto.jpg");
        f << "esto no es una imagen";
    }
    // Tests run as root: an unwritable place is a folder that does not exist.
    EXPECT_THROW(plat.guardaBMP(dibujoMemoria(4, 4), carpeta + "/no/existe/x.bmp"), ErrorPlataforma);
    EXPECT_THROW(plat.guardaBMP(Dibujo(), carpeta + "/vacio.bmp"), ErrorPlataforma);
    EXPECT_THROW(plat.cargaDibujo(carpeta + "/falta.jpg"), ErrorPlataforma);
    EXPECT_THROW(plat.cargaDibujo(carpeta + "/texto.jpg"), ErrorPlataforma);
    EXPECT_THROW(plat.cargaDibujo(carpeta), ErrorPlataforma);
}

TEST(DibujosMemoria, ArchivosRegistradosYJPEG)
{
    PlataformaMemoria plat;
    const std::string carpeta = plat.carpetaPrograma();
    // A registered path loads with the given size and tag.
    plat.registraDibujo(carpeta + "/foto.jpg", 6000, 4000, 99);
    const Dibujo d = plat.cargaDibujo(carpeta + "/foto.jpg");
    EXPECT_EQ(d.ancho(), 6000);
    EXPECT_EQ(d.alto(), 4000);
    EXPECT_EQ(etiquetaDe(d), 99u);

    // A JPEG's size comes from its frame header, after other segments.
    const std::vector<unsigned char> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                          0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x02, 0xD0, 0x05, 0x00,
                                          0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
    {
        std::ofstream f(carpeta + "/real.jpg", std::ios::binary);
        f.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
    const Dibujo j = plat.cargaDibujo(carpeta + "/real.jpg");
    EXPECT_EQ(j.ancho(), 0x0500);
    EXPECT_EQ(j.alto(), 0x02D0);
}

// The working file is the game's own: never written through a link or into
// a special file, and never left half written.
TEST(DibujosMemoria, GuardaSoloEnUnArchivoPropio)
{
    // Each case gets a fresh platform, so one case's files and folders cannot affect the next.
    for (const auto& caso : prueba::casosNombreOcupado) {
        PlataformaMemoria plat;
        prueba::compruebaNombreOcupado(caso, plat, dibujoMemoria(640, 480, 5), plat.carpetaPrograma());
    }
}

TEST(DibujosMemoria, UnDiscoLlenoNoDejaMedioArchivo)
{
    PlataformaMemoria plat;
    const Dibujo d = dibujoMemoria(640, 480, 5);
    // The callback marks the path with escrituraCortada and then saves to it.
    prueba::compruebaDiscoLleno(plat, d, plat.carpetaPrograma(), [&](const fs::path& ruta) {
        plat.escrituraCortada(ruta.string());
        plat.guardaBMP(d, ruta.string());
    });
}

} // namespace
} // namespace tes
