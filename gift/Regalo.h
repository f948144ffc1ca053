// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Plataforma.h"
#include "engine/Generador.h"
#include "gift/AjustesRegalo.h"
#include "gift/EscrituraSegura.h"

#include <string>

namespace tes {

/// The gift stamp earned by finishing a 192-piece game: the player picks a
/// ".rpw" file, which is unscrambled in two keyed passes and renamed to
/// ".cpw". The keys and the restart constant come from the settings file
/// beside the program.
class Regalo
{
public:
    Regalo(Plataforma& plataforma, Generador& generador);

    /// The claim: asks for the stamp file, applies both passes and renames
    /// it. A cancelled dialog ends quietly; any other failure shows
    /// "ARCHIVO NO RECONOCIDO" and leaves the disk and the generator as
    /// they were. Nothing is shown on success.
    void Coge_regalo();

    /// One scrambler pass with `Laclave` over the first 2000 bytes of the
    /// existing, writable regular file `Fichero` (a shorter one is
    /// lengthened to 2000), all or nothing. Running it twice with the same
    /// key restores the bytes. Throws ErrorArchivo on failure, with the
    /// file and the generator unchanged.
    void Codificar2(const std::string& Fichero, const std::string& Laclave);

    /// For tests: makes chosen file steps fail as the system would.
    void inyectaFallos(InyectorFallos fallos) { fallos_ = std::move(fallos); }

private:
    AjustesRegalo ajustes() const;

    Plataforma& plataforma_;
    Generador& generador_;
    InyectorFallos fallos_;
};

} // namespace tes
