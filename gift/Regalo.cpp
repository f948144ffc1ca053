// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/Regalo.h"

#include "platform/Disco.h"
#include "gift/Cifrado.h"
#include "gift/Cuno.h"

namespace tes {

Regalo::Regalo(Dialogos& dialogos, CarpetasPrograma& carpetas, Generador& generador)
    : dialogos_(dialogos)
    , carpetas_(carpetas)
    , generador_(generador)
{
}

namespace {

AjustesDialogoArchivo dialogoCuno()
{
    AjustesDialogoArchivo dialogo;
    dialogo.descripcionFiltro = "CUÑOS DE REGALO EN RPW";
    dialogo.patronFiltro = "*.rpw";
    dialogo.extensionDefecto = "rpw";
    dialogo.nombreInicial = "";
    dialogo.rutaDebeExistir = true;
    return dialogo;
}

} // namespace

std::string avisoAjustesRegalo(const std::string& ruta, bool existe)
{
    const std::string problema = existe ? "El archivo de ajustes del juego está dañado:\n«" + ruta + "»"
                                        : "Falta el archivo de ajustes del juego:\n«" + ruta + "»";
    return problema
           + "\n\nEs un fallo de la instalación, no del cuño. Sin esos ajustes no se puede reclamar el cuño "
             "de regalo. Reponga el archivo (o reinstale el juego) y pulse «Reintentar»; "
             "con «Cancelar» se pierde el cuño de esta partida.";
}

std::string Regalo::rutaAjustes() const
{
    return uneRuta(carpetas_.carpetaPrograma(), kArchivoAjustesRegalo);
}

AjustesRegalo Regalo::ajustes() const
{
    const auto ruta = rutaAjustes();
    const auto leidos = leeAjustesRegalo(ruta);
    if (!leidos)
        throw ErrorArchivo("Faltan los ajustes de los cuños en «" + ruta + "»");
    return *leidos;
}

std::optional<AjustesRegalo> Regalo::esperaAjustes()
{
    for (;;) {
        const std::string ruta = rutaAjustes();
        if (auto leidos = leeAjustesRegalo(ruta))
            return leidos;
        if (!dialogos_.preguntaReintentar(avisoAjustesRegalo(ruta, hayAlgoEn(ruta)), "AVISO", IconoMensaje::Critico))
            return std::nullopt;
    }
}

void Regalo::Coge_regalo()
{
    try {
        // The game's own settings are checked before the player picks a
        // file: their fault is the installation's, and the player may
        // repair it and still claim.
        const auto leidos = esperaAjustes();
        if (!leidos)
            return;  // the player gave up: the gift of this game is gone
        // A refused file does not cost the gift: the dialog opens again
        // until a file is claimed or the player cancels.
        for (;;) {
            const auto elegido = dialogos_.dialogoAbrirArchivo(dialogoCuno());
            if (!elegido)
                return;  // cancelled: the gift of this game is gone, quietly
            try {
                reclamaCuno(*elegido, *leidos, generador_, fallos_);
                return;
            } catch (const std::exception&) {
                dialogos_.mensaje("ARCHIVO NO RECONOCIDO", "AVISO", IconoMensaje::Critico);
            }
        }
    } catch (const std::exception&) {
        // The toolkit failed to ask: reported as any other failed claim.
        dialogos_.mensaje("ARCHIVO NO RECONOCIDO", "AVISO", IconoMensaje::Critico);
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
