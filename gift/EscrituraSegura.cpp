// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/EscrituraSegura.h"

#include "platform/Disco.h"
#include "platform/ErrorSistema.h"
#include "gift/Cifrado.h"

#include <cerrno>
#include <vector>

namespace tes {

namespace {

constexpr std::size_t kBloqueCopia = 64 * 1024;

// Messages name the player's files only: the original and the file being
// made. The hidden temporary file is an inner detail of the write.
[[noreturn]] void falla(const std::string& que, const std::string& ruta, int numero)
{
    throw ErrorArchivo(que + " «" + ruta + "»: " + describeErrorSistema(numero));
}

/// Throws with the message for a step that failed with `numero`; nothing
/// when it worked (0).
void compruebaError(int numero, const std::string& que, const std::string& ruta)
{
    if (numero != 0)
        falla(que, ruta, numero);
}

/// Lets a test make a step fail with the message a real I/O error gives.
void compruebaPaso(const InyectorFallos& fallos, PasoArchivo paso, const std::string& que, const std::string& ruta)
{
    if (fallos && fallos(paso))
        falla(que, ruta, EIO);
}

std::string carpetaDe(const std::string& ruta)
{
    const std::string carpeta = carpetaPadre(ruta);
    return carpeta.empty() ? std::string(".") : carpeta;
}

bool sinPermisoEscritura(const std::string& ruta, const EstadoEntrada& estado)
{
    return (estado.permisos & 0222) == 0 || !puedeEscribir(ruta);
}

/// Reads up to `n` bytes at `posicion`; fewer only at the end of the file.
std::size_t leeEn(const ArchivoAbierto& archivo, std::uint8_t* destino, std::size_t n, std::uint64_t posicion,
                  const std::string& ruta)
{
    std::size_t leidos = 0;
    compruebaError(archivo.leeEn(destino, n, posicion, leidos), "No se puede leer", ruta);
    return leidos;
}

} // namespace

void compruebaModificable(const std::string& ruta)
{
    EstadoEntrada estado;
    compruebaError(estadoDe(ruta, false, estado), "No se encuentra", ruta);
    if (estado.tipo != TipoEntrada::Corriente)
        throw ErrorArchivo("«" + ruta + "» no es un archivo normal");
    if (sinPermisoEscritura(ruta, estado))
        throw ErrorArchivo("«" + ruta + "» es de solo lectura");

    const std::string carpeta = carpetaDe(ruta);
    EstadoEntrada estadoCarpeta;
    compruebaError(estadoDe(carpeta, true, estadoCarpeta), "No se encuentra la carpeta", carpeta);
    if (sinPermisoEscritura(carpeta, estadoCarpeta) || !puedeEntrar(carpeta))
        throw ErrorArchivo("La carpeta «" + carpeta + "» es de solo lectura");
}

void reescribeCabecera(const std::string& origen,
                       const std::string& destino,
                       ModoEscritura modo,
                       const std::function<void(std::span<std::uint8_t>)>& transforma,
                       const InyectorFallos& fallos)
{
    const bool reemplaza = modo == ModoEscritura::ReemplazaOriginal;
    if (reemplaza != (origen == destino))
        throw ErrorArchivo("Destino no válido para «" + origen + "»");

    compruebaPaso(fallos, PasoArchivo::AbrirOriginal, "No se puede abrir", origen);
    // A link is followed only when the original is kept. The open never
    // waits: a pipe swapped in after the checks is refused below.
    const ArchivoAbierto entrada = ArchivoAbierto::paraLeer(origen, modo == ModoEscritura::ConservaOriginal);
    compruebaError(entrada.errorAlAbrir(), "No se puede abrir", origen);
    EstadoEntrada estado;
    compruebaError(entrada.estado(estado), "No se puede abrir", origen);
    if (estado.tipo != TipoEntrada::Corriente)
        throw ErrorArchivo("«" + origen + "» no es un archivo normal");

    if (!reemplaza) {
        EstadoEntrada existente;
        if (estadoDe(destino, false, existente) == 0)
            throw ErrorArchivo("Ya existe «" + destino + "»");
    }

    compruebaPaso(fallos, PasoArchivo::LeerOriginal, "No se puede leer", origen);
    std::vector<std::uint8_t> cabecera(kBytesCifrados, 0);
    leeEn(entrada, cabecera.data(), cabecera.size(), 0, origen);
    transforma(cabecera);

    compruebaPaso(fallos, PasoArchivo::CrearTemporal, "No se puede crear", destino);
    // A short fixed name: one built from the destination's could pass the
    // longest name the folder allows when the destination's does not.
    std::string plantilla = uneRuta(carpetaDe(destino), ".teselario.XXXXXX");
    ArchivoAbierto salida = ArchivoAbierto::nuevoUnico(plantilla);
    compruebaError(salida.errorAlAbrir(), "No se puede crear", destino);
    const std::string& temporal = plantilla;
    BorradoPendiente borraTemporal(temporal);

    const unsigned permisos =
        modo == ModoEscritura::ConservaOriginal ? ((estado.permisos & 0777) | 0200) : (estado.permisos & 07777);
    compruebaError(salida.cambiaPermisos(permisos), "No se pueden poner los permisos de", destino);

    compruebaPaso(fallos, PasoArchivo::EscribirTemporal, "No se puede escribir", destino);
    compruebaError(salida.escribe(cabecera.data(), cabecera.size()), "No se puede escribir", destino);
    std::vector<std::uint8_t> bloque(kBloqueCopia);
    for (std::uint64_t posicion = kBytesCifrados;;) {
        const std::size_t n = leeEn(entrada, bloque.data(), bloque.size(), posicion, origen);
        if (n == 0)
            break;
        compruebaError(salida.escribe(bloque.data(), n), "No se puede escribir", destino);
        posicion += n;
    }

    compruebaPaso(fallos, PasoArchivo::CerrarTemporal, "No se puede escribir", destino);
    compruebaError(salida.sincroniza(), "No se puede escribir", destino);
    compruebaError(salida.cierra(), "No se puede escribir", destino);

    compruebaPaso(fallos, PasoArchivo::PublicarDestino, reemplaza ? "No se puede reemplazar" : "No se puede crear",
                  destino);
    if (reemplaza)
        compruebaError(renombra(temporal, destino), "No se puede reemplazar", destino);
    else
        compruebaError(publicaSinSobrescribir(temporal, destino), "No se puede crear", destino);
    borraTemporal.conserva();

    if (modo == ModoEscritura::MueveOriginal) {
        BorradoPendiente deshaz(destino);
        compruebaPaso(fallos, PasoArchivo::BorrarOriginal, "No se puede quitar", origen);
        compruebaError(borraNombre(origen), "No se puede quitar", origen);
        deshaz.conserva();
    }
    sincronizaCarpeta(carpetaDe(destino));
}

} // namespace tes
