// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: built-in sizes, BMP files written and read back, failures, and
// the working file that is only ever the game's own.
#include "Contrato.h"

#include "tests/common/NombreOcupado.h"
#include "tests/picture/FotosFormatos.h"
#include "tests/picture/FotosPrueba.h"

#include "engine/TamanoEnJuego.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tes::prueba {
namespace {

std::vector<unsigned char> bytesDe(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::int32_t le32(const std::vector<unsigned char>& b, std::size_t i)
{
    return static_cast<std::int32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16)
                                     | (static_cast<std::uint32_t>(b[i + 3]) << 24));
}

} // namespace

TEST_P(Contrato, DibujosIncorporados)
{
    struct Caso
    {
        DibujoIncorporado cual;
        int ancho, alto;
    };
    const Caso casos[] = {
        {DibujoIncorporado::Presentacion, 1024, 768}, {DibujoIncorporado::CaraSeria, 32, 32},
        {DibujoIncorporado::CaraSonrisa, 32, 32},     {DibujoIncorporado::CaraRisa, 32, 32},
        {DibujoIncorporado::CaraRisaNariz, 32, 32},   {DibujoIncorporado::AcercaIcono, 32, 32},
        {DibujoIncorporado::AcercaMarca, 80, 59},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.cual));
        const Dibujo d = p().dibujoIncorporado(c.cual);
        EXPECT_FALSE(d.vacio());
        EXPECT_EQ(d.ancho(), c.ancho);
        EXPECT_EQ(d.alto(), c.alto);
    }
}

// A saved picture is a real bitmap file holding the size of what the
// picture shows (a view saves its own rectangle), written over a larger
// file of that name, and loads back alike.
TEST_P(Contrato, GuardaYCargaBMP)
{
    const Dibujo entero = conductor().dibujo(1024, 768, 0xABCDEF);
    const fs::path ruta = carpeta() / "Imagen_temporal.bmp";
    escribeArchivo(ruta, std::string(5'000'000, 'x'));
    for (const Dibujo& d : {entero, entero.vista({256, 192, 256, 192}), entero.vista({10, 5, 21, 13})}) {
        SCOPED_TRACE(d.ancho());
        p().guardaBMP(d, ruta.string());
        const auto b = bytesDe(ruta);
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(static_cast<std::size_t>(le32(b, 2)), b.size());
        EXPECT_EQ(le32(b, 18), d.ancho());
        EXPECT_EQ(le32(b, 22), d.alto());
        const Dibujo leido = p().cargaDibujo(ruta.string());
        EXPECT_EQ(leido.ancho(), d.ancho());
        EXPECT_EQ(leido.alto(), d.alto());
    }
}

TEST_P(Contrato, RutasRelativasALaCarpetaActual)
{
    const std::string antes = p().carpetaActual();
    fs::create_directory(carpeta() / "sub");
    p().cambiaCarpeta((carpeta() / "sub").string());
    p().guardaBMP(conductor().dibujo(40, 30, 1), "relativa.bmp");
    EXPECT_TRUE(fs::exists(carpeta() / "sub" / "relativa.bmp"));
    EXPECT_EQ(p().cargaDibujo("relativa.bmp").ancho(), 40);
    p().cambiaCarpeta(antes);
}

TEST_P(Contrato, FallosDeDibujos)
{
    escribeArchivo(carpeta() / "texto.jpg", "esto no es una imagen");
    escribeArchivo(carpeta() / "basura.jpg", std::string(100, 'x'));
    // Tests run as root: an unwritable place is a folder that does not exist.
    EXPECT_THROW(p().guardaBMP(conductor().dibujo(4, 4, 1), (carpeta() / "no/existe/x.bmp").string()),
                 ErrorPlataforma);
    EXPECT_THROW(p().guardaBMP(Dibujo(), (carpeta() / "vacio.bmp").string()), ErrorPlataforma);
    EXPECT_FALSE(fs::exists(carpeta() / "vacio.bmp"));
    for (const char* nombre : {"falta.jpg", "texto.jpg", "basura.jpg", ""}) {
        SCOPED_TRACE(nombre);
        EXPECT_THROW(p().cargaDibujo((carpeta() / nombre).string()), ErrorPlataforma);
    }
}

// A photo without a thumbnail already made of it gives no preview and no
// error: its own decode says what is wrong with it, once.
TEST_P(Contrato, SinMiniaturaNoHayVistaNiError)
{
    escribeArchivo(carpeta() / "texto.jpg", "no soy una foto");
    for (const char* nombre : {"falta.jpg", "texto.jpg"}) {
        SCOPED_TRACE(nombre);
        bool llegada = false;
        DibujoCargado r;
        p().cargaMiniaturaAsincrona((carpeta() / nombre).string(), 256, [&](DibujoCargado x) {
            r = std::move(x);
            llegada = true;
        });
        p().esperaTrabajos();
        ASSERT_TRUE(llegada);
        EXPECT_TRUE(r.dibujo.vacio());
        EXPECT_TRUE(r.error.empty()) << r.error;
    }
}

// The working file is the game's own: never written through a link or into
// a special file, and never left half written.
TEST_P(Contrato, GuardaSoloEnUnArchivoPropio)
{
    for (const auto& caso : casosNombreOcupado) {
        const fs::path aparte = carpeta() / caso.nombre;
        fs::create_directory(aparte);
        compruebaNombreOcupado(caso, p(), conductor().dibujo(64, 48, 1), aparte);
    }
}

TEST_P(Contrato, UnDiscoLlenoNoDejaMedioArchivo)
{
    const Dibujo d = conductor().dibujo(200, 150, 2);  // 120 KB as a bitmap
    compruebaDiscoLleno(p(), d, carpeta(), [&](const fs::path& ruta) {
        conductor().conDiscoLleno(ruta.string(), [&] { p().guardaBMP(d, ruta.string()); });
    });
}

// A photo in each format, told by its bytes (its name says JPEG), is put
// in play at the size a JPEG of its size gets, upright; one cut short or
// declaring a huge picture is refused with the same words on both layers.
TEST_P(Contrato, CadaFormatoSeJuegaAlTamanoDeUnJPEG)
{
    const TamanoPixeles pantalla{320, 240};
    for (FormatoPrueba f : formatosPrueba) {
        SCOPED_TRACE(extension(f));
        if (!sinCodificador(f).empty())
            continue;  // nothing to write it with here: the Qt layer's tests say so
        const fs::path foto = carpeta() / (std::string("foto-") + extension(f) + ".jpg");
        const QByteArray bytes = bytesFoto(fotoSintetica(1008, 756, 3), f, 6);
        ASSERT_TRUE(escribeBytes(QString::fromStdString(foto.string()), bytes));
        const auto carga = [&](const fs::path& ruta) {
            DibujoCargado r;
            bool llegada = false;
            p().cargaEnJuegoAsincrona(ruta.string(), pantalla, [&](DibujoCargado x) {
                r = std::move(x);
                llegada = true;
            });
            p().esperaTrabajos();
            EXPECT_TRUE(llegada);
            return r;
        };
        const DibujoCargado r = carga(foto);
        ASSERT_TRUE(r.error.empty()) << r.error;
        // Stored 1008 x 756, turned a quarter: 756 x 1008 upright.
        EXPECT_EQ(r.anchoOriginal, 756);
        EXPECT_EQ(r.altoOriginal, 1008);
        const TamanoPixeles esperado = tamanoFotoEnJuego({756, 1008}, pantalla);
        EXPECT_EQ(r.dibujo.ancho(), esperado.ancho);
        EXPECT_EQ(r.dibujo.alto(), esperado.alto);

        const fs::path cortada = carpeta() / (std::string("cortada.") + extension(f));
        ASSERT_TRUE(escribeBytes(QString::fromStdString(cortada.string()), bytes.left(bytes.size() * 2 / 3)));
        const DibujoCargado c = carga(cortada);
        EXPECT_NE(c.error.find("incompleto"), std::string::npos) << c.error;
        EXPECT_TRUE(c.dibujo.vacio());
        for (const FotoDanada& d : fotosDanadas(f, bytes)) {
            if (d.nombre != "dimensiones_enormes")
                continue;
            const fs::path enorme = carpeta() / (std::string("enorme.") + extension(f));
            ASSERT_TRUE(escribeBytes(QString::fromStdString(enorme.string()), d.bytes));
            const DibujoCargado e = carga(enorme);
            EXPECT_NE(e.error.find("demasiado grande"), std::string::npos) << e.error;
            EXPECT_TRUE(e.dibujo.vacio());
        }
    }
}

} // namespace tes::prueba
