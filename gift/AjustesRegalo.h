// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tes {

/// Name of the settings file beside the program that holds the stamp keys.
inline constexpr const char* kArchivoAjustesRegalo = "Regalo.ini";

/// The values every gift stamp depends on. Stamps already handed out can
/// only be claimed with exactly these values, so they live in a file that
/// ships with the program instead of in the code.
struct AjustesRegalo
{
    std::int16_t constante = -1;  // argument of the restarting draw, negative
    std::string clave1;           // first pass, 12 printable characters
    std::string clave2;           // second pass, 7 printable characters
};

/// Reads the settings from text in the form
///
///     # comment
///     constante = -1234
///     clave1 = twelve chars
///     clave2 = seven c
///
/// Blank lines and lines starting with '#' are ignored; spaces around names
/// and values are trimmed. Each of the three names must appear exactly once
/// and no other name may appear. The constant is a whole number from
/// -32768 to -1; the keys hold exactly 12 and 7 characters from '!' to '~'
/// (no spaces, so trimming never changes a key). Anything else: nothing.
std::optional<AjustesRegalo> interpretaAjustesRegalo(std::string_view texto);

/// Reads and interprets the settings file at `ruta`; nothing when it is
/// missing, not a regular file, unreadable, suspiciously large or
/// malformed. Never waits: a pipe or device in its place is refused.
std::optional<AjustesRegalo> leeAjustesRegalo(const std::string& ruta);

} // namespace tes
