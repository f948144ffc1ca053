// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace tes {

/// A file operation that failed or was refused; what() says why in Spanish.
class ErrorArchivo : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The steps of a rewrite, in order, so a test can make any one of them
/// fail as the system would.
enum class PasoArchivo {
    AbrirOriginal,
    LeerOriginal,
    CrearTemporal,
    EscribirTemporal,
    CerrarTemporal,
    PublicarDestino,
    BorrarOriginal,
};

/// Returns true to make that step fail. Empty: nothing fails on purpose.
using InyectorFallos = std::function<bool(PasoArchivo)>;

/// What becomes of the original file once the new one is in place.
enum class ModoEscritura {
    ReemplazaOriginal,  // the new content takes the original's name
    MueveOriginal,      // the new content gets a new name; the original goes
    ConservaOriginal,   // the new content gets a new name; the original stays
};

/// Throws ErrorArchivo unless `ruta` names a regular file (not a link) that
/// may be changed: it has a write permission bit and this user may write
/// it, and its folder likewise. A file or folder with no write bit at all
/// counts as read-only even for a user the system would let through.
void compruebaModificable(const std::string& ruta);

/// Writes the content of `origen` with its first 2000 bytes passed through
/// `transforma` (a shorter file is first padded with zero bytes to 2000;
/// later bytes are copied unchanged) and puts it in place as `modo` says.
/// With MueveOriginal and ConservaOriginal `destino` must not exist and is
/// never overwritten; with ReemplazaOriginal it must equal `origen`.
///
/// All or nothing: the content is written to a new hidden file in the
/// destination's folder and flushed, then published under its name in one
/// step; only then is the original removed (MueveOriginal), and if that
/// fails the published file is removed again. On any failure the original
/// is left byte for byte as it was, no file is left behind, and
/// ErrorArchivo is thrown.
void reescribeCabecera(const std::string& origen,
                       const std::string& destino,
                       ModoEscritura modo,
                       const std::function<void(std::span<std::uint8_t>)>& transforma,
                       const InyectorFallos& fallos = {});

} // namespace tes
