// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Regalo.h"

#include "gift/Cifrado.h"
#include "gift/Cuno.h"

#include <filesystem>

namespace tes {

Regalo::Regalo(Plataforma& plataforma, Generador& generador)
    : plataforma_(plataforma)
    , generador_(generador)
{
}

AjustesRegalo Regalo::ajustes() const
{
    const auto ruta = (std::filesystem::path(plataforma_.carpetaPrograma()) / kArchivoAjustesRegalo).string();
    const auto leidos = leeAjustesRegalo(ruta);
    if (!leidos)
        throw ErrorArchivo("Faltan los ajustes de los cuños en «" + ruta + "»");
    return *leidos;
}

void Regalo::Coge_regalo()
{
    try {
        AjustesDialogoArchivo dialogo;
        dialogo.descripcionFiltro = "CUÑOS DE REGALO EN RPW";
        dialogo.patronFiltro = "*.rpw";
        dialogo.extensionDefecto = "rpw";
        dialogo.nombreInicial = "";
        dialogo.rutaDebeExistir = true;
        const auto elegido = plataforma_.dialogoAbrirArchivo(dialogo);
        if (!elegido)
            return;  // cancelled: the gift of this game is gone, quietly
        reclamaCuno(*elegido, ajustes(), generador_, fallos_);
    } catch (const std::exception&) {
        plataforma_.mensaje("ARCHIVO NO RECONOCIDO", "AVISO", IconoMensaje::Critico);
    }
}

void Regalo::Codificar2(const std::string& Fichero, const std::string& Laclave)
{
    const AjustesRegalo leidos = ajustes();
    compruebaModificable(Fichero);
    Generador copia = generador_;
    const SecuenciaCifrado secuencia = secuenciaPasada(copia, leidos.constante, Laclave);
    reescribeCabecera(
        Fichero, Fichero, ModoEscritura::ReemplazaOriginal,
        [&](std::span<std::uint8_t> bytes) { aplicaSecuencia(bytes, secuencia); }, fallos_);
    generador_ = copia;
}

} // namespace tes
