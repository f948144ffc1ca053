// SPDX-License-Identifier: GPL-3.0-or-later
#include "Disco.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

namespace tes::prueba {

namespace fs = std::filesystem;

CarpetaTemporal::CarpetaTemporal()
{
    // mkdtemp replaces the trailing XXXXXX of the template in place and creates that folder, so
    // ruta_ takes the changed string.
    std::string plantilla = (fs::temp_directory_path() / "teselario-regalo-XXXXXX").string();
    if (!::mkdtemp(plantilla.data()))
        throw std::runtime_error("no se puede crear una carpeta temporal");
    ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal()
{
    // The error_code overloads keep the destructor from throwing: a failure ends the walk early or
    // leaves entries behind.
    std::error_code error;
    // Give write permission back to anything a test made read-only.
    for (auto it = fs::recursive_directory_iterator(ruta_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Links are skipped because permissions follows them and would change a target outside the
        // folder.
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    // The iterator visits only entries below the folder, so the folder's own permissions are
    // restored here.
    fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(ruta_, error);
}

Instantanea instantanea(const fs::path& carpeta)
{
    Instantanea resultado;
    for (const auto& entrada : fs::recursive_directory_iterator(carpeta)) {
        // symlink_status records a link as a link rather than as what it points to.
        const auto estado = fs::symlink_status(entrada.path());
        Entrada e{estado.type(), estado.permissions(), {}};
        if (estado.type() == fs::file_type::regular)
            e.contenido = leeArchivo(entrada.path().string());
        // Keys are paths relative to the folder, so snapshots of the same tree taken at two
        // moments compare equal.
        resultado[fs::relative(entrada.path(), carpeta).string()] = std::move(e);
    }
    return resultado;
}

Bytes leeArchivo(const std::string& ruta)
{
    std::ifstream entrada(ruta, std::ios::binary);
    if (!entrada)
        throw std::runtime_error("no se puede leer " + ruta);
    return Bytes(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
}

void escribeArchivo(const std::string& ruta, const Bytes& bytes)
{
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!salida)
        throw std::runtime_error("no se puede escribir " + ruta);
}

Bytes bytesAleatorios(std::size_t n, std::uint32_t semilla)
{
    std::mt19937 motor(semilla);
    Bytes bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(motor() >> 24);
    return bytes;
}

} // namespace tes::prueba
