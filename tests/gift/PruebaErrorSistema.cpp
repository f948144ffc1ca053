// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorSistema.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace tes {
namespace {

// Each error number maps to a fixed phrase; EACCES and EPERM share one.
TEST(ErrorSistema, EnPalabrasDelJuego)
{
    // A number with no phrase of its own falls back to a generic text with the decimal value, so
    // 0x7ff0 gives 32752.
    const std::vector<std::pair<int, std::string>> casos = {
        {ENOENT, "no existe"},
        {EACCES, "permiso denegado"},
        {EPERM, "permiso denegado"},
        {EROFS, "el disco es de solo lectura"},
        {ENOSPC, "no queda espacio en el disco"},
        {EIO, "error de entrada/salida"},
        {EISDIR, "es una carpeta"},
        {ENAMETOOLONG, "el nombre es demasiado largo"},
        {EEXIST, "ya existe"},
        {0x7ff0, "error del sistema número 32752"},
    };
    for (const auto& [numero, texto] : casos) {
        EXPECT_EQ(describeErrorSistema(numero), texto) << numero;
        // Never the C library's own (English) text.
        EXPECT_NE(describeErrorSistema(numero), std::strerror(numero)) << numero;
    }
}

} // namespace
} // namespace tes
