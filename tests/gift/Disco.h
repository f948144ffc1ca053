// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tes::prueba {

using Bytes = std::vector<std::uint8_t>;

/// A fresh folder under the system's temporary folder, removed with
/// everything in it at the end of the test.
class CarpetaTemporal
{
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

private:
    std::filesystem::path ruta_;
};

/// Everything observable in a folder tree: each entry's type, permissions
/// and, for files, bytes. Two equal snapshots mean nothing was changed,
/// created or left behind.
struct Entrada
{
    std::filesystem::file_type tipo;
    std::filesystem::perms permisos;
    Bytes contenido;
    friend bool operator==(const Entrada&, const Entrada&) = default;
};
using Instantanea = std::map<std::string, Entrada>;
Instantanea instantanea(const std::filesystem::path& carpeta);

Bytes leeArchivo(const std::string& ruta);
void escribeArchivo(const std::string& ruta, const Bytes& bytes);

/// `n` bytes from a seeded generator, so every run sees the same data.
Bytes bytesAleatorios(std::size_t n, std::uint32_t semilla);

} // namespace tes::prueba
