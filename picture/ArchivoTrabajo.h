// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Disco.h"
#include "platform/Plataforma.h"

#include <functional>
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
    /// The same for the whole picture of a photo file, written straight
    /// from the file (Dibujos::guardaBMPDeFoto) and checked. Throws
    /// FotoNoDisponible, with nothing written, when the photo is no longer
    /// as it was.
    void guardaDeFoto(const std::string& foto, TamanoPixeles tamano);
    /// Notes that the working file, as it stands now, holds the whole
    /// picture behind `enJuego` (the picture in play made of it), written
    /// and read back.
    void anotaContenido(const Dibujo& enJuego);
    /// Whether the working file still holds the whole picture behind
    /// `enJuego`, unchanged since it was written: "CARGAR" again with the
    /// picture in play need not write it.
    bool contiene(const Dibujo& enJuego) const;
    /// Deletes every copy the game made (a save under way ends first);
    /// later saves are refused. A copy that is already gone, or cannot be
    /// deleted, is passed over.
    void borraTodas();

private:
    std::string rutaEn(const std::string& carpeta) const;
    /// Writes with `escribe` (given the file's path) into the program's
    /// folder, else the cache folder. Returns the folder written to.
    std::string guardaEn(const std::function<void(const std::string& ruta)>& escribe);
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
    /// What the working file holds, as it was when noted: the picture in
    /// play it was written for and the file's identity then.
    std::weak_ptr<const FuenteDibujo> contenidoFuente_;
    RectPixeles contenidoRecorte_;
    EstadoEntrada contenidoEstado_;
};

} // namespace tes
