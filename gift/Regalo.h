// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"
#include "engine/Generador.h"
#include "gift/AjustesRegalo.h"
#include "gift/EscrituraSegura.h"

#include <optional>
#include <string>

namespace tes {

/// What the player is told when the settings at `ruta` cannot be used:
/// that the file is missing (`existe` false) or damaged, and that
/// "Reintentar" claims once it is repaired.
std::string avisoAjustesRegalo(const std::string& ruta, bool existe);

/// The gift stamp earned by finishing a 192-piece game: the player picks a
/// ".rpw" file, which is unscrambled in two keyed passes and renamed to
/// ".cpw". The keys and the restart constant come from the settings file
/// beside the program.
class Regalo
{
public:
    /// The claim asks through dialogs and finds its settings in the
    /// program's folder.
    Regalo(Dialogos& dialogos, CarpetasPrograma& carpetas, Generador& generador);

    /// The claim. First the settings beside the program are read; while
    /// they are missing or damaged the player is told so and may retry
    /// (after repairing them) or cancel, which ends the claim. Then the
    /// dialog asks for the stamp file, both passes are applied and the
    /// file is renamed. A refused file shows "ARCHIVO NO RECONOCIDO",
    /// leaves the disk and the generator as they were, and opens the
    /// dialog again; a cancelled dialog ends quietly. Nothing is shown on
    /// success.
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
    std::string rutaAjustes() const;
    AjustesRegalo ajustes() const;
    /// The settings, asking the player to repair them while they cannot be
    /// read; nothing when the player cancels.
    std::optional<AjustesRegalo> esperaAjustes();

    Dialogos& dialogos_;
    CarpetasPrograma& carpetas_;
    Generador& generador_;
    InyectorFallos fallos_;
};

} // namespace tes
