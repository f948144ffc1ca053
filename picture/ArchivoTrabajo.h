// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Disco.h"
#include "app/plataforma/Plataforma.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tes {

/// The working picture file "Imagen_temporal.bmp": beside the program when
/// its folder can be written, else in the player's cache folder. There is
/// one copy at a time: a save in one place removes the copy the game made
/// in the other, and at close every copy the game made goes. Saves run on
/// a worker thread during a picture load, so every step holds a lock.
class ArchivoTrabajo
{
public:
    ArchivoTrabajo(CarpetasPrograma& carpetas, Dibujos& dibujos);

    /// Where the working file is: beside the program until a save moved it.
    std::string ruta() const;
    /// Writes the picture beside the program, or in the cache folder when
    /// that fails. When both fail the error names both folders, each with
    /// its reason, and no copy is left half written.
    void guarda(const Dibujo& dibujo);
    /// Writes the picture beside the working file, under a second name in the
    /// folder a save would use, so that it can become the working file at
    /// once (adopta). Only the last such copy is kept: the number returned
    /// names it. Throws as guarda does.
    std::uint64_t guardaAparte(const Dibujo& dibujo);
    /// Path of the copy written aside (whether it is still there or not).
    std::string rutaAparte() const;
    /// The copy written aside becomes the working file, in one step. False,
    /// with nothing changed, when that copy is gone, was replaced by a later
    /// one, or the rename fails.
    bool adopta(std::uint64_t numero);
    /// The working file an adoption replaced, still open so that the
    /// adoption was quick: its space is freed when the object goes (best on
    /// a worker thread). Null when there is none.
    std::unique_ptr<ContenidoRetenido> tomaAnterior();
    /// Deletes every copy the game made (a save under way ends first);
    /// later saves are refused. A copy that is already gone, or cannot be
    /// deleted, is passed over.
    void borraTodas();

private:
    std::string rutaEn(const std::string& carpeta) const;
    std::string rutaAparteEn(const std::string& carpeta) const;
    /// Writes through dibujos_ into `nombreEn(carpeta)`: the program's folder,
    /// else the cache folder. Returns the folder written to.
    std::string guardaEn(const Dibujo& dibujo, std::string (ArchivoTrabajo::*nombreEn)(const std::string&) const);
    /// A file the game wrote, to be deleted at close at the latest.
    void anotaHecha(const std::string& ruta);
    /// The picture now lives in `carpeta`: the other copies go.
    void anotaGuardado(const std::string& carpeta);

    CarpetasPrograma& carpetas_;
    Dibujos& dibujos_;
    mutable std::mutex candado_;
    std::string carpeta_;
    std::vector<std::string> hechas_;
    bool cerrado_ = false;
    std::string carpetaAparte_;
    std::uint64_t aparte_ = 0;
    /// The copy aside as it was once written: a file changed or replaced
    /// since is not adopted.
    EstadoEntrada estadoAparte_;
    std::unique_ptr<ContenidoRetenido> anterior_;
};

} // namespace tes
