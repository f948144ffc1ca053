// SPDX-License-Identifier: GPL-3.0-or-later
// Program services: the current folder, the time of day, functions posted
// to the user-interface thread, work in the background.
#include "Contrato.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace tes::prueba {

namespace fs = std::filesystem;

TEST_P(Contrato, CarpetaActual)
{
    EXPECT_TRUE(fs::is_directory(p().carpetaPrograma()));
    const std::string antes = p().carpetaActual();
    fs::create_directory(carpeta() / "Musica");
    p().cambiaCarpeta(carpeta().string());
    EXPECT_EQ(fs::path(p().carpetaActual()), carpeta());
    p().cambiaCarpeta((carpeta() / "Musica").string());
    EXPECT_EQ(fs::path(p().carpetaActual()), carpeta() / "Musica");
    p().cambiaCarpeta("..");
    EXPECT_EQ(fs::path(p().carpetaActual()), carpeta());
    EXPECT_THROW(p().cambiaCarpeta((carpeta() / "NoHay").string()), ErrorPlataforma);
    EXPECT_EQ(fs::path(p().carpetaActual()), carpeta());
    p().cambiaCarpeta(antes);
    EXPECT_EQ(p().carpetaActual(), antes);
}

TEST_P(Contrato, SegundosDelDia)
{
    const double s = p().segundosDelDia();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86400.0);
}

// A posted function never runs in the call that posts it, even from another
// thread; procesaEventos runs those already posted on the user-interface
// thread, in order, and those they post at the next call.
TEST_P(Contrato, PublicaCorreEnElHiloDeLaInterfaz)
{
    std::vector<int> orden;
    std::vector<std::thread::id> hilos;
    p().publica([&] {
        orden.push_back(1);
        hilos.push_back(std::this_thread::get_id());
        p().publica([&] { orden.push_back(3); });
    });
    std::thread otro([&] {
        p().publica([&] {
            orden.push_back(2);
            hilos.push_back(std::this_thread::get_id());
        });
    });
    otro.join();
    EXPECT_TRUE(orden.empty());
    p().procesaEventos();
    EXPECT_EQ(orden, (std::vector<int>{1, 2}));
    p().procesaEventos();
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(hilos, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

// Background work hands its result over on the user-interface thread:
// "" or the description of the error it threw, once esperaTrabajos returns.
TEST_P(Contrato, TrabajosEnSegundoPlano)
{
    struct Caso
    {
        const char* error;  // "" : the work succeeds
    };
    const Caso casos[] = {{""}, {"No se puede escribir el archivo"}, {""}};
    std::vector<std::string> entregados;
    std::vector<std::thread::id> hilos;
    int hechos = 0;
    for (const auto& c : casos) {
        const std::string error = c.error;
        p().enSegundoPlano(
            [error, &hechos] {
                if (!error.empty())
                    throw ErrorPlataforma(error);
                ++hechos;
            },
            [&](std::string e) {
                entregados.push_back(std::move(e));
                hilos.push_back(std::this_thread::get_id());
            });
    }
    p().esperaTrabajos();
    ASSERT_EQ(entregados.size(), 3u);
    std::sort(entregados.begin(), entregados.end());
    EXPECT_EQ(entregados, (std::vector<std::string>{"", "", "No se puede escribir el archivo"}));
    EXPECT_EQ(hechos, 2);
    EXPECT_EQ(hilos, (std::vector<std::thread::id>(3, std::this_thread::get_id())));
}

} // namespace tes::prueba
