// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the in-memory platform with a folder of the player's pictures.
#pragma once

#include "window/Teselario.h"
#include "memory/PlataformaMemoria.h"
#include "picture/F_carga_grafico.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace tes {

/// The smallest file a header reader takes for a JPEG of that size:
/// signature, frame header, end marker.
inline void escribeJPEGMinimo(const std::filesystem::path& ruta, int ancho, int alto)
{
    const unsigned char b[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08,
                               static_cast<unsigned char>(alto >> 8), static_cast<unsigned char>(alto & 0xFF),
                               static_cast<unsigned char>(ancho >> 8), static_cast<unsigned char>(ancho & 0xFF),
                               0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
    std::ofstream f(ruta, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b), sizeof b);
}

/// A JPEG's markers with `barridos` scans and no picture data in them: what
/// a file with thousands of empty progressive scans looks like to a walk
/// over its markers.
inline void escribeJPEGBarridos(const std::filesystem::path& ruta, int ancho, int alto, int barridos)
{
    std::string b("\xFF\xD8", 2);
    const unsigned char sof[] = {0xFF, 0xC2, 0x00, 0x11, 0x08,
                                 static_cast<unsigned char>(alto >> 8), static_cast<unsigned char>(alto & 0xFF),
                                 static_cast<unsigned char>(ancho >> 8), static_cast<unsigned char>(ancho & 0xFF),
                                 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    b.append(reinterpret_cast<const char*>(sof), sizeof sof);
    const unsigned char sos[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00};
    for (int i = 0; i < barridos; ++i)
        b.append(reinterpret_cast<const char*>(sos), sizeof sos);
    b.append("\xFF\xD9", 2);
    std::ofstream f(ruta, std::ios::binary);
    f << b;
}

/// Appends what a phone stores after a photo's end marker: a video's box
/// header and bytes that look like markers.
inline void anadeCola(const std::filesystem::path& ruta, std::size_t largo)
{
    std::string cola("\0\0\0\x18" "ftypmp42", 12);
    for (std::size_t i = 0; cola.size() < largo; ++i)
        cola.push_back(static_cast<char>(i % 7 == 0 ? 0xFF : (i * 37) & 0xFF));
    std::ofstream f(ruta, std::ios::binary | std::ios::app);
    f << cola;
}

inline void escribeTexto(const std::filesystem::path& ruta, const std::string& texto)
{
    std::ofstream f(ruta, std::ios::binary);
    f << texto;
}

inline std::string leeBytes(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Navegador : public ::testing::Test
{
public:
    Navegador()
    {
        fotos = std::filesystem::path(p.carpetaPrograma()) / "fotos";
        std::filesystem::create_directories(fotos);
    }

    /// Starts the game with the lists at a folder, the pictures' one unless told.
    void arranca(const std::filesystem::path& carpeta = {})
    {
        p.cambiaCarpeta((carpeta.empty() ? fotos : carpeta).string());
        t = std::make_unique<Teselario>(p, g, p.dibujoIncorporado(DibujoIncorporado::Presentacion));
        ASSERT_TRUE(t->Form_Load());
        t->ventana().muestra();
    }

    /// Opens the browser from the menu; `jugador` plays inside it.
    void abre(std::function<void(F_carga_grafico&)> jugador)
    {
        p.alMostrarModal([this, jugador](VentanaMemoria& v) {
            ASSERT_EQ(v.titulo(), "CARGAR GRAFICO");
            jugador(t->CargaGrafico());
        });
        ASSERT_TRUE(comoMemoria(t->ventana()).clicMenu("Cargar Gráfico"));
    }

    /// Opens the browser, clicks `nombre`, lets its decoding end, presses
    /// "CARGAR" and lets the load and its writing end.
    void cargaTrasLaVista(const std::string& nombre)
    {
        abre([&](F_carga_grafico&) {
            ASSERT_TRUE(archivos().clic(nombre));
            p.esperaTrabajos();
            ASSERT_TRUE(cargar().pulsa());
            p.esperaTrabajos();
        });
    }

    F_carga_grafico& f() { return t->CargaGrafico(); }
    ListaArchivosMemoria& archivos() { return dynamic_cast<ListaArchivosMemoria&>(f().File1()); }
    ListaUnidadesMemoria& unidades() { return dynamic_cast<ListaUnidadesMemoria&>(f().Drive1()); }
    BotonMemoria& cargar() { return dynamic_cast<BotonMemoria&>(f().Command1()); }
    std::string temporal() const { return t->rutaImagenTemporal(); }

    PlataformaMemoria p;
    Generador g;
    std::unique_ptr<Teselario> t;
    std::filesystem::path fotos;
};

} // namespace tes
