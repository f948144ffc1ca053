// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Cuno.h"

#include "platform/Disco.h"
#include "gift/Cifrado.h"

#include <cctype>

namespace tes {

bool esNombreCuno(std::string_view ruta)
{
    if (ruta.size() < 3)
        return false;
    const std::string_view final = ruta.substr(ruta.size() - 3);
    const auto igual = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return igual(final[0], 'r') && igual(final[1], 'p') && igual(final[2], 'w');
}

std::string nombreReclamado(const std::string& ruta)
{
    if (ruta.size() < 3)
        throw ErrorArchivo("Nombre de cuño no válido: «" + ruta + "»");
    return ruta.substr(0, ruta.size() - 3) + "cpw";
}

namespace {

/// Where a file name's extension starts: after its last dot, unless that
/// dot is the name's first character; npos when it has none.
std::size_t puntoExtension(const std::string& nombre)
{
    const auto punto = nombre.rfind('.');
    return punto == 0 ? std::string::npos : punto;
}

/// Whether the file's extension is already "rpw", in any case.
bool tieneExtensionCuno(const std::string& ruta)
{
    const std::string nombre = nombreDe(ruta);
    const auto punto = puntoExtension(nombre);
    return punto != std::string::npos && nombre.size() - punto == 4 && esNombreCuno(nombre);
}

} // namespace

std::string nombreCuno(const std::string& ruta)
{
    const std::string nombre = nombreDe(ruta);
    const auto punto = puntoExtension(nombre);
    const std::string base = punto == std::string::npos ? nombre : nombre.substr(0, punto);
    return uneRuta(carpetaPadre(ruta), base + ".rpw");
}

std::string reclamaCuno(const std::string& ruta,
                        const AjustesRegalo& ajustes,
                        Generador& generador,
                        const InyectorFallos& fallos)
{
    if (!esNombreCuno(ruta))
        throw ErrorArchivo("«" + ruta + "» no es un cuño de regalo");
    compruebaModificable(ruta);
    const std::string destino = nombreReclamado(ruta);

    // The sequence depends only on the settings, so it is drawn first on a
    // copy; the shared generator moves only once the claim has succeeded.
    Generador copia = generador;
    const SecuenciaCifrado secuencia = secuenciaRegalo(copia, ajustes);
    reescribeCabecera(
        ruta, destino, ModoEscritura::MueveOriginal,
        [&](std::span<std::uint8_t> bytes) { aplicaSecuencia(bytes, secuencia); }, fallos);
    generador = copia;
    return destino;
}

std::string haceCuno(const std::string& ruta, const AjustesRegalo& ajustes, const InyectorFallos& fallos)
{
    EstadoEntrada estado;
    if (estadoDe(ruta, true, estado) != 0)
        throw ErrorArchivo("No se encuentra «" + ruta + "»");
    if (estado.tipo != TipoEntrada::Corriente)
        throw ErrorArchivo("«" + ruta + "» no es un archivo normal");
    // A stamp of a stamp would claim back to the scrambled stamp, not the gift.
    if (tieneExtensionCuno(ruta))
        throw ErrorArchivo("«" + ruta + "» ya es un cuño de regalo (.rpw); indica el archivo original, "
                           "el que el jugador recibe al reclamarlo");
    if (estado.tamano < kTamanoMinimoCuno)
        throw ErrorArchivo("«" + ruta + "» tiene " + std::to_string(estado.tamano)
                           + " bytes; un cuño necesita al menos " + std::to_string(kTamanoMinimoCuno));
    const std::string destino = nombreCuno(ruta);

    // The generator's state before a pass does not matter: each pass
    // restarts it.
    Generador generador;
    const SecuenciaCifrado secuencia = secuenciaRegalo(generador, ajustes);
    reescribeCabecera(
        ruta, destino, ModoEscritura::ConservaOriginal,
        [&](std::span<std::uint8_t> bytes) { aplicaSecuencia(bytes, secuencia); }, fallos);
    return destino;
}

} // namespace tes
