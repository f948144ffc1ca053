// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tes {

/// One of the game's own files (the working picture), open for writing in
/// place. Whatever stood at the name that is not a plain file of its own (a
/// symbolic link, a second name of another file, a FIFO, a socket, a
/// device) is removed first and a new file made: nothing is ever written
/// through a link or into a special file. A folder at the name is refused.
///
/// A write that fails half way ends with descarta(): the half-written file
/// goes and its space with it, so the name holds either a whole picture or
/// nothing. Both platform layers write the working file through this class.
class ArchivoPropio
{
public:
    /// Opens (creating or reusing) the file; abierto() tells whether it
    /// worked, causa() why not.
    explicit ArchivoPropio(std::string ruta);
    ~ArchivoPropio();
    ArchivoPropio(const ArchivoPropio&) = delete;
    ArchivoPropio& operator=(const ArchivoPropio&) = delete;

    bool abierto() const { return descriptor_ >= 0; }
    /// The open descriptor, -1 when the open failed.
    int descriptor() const { return descriptor_; }
    /// Why the open or the last step failed, in Spanish.
    const std::string& causa() const { return causa_; }

    /// Writes all of `largo` bytes at the current position.
    bool escribe(const void* datos, std::size_t largo);
    /// Cuts the file to `largo` bytes.
    bool recorta(long long largo);
    /// Removes the file (only if the name still holds this very file) and
    /// closes it: nothing is left of a write that failed.
    void descarta();
    /// Records the system's reason for the last failure.
    void anotaError(int numero);

private:
    std::string ruta_;
    int descriptor_ = -1;
    std::string causa_;
};

} // namespace tes
