// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/RevisionJPEG.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace tes {

namespace fs = std::filesystem;

std::string revisaJPEG(const std::string& ruta)
{
    const std::string nombre = "No se puede cargar la imagen " + ruta + ": ";
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    if (ec || !fs::exists(estado))
        return nombre + "no se encuentra el archivo.";
    if (fs::is_directory(estado))
        return nombre + "es una carpeta, no un archivo.";
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        return nombre + "no hay permiso para leer el archivo.";
    const auto tamano = fs::file_size(ruta, ec);
    if (ec)
        return nombre + "no se puede leer el archivo.";
    if (tamano == 0)
        return nombre + "el archivo está vacío.";
    std::array<unsigned char, 3> firma{};
    f.read(reinterpret_cast<char*>(firma.data()), firma.size());
    if (f.gcount() != 3 || firma[0] != 0xFF || firma[1] != 0xD8 || firma[2] != 0xFF)
        return nombre + "el archivo no es una imagen JPEG.";
    // The end marker cannot occur inside the compressed data (a 0xFF there
    // is always followed by 0x00), so a copy cut short lacks it near its
    // end; some cameras add a few bytes after it.
    constexpr std::uintmax_t cola = 4096;
    const std::uintmax_t desde = tamano > cola ? tamano - cola : 0;
    f.seekg(static_cast<std::streamoff>(desde));
    std::vector<unsigned char> fin(static_cast<std::size_t>(tamano - desde));
    f.read(reinterpret_cast<char*>(fin.data()), static_cast<std::streamsize>(fin.size()));
    if (static_cast<std::size_t>(f.gcount()) != fin.size())
        return nombre + "no se puede leer el archivo.";
    const std::array<unsigned char, 2> marcaFin{0xFF, 0xD9};
    if (std::search(fin.begin(), fin.end(), marcaFin.begin(), marcaFin.end()) == fin.end())
        return nombre + "el archivo está incompleto (cortado antes de su final).";
    return {};
}

} // namespace tes
