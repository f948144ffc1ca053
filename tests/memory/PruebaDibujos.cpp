// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: built-in ones shared, tags kept through BMP files, registered files.
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tes {
namespace {

namespace fs = std::filesystem;

TEST(DibujosMemoria, Incorporados)
{
    PlataformaMemoria plat;
    struct Caso { DibujoIncorporado cual; };
    const Caso casos[] = {
        {DibujoIncorporado::Presentacion}, {DibujoIncorporado::CaraSeria},   {DibujoIncorporado::CaraSonrisa},
        {DibujoIncorporado::CaraRisa},     {DibujoIncorporado::CaraRisaNariz}, {DibujoIncorporado::AcercaIcono},
        {DibujoIncorporado::AcercaMarca},
    };
    std::vector<std::uint32_t> etiquetas;
    for (const auto& c : casos) {
        const Dibujo d = plat.dibujoIncorporado(c.cual);
        EXPECT_EQ(plat.dibujoIncorporado(c.cual), d);  // the same picture object each time
        etiquetas.push_back(etiquetaDe(d));
    }
    std::sort(etiquetas.begin(), etiquetas.end());
    EXPECT_EQ(std::adjacent_find(etiquetas.begin(), etiquetas.end()), etiquetas.end()) << "tags tell them apart";
}

// A saved picture keeps its tag through the file, even a huge one, and the
// platform records the save.
TEST(DibujosMemoria, GuardaYCargaBMP)
{
    PlataformaMemoria plat;
    const Dibujo entero = dibujoMemoria(1024, 768, 0xABCDEF);
    for (const Dibujo& d : {entero, entero.vista({256, 192, 256, 192}), dibujoMemoria(6000, 4000, 7)}) {
        const std::string ruta = plat.carpetaPrograma() + "/Imagen_temporal.bmp";
        plat.guardaBMP(d, ruta);
        const Dibujo leido = plat.cargaDibujo(ruta);
        EXPECT_EQ(leido.ancho(), d.ancho());
        EXPECT_EQ(leido.alto(), d.alto());
        EXPECT_EQ(etiquetaDe(leido), etiquetaDe(d));
        EXPECT_EQ(plat.bmpGuardados().back(), ruta);
    }
}

TEST(DibujosMemoria, ArchivosRegistradosYJPEG)
{
    PlataformaMemoria plat;
    const std::string carpeta = plat.carpetaPrograma();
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

} // namespace
} // namespace tes
