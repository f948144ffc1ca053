// SPDX-License-Identifier: GPL-3.0-or-later
// What may stand at the working file's name before a save, and what must be
// on disk after it: one table, run against both platform layers.
#pragma once

#include "platform/Plataforma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tes::prueba {

namespace fs = std::filesystem;

inline std::string contenido(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void escribeArchivo(const fs::path& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary) << bytes;
}

struct CasoNombreOcupado
{
    const char* nombre;
    /// Puts something at `ruta`; `delJugador` is a file of the player's
    /// (already there) that no save may touch.
    std::function<void(const fs::path& ruta, const fs::path& delJugador)> prepara;
    bool seGuarda;
};

inline const CasoNombreOcupado casosNombreOcupado[] = {
    {"nada", [](const fs::path&, const fs::path&) {}, true},
    {"un archivo anterior", [](const fs::path& r, const fs::path&) { escribeArchivo(r, std::string(70000, 'v')); },
     true},
    {"un enlace a un archivo del jugador", [](const fs::path& r, const fs::path& j) { fs::create_symlink(j, r); },
     true},
    {"un enlace roto",
     [](const fs::path& r, const fs::path& j) { fs::create_symlink(j.parent_path() / "no_existe.txt", r); }, true},
    {"un enlace a una carpeta",
     [](const fs::path& r, const fs::path& j) { fs::create_directory_symlink(j.parent_path(), r); }, true},
    {"otro nombre del archivo del jugador", [](const fs::path& r, const fs::path& j) { fs::create_hard_link(j, r); },
     true},
    {"una FIFO", [](const fs::path& r, const fs::path&) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); }, true},
    {"una carpeta",
     [](const fs::path& r, const fs::path&) {
         fs::create_directory(r);
         escribeArchivo(r / "dentro.txt", "dentro");
     },
     false},
};

/// The save either leaves a plain file of the game's own holding a
/// picture of the expected size, or fails leaving what stood there; the
/// player's file is untouched in both cases.
inline void compruebaNombreOcupado(const CasoNombreOcupado& c, Plataforma& p, const Dibujo& dibujo,
                                   const fs::path& carpeta)
{
    SCOPED_TRACE(c.nombre);
    const fs::path ruta = carpeta / "Imagen_temporal.bmp";
    const fs::path delJugador = carpeta / "fotos_del_jugador.txt";
    const std::string suyo = "los datos del jugador, que nadie debe tocar";
    escribeArchivo(delJugador, suyo);
    c.prepara(ruta, delJugador);
    if (c.seGuarda) {
        ASSERT_NO_THROW(p.guardaBMP(dibujo, ruta.string()));
        struct stat s{};
        ASSERT_EQ(::lstat(ruta.c_str(), &s), 0);
        EXPECT_TRUE(S_ISREG(s.st_mode));
        EXPECT_EQ(s.st_nlink, 1u);
        const Dibujo leido = p.cargaDibujo(ruta.string());
        EXPECT_EQ(leido.ancho(), dibujo.ancho());
        EXPECT_EQ(leido.alto(), dibujo.alto());
    } else {
        EXPECT_THROW(p.guardaBMP(dibujo, ruta.string()), ErrorPlataforma);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(ruta)));
        EXPECT_EQ(contenido(ruta / "dentro.txt"), "dentro");
    }
    EXPECT_TRUE(contenido(delJugador) == suyo) << "the player's file was written over";
    EXPECT_FALSE(fs::exists(carpeta / "no_existe.txt"));
    EXPECT_TRUE(fs::is_directory(carpeta));
}

/// A save that runs out of disk half way, over nothing and over an earlier
/// good file: afterwards nothing is at the name. `llenoYGuarda` makes the
/// disk fill up during that one save and runs it.
inline void compruebaDiscoLleno(Plataforma& p, const Dibujo& dibujo, const fs::path& carpeta,
                                const std::function<void(const fs::path&)>& llenoYGuarda)
{
    const fs::path ruta = carpeta / "Imagen_temporal.bmp";
    for (bool habiaUno : {false, true}) {
        SCOPED_TRACE(habiaUno ? "sobre un archivo bueno" : "sin archivo");
        fs::remove(ruta);
        if (habiaUno)
            p.guardaBMP(dibujo, ruta.string());
        EXPECT_THROW(llenoYGuarda(ruta), ErrorPlataforma);
        EXPECT_FALSE(fs::exists(fs::symlink_status(ruta)));
    }
}

} // namespace tes::prueba
