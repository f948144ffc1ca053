// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ArchivoTrabajo.h"

#include "app/plataforma/Disco.h"

#include <algorithm>

namespace tes {

namespace {
const char* const NombreImagenTemporal = "Imagen_temporal.bmp";
// A picture clicked in the browser, written while the player looks at its
// preview: "CARGAR" then only renames it.
const char* const NombreImagenAparte = "Imagen_temporal.nueva.bmp";
}

ArchivoTrabajo::ArchivoTrabajo(CarpetasPrograma& carpetas, Dibujos& dibujos)
    : carpetas_(carpetas)
    , dibujos_(dibujos)
{
}

std::string ArchivoTrabajo::rutaEn(const std::string& carpeta) const
{
    return uneRuta(carpeta, NombreImagenTemporal);
}

std::string ArchivoTrabajo::rutaAparteEn(const std::string& carpeta) const
{
    return uneRuta(carpeta, NombreImagenAparte);
}

std::string ArchivoTrabajo::ruta() const
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    return rutaEn(carpeta_.empty() ? carpetas_.carpetaPrograma() : carpeta_);
}

void ArchivoTrabajo::guarda(const Dibujo& dibujo)
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    anotaGuardado(guardaEn(dibujo, &ArchivoTrabajo::rutaEn));
}

std::uint64_t ArchivoTrabajo::guardaAparte(const Dibujo& dibujo)
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    // Whatever was written aside before is no longer that picture.
    ++aparte_;
    const std::string carpeta = guardaEn(dibujo, &ArchivoTrabajo::rutaAparteEn);
    const std::string hecha = rutaAparteEn(carpeta);
    anotaHecha(hecha);
    // Only one copy aside at a time.
    if (!carpetaAparte_.empty() && carpetaAparte_ != carpeta)
        borraArchivo(rutaAparteEn(carpetaAparte_));
    carpetaAparte_ = carpeta;
    estadoAparte_ = {};
    estadoDe(hecha, false, estadoAparte_);
    return aparte_;
}

std::string ArchivoTrabajo::rutaAparte() const
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    return rutaAparteEn(carpetaAparte_.empty() ? carpetas_.carpetaPrograma() : carpetaAparte_);
}

bool ArchivoTrabajo::adopta(std::uint64_t numero)
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    if (cerrado_ || numero != aparte_ || carpetaAparte_.empty())
        return false;
    const std::string carpeta = carpetaAparte_;
    EstadoEntrada ahora;
    if (estadoDe(rutaAparteEn(carpeta), false, ahora) != 0 || !ahora.mismoArchivoQue(estadoAparte_))
        return false;
    auto anterior = std::make_unique<ContenidoRetenido>(rutaEn(carpeta));
    if (renombra(rutaAparteEn(carpeta), rutaEn(carpeta)) != 0)
        return false;
    anterior_ = std::move(anterior);
    carpetaAparte_.clear();
    std::erase(hechas_, rutaAparteEn(carpeta));
    anotaGuardado(carpeta);
    return true;
}

std::string ArchivoTrabajo::guardaEn(const Dibujo& dibujo,
                                     std::string (ArchivoTrabajo::*nombreEn)(const std::string&) const)
{
    // A load finishing on a worker while the game closes writes nothing.
    if (cerrado_)
        throw ErrorPlataforma("El juego se está cerrando");
    const std::string programa = carpetas_.carpetaPrograma();
    std::string motivoPrograma;
    try {
        dibujos_.guardaBMP(dibujo, (this->*nombreEn)(programa));
        return programa;
    } catch (const ErrorPlataforma& e) {
        motivoPrograma = e.what();
    }
    // An installed copy may live where the player cannot write: the working
    // file then goes to the player's own cache folder.
    const std::string cache = carpetas_.carpetaCache();
    creaCarpetas(cache);
    try {
        dibujos_.guardaBMP(dibujo, (this->*nombreEn)(cache));
        return cache;
    } catch (const ErrorPlataforma& e) {
        throw ErrorPlataforma("No se puede guardar la imagen de trabajo ni en la carpeta del programa ni en la "
                              "carpeta de caché.\nEn la carpeta del programa: "
                              + motivoPrograma + "\nEn la carpeta de caché: " + e.what());
    }
}

void ArchivoTrabajo::anotaHecha(const std::string& ruta)
{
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

std::unique_ptr<ContenidoRetenido> ArchivoTrabajo::tomaAnterior()
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    return std::move(anterior_);
}

void ArchivoTrabajo::borraTodas()
{
    std::lock_guard<std::mutex> bloqueo(candado_);
    anterior_.reset();
    const std::string actual = rutaEn(carpeta_.empty() ? carpetas_.carpetaPrograma() : carpeta_);
    anotaHecha(actual);
    for (const std::string& ruta : hechas_)
        borraArchivo(ruta);
    hechas_.clear();
    cerrado_ = true;
}

} // namespace tes
