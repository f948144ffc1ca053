// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Generador.h"
#include "gift/AjustesRegalo.h"
#include "gift/EscrituraSegura.h"

#include <string>
#include <string_view>

namespace tes {

/// Whether a path can be a stamp: its name ends in "rpw", in any case.
bool esNombreCuno(std::string_view ruta);

/// The claimed stamp's name: the last three characters replaced by "cpw".
std::string nombreReclamado(const std::string& ruta);

/// The name of the stamp made from a file: the name with its extension
/// (the part after the last dot, when the dot is not the first character)
/// replaced by "rpw", or with ".rpw" added when it has none. So
/// "premio.cpw" gives "premio.rpw", which is claimed back as "premio.cpw".
std::string nombreCuno(const std::string& ruta);

/// Smallest file a stamp can be made of: a claim lengthens a shorter file,
/// so its own length could not come back.
inline constexpr std::uintmax_t kTamanoMinimoCuno = 2000;

/// Claims the stamp at `ruta`: only an existing, writable regular file
/// whose name ends in "rpw". The result, under nombreReclamado(ruta), is
/// the file with its first 2000 bytes XORed with both passes' sequences
/// (a shorter file lengthened to 2000, the added bytes taken as zero),
/// later bytes unchanged, and the old name gone. On success the generator
/// is left where the second pass leaves it and the new path is returned.
/// Any failure throws ErrorArchivo and changes nothing: not the disk, not
/// the generator.
std::string reclamaCuno(const std::string& ruta,
                        const AjustesRegalo& ajustes,
                        Generador& generador,
                        const InyectorFallos& fallos = {});

/// Makes the stamp of the file at `ruta` beside it, under nombreCuno(ruta),
/// leaving the original as it was, and returns the stamp's path. Refuses
/// (ErrorArchivo, with a Spanish reason) a file that is already a stamp
/// (extension "rpw" in any case) or under 2000 bytes, and never
/// overwrites a file.
std::string haceCuno(const std::string& ruta, const AjustesRegalo& ajustes, const InyectorFallos& fallos = {});

} // namespace tes
