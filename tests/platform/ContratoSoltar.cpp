// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on a window: the handler gets the file's full path; while a
// modal window is up the drop is refused; a window without a drop handler
// takes no drops.
#include "Contrato.h"

#include <string>
#include <vector>

namespace tes::prueba {
namespace {

std::unique_ptr<Ventana> ventanaSimple(Plataforma& p, const std::string& titulo)
{
    DisenoVentana d;
    d.titulo = titulo;
    d.anchoInterior = 4500;
    d.altoInterior = 3000;
    return p.creaVentana(d);
}

} // namespace

TEST_P(Contrato, UnArchivoSoltadoLlegaConSuRutaCompleta)
{
    std::vector<std::string> soltados;
    auto v = ventanaSimple(p(), "principal");
    v->alSoltarArchivo([&](const std::string& ruta) { soltados.push_back(ruta); });
    conductor().muestra(*v);
    const std::string ruta = (carpeta() / "mi foto ñ.jpg").string();
    EXPECT_TRUE(conductor().suelta(*v, ruta));
    EXPECT_EQ(soltados, std::vector<std::string>{ruta});
}

TEST_P(Contrato, ConUnaModalAbiertaNoSeAceptaNadaSoltado)
{
    std::vector<std::string> soltados;
    auto v = ventanaSimple(p(), "principal");
    v->alSoltarArchivo([&](const std::string& ruta) { soltados.push_back(ruta); });
    conductor().muestra(*v);
    auto modal = ventanaSimple(p(), "modal");
    bool aceptada = true;
    bool modalAbierta = false;
    conductor().alAbrirseModal([&] {
        modalAbierta = p().hayModalAbierta();
        aceptada = conductor().suelta(*v, (carpeta() / "a.jpg").string());
    });
    modal->muestraModal();
    EXPECT_TRUE(modalAbierta);
    EXPECT_FALSE(aceptada);
    EXPECT_TRUE(soltados.empty());
    EXPECT_FALSE(p().hayModalAbierta());
    // Once it is closed, drops are taken again.
    EXPECT_TRUE(conductor().suelta(*v, (carpeta() / "b.jpg").string()));
    EXPECT_EQ(soltados, std::vector<std::string>{(carpeta() / "b.jpg").string()});
}

TEST_P(Contrato, SinManejadorNoSeAceptaNadaSoltado)
{
    auto v = ventanaSimple(p(), "principal");
    conductor().muestra(*v);
    EXPECT_FALSE(conductor().suelta(*v, (carpeta() / "a.jpg").string()));
}

} // namespace tes::prueba
