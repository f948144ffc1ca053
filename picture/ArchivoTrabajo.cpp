// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ArchivoTrabajo.h"

#include "platform/Disco.h"

#include <algorithm>

namespace tes {

namespace {
const char* const NombreImagenTemporal = "Imagen_temporal.bmp";
}

ArchivoTrabajo::ArchivoTrabajo(CarpetasPrograma& carpetas, Dibujos& dibujos)
    : carpetas_(carpetas)
    , dibujos_(dibujos)
{
}

// Working image path inside a folder; the file name is the same in every folder.
std::string ArchivoTrabajo::rutaEn(const std::string& carpeta) const
{
    return uneRuta(carpeta, NombreImagenTemporal);
}

std::string ArchivoTrabajo::ruta() const
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    // carpeta_ stays empty until a save succeeds, so before then the path points into the program
    // folder.
    return rutaEn(carpeta_.empty() ? carpetas_.carpetaPrograma() : carpeta_);
}

void ArchivoTrabajo::guarda(const Dibujo& dibujo)
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    // Whatever the file held before is no longer there once writing starts.
    contenidoFuente_.reset();
    // guardaEn picks the folder that accepted the write; anotaGuardado then makes it current and
    // deletes copies left in other folders.
    anotaGuardado(guardaEn([&](const std::string& ruta) { dibujos_.guardaBMP(dibujo, ruta); }));
}

void ArchivoTrabajo::guardaDeFoto(const std::string& foto, TamanoPixeles tamano)
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    contenidoFuente_.reset();
    anotaGuardado(guardaEn([&](const std::string& ruta) { dibujos_.guardaBMPDeFoto(foto, tamano, ruta); }));
}

void ArchivoTrabajo::anotaContenido(const Dibujo& enJuego)
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    contenidoFuente_.reset();
    // The record stays cleared when the game is closing, the drawing is empty or the file cannot
    // be examined.
    if (cerrado_ || enJuego.vacio())
        return;
    EstadoEntrada ahora;
    if (estadoDe(rutaEn(carpeta_.empty() ? carpetas_.carpetaPrograma() : carpeta_), false, ahora) != 0)
        return;
    contenidoFuente_ = enJuego.fuente();
    contenidoRecorte_ = enJuego.recorte();
    // The file's status is stored so contiene can later tell whether the file on disk is still
    // this one.
    contenidoEstado_ = ahora;
}

bool ArchivoTrabajo::contiene(const Dibujo& enJuego) const
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    // Requires the same source object, the same crop and, below, the same file status as when
    // recorded; a source that has since been freed fails.
    if (cerrado_ || enJuego.vacio() || contenidoFuente_.expired() || contenidoFuente_.lock() != enJuego.fuente()
        || !(contenidoRecorte_ == enJuego.recorte()))
        return false;
    EstadoEntrada ahora;
    return estadoDe(rutaEn(carpeta_.empty() ? carpetas_.carpetaPrograma() : carpeta_), false, ahora) == 0
           && ahora.mismoArchivoQue(contenidoEstado_);
}

// Called with candado_ already held by guarda or guardaDeFoto; returns the folder that took the
// write.
std::string ArchivoTrabajo::guardaEn(const std::function<void(const std::string& ruta)>& escribe)
{
    // A load finishing on a worker while the game closes writes nothing.
    if (cerrado_)
        throw ErrorPlataforma("El juego se está cerrando");
    const std::string programa = carpetas_.carpetaPrograma();
    std::string motivoPrograma;
    try {
        escribe(rutaEn(programa));
        return programa;
    } catch (const FotoNoDisponible&) {
        throw;  // no folder does better
    } catch (const ErrorPlataforma& e) {
        motivoPrograma = e.what();
    }
    // An installed copy may live where the player cannot write: the working
    // file then goes to the player's own cache folder.
    const std::string cache = carpetas_.carpetaCache();
    creaCarpetas(cache);
    try {
        escribe(rutaEn(cache));
        return cache;
    } catch (const FotoNoDisponible&) {
        throw;
    } catch (const ErrorPlataforma& e) {
        throw ErrorPlataforma("No se puede guardar la imagen de trabajo ni en la carpeta del programa ni en la "
                              "carpeta de caché.\nEn la carpeta del programa: "
                              + motivoPrograma + "\nEn la carpeta de caché: " + e.what());
    }
}

void ArchivoTrabajo::anotaHecha(const std::string& ruta)
{
    // Keeps each path once.
    if (std::find(hechas_.begin(), hechas_.end(), ruta) == hechas_.end())
        hechas_.push_back(ruta);
}

void ArchivoTrabajo::anotaGuardado(const std::string& carpeta)
{
    carpeta_ = carpeta;
    const std::string actual = rutaEn(carpeta);
    anotaHecha(actual);
    // A copy that cannot be deleted now is tried again at close.
    std::erase_if(hechas_, [&](const std::string& otra) { return otra != actual && borraArchivo(otra); });
}

void ArchivoTrabajo::borraTodas()
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    contenidoFuente_.reset();
    const std::string actual = rutaEn(carpeta_.empty() ? carpetas_.carpetaPrograma() : carpeta_);
    // Added here so the current path gets a delete attempt even when it never entered hechas_.
    anotaHecha(actual);
    for (const std::string& ruta : hechas_)
        borraArchivo(ruta);
    // Cleared whether or not each delete succeeded; cerrado_ then makes guardaEn throw,
    // anotaContenido record nothing and contiene return false.
    hechas_.clear();
    cerrado_ = true;
}

} // namespace tes
