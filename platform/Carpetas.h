// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tes {

/// Whether a file name matches a pattern with * and ? (several patterns may
/// be joined with ';'), compared without regard to letter case.
bool coincidePatron(const std::string& nombre, const std::string& patron);

/// Where a player keeps pictures on a system without drive letters: the
/// root, the home folder and every mounted volume, in that order, without
/// repeats. `montajes` is the text of a mount table (/proc/mounts).
std::vector<std::string> unidadesDeMontajes(const std::string& montajes, const std::string& casa);

/// The same for this machine.
std::vector<std::string> unidadesDelSistema();

/// The drive that holds a path: the longest drive that is the path or one
/// of its ancestors; the first drive when none is.
std::string unidadDe(const std::string& ruta, const std::vector<std::string>& unidades);

/// Subfolder names of a folder, sorted; throws ErrorPlataforma when the
/// folder cannot be read.
std::vector<std::string> subcarpetasDe(const std::string& carpeta);

/// Names in a folder that match the pattern and are not folders, sorted;
/// throws ErrorPlataforma when the folder cannot be read.
std::vector<std::string> archivosDe(const std::string& carpeta, const std::string& patron);

/// The regular files of a folder (a link counts as what it points to) whose
/// names match the pattern, in the order the file system gives them. A
/// folder that cannot be read, or an error part way, gives no names at all.
/// Never throws: a song folder that cannot be read is an empty one.
std::vector<std::string> archivosCorrientesDe(const std::string& carpeta, const std::string& patron);

/// The folders from the root down to this one, itself included.
std::vector<std::string> antepasadosDe(const std::string& carpeta);

/// A path made absolute and normal, without a trailing separator.
std::string normaliza(const std::string& ruta);

/// A file name or path as the player reads it, in UTF-8. Names on disk are
/// bytes: valid UTF-8 stays as it is, and every other byte (a name written
/// in Latin-1, say) shows as its Latin-1 character. Only for showing: the
/// file is always opened by its real bytes.
std::string nombreLegible(const std::string& bytes);

} // namespace tes
