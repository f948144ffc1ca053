// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <string>

namespace tes {

/// The ways a photo's name comes in from outside the browser (the command
/// line, a file:// address, a drop) give its path as the bytes it has on
/// disk: a name is bytes, and one that is not valid UTF-8 (written in
/// Latin-1, say) must reach the open call unchanged, as the browser's do.

/// The path of a local file address ("file:///ruta" or
/// "file://localhost/ruta"), percent-decoded to its bytes; empty when
/// `direccion` is no such address. Bytes outside ASCII given unencoded are
/// taken as they are.
std::string rutaDeDireccion(const QByteArray& direccion);

/// The photo to play given on the command line (the arguments the toolkit
/// left): the first argument that is not an option, or after "--" the
/// first one whatever it starts with; a file's path or a local file
/// address ("Abrir con Teselario" in a file manager). Its full path, so
/// that a running copy started elsewhere finds it too; empty when none was
/// given.
std::string fotoDeArgumentos(int argc, const char* const* argv);

} // namespace tes
