// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ListasMemoria.h"

#include "platform/Plataforma.h"
#include "platform/Carpetas.h"

#include <algorithm>

namespace tes {

// The starting drive is what unidadDe picks for the desktop's current folder among the drives
// offered. unidades_ is declared before unidad_, so it is already filled when unidadDe reads it.
ListaUnidadesMemoria::ListaUnidadesMemoria(std::shared_ptr<Escritorio> e, VentanaMemoria& ventana,
                                           std::vector<std::string> unidades)
    : EntradaMemoria<ListaUnidades>(std::move(e), ventana)
    , unidades_(std::move(unidades))
    , unidad_(unidadDe(escritorio_->carpetaActual, unidades_))
{
}

void ListaUnidadesMemoria::unidad(const std::string& u)
{
    // Setting the drive already shown returns before the handler runs, so alCambiar_ fires only on
    // a real change.
    if (u == unidad_)
        return;
    // A drive that is not offered is appended to the end of the list rather than refused, so the
    // current drive is always one of unidades().
    if (std::find(unidades_.begin(), unidades_.end(), u) == unidades_.end())
        unidades_.push_back(u);
    unidad_ = u;
    // The handler is copied before it is called, so a handler that replaces alCambiar_ while it
    // runs does not destroy the function being executed.
    const auto m = alCambiar_;
    if (m)
        m();
}

bool ListaUnidadesMemoria::elige(const std::string& u)
{
    if (!aceptaEntrada())
        return false;
    unidad(u);
    return true;
}

void ListaCarpetasMemoria::ruta(const std::string& r)
{
    // The path is resolved against the virtual current folder, and its subfolders are read before
    // any state changes. A folder that fails the read throws and leaves ruta_ and the handler
    // untouched.
    const std::string nueva = escritorio_->resuelve(r);
    (void)subcarpetasDe(nueva);  // throws for a folder that cannot be read
    // The comparison uses the resolved path, so two spellings that resolve alike do not fire the
    // handler.
    if (nueva == ruta_)
        return;
    ruta_ = nueva;
    const auto m = alCambiar_;
    if (m)
        m();
}

bool ListaCarpetasMemoria::abre(const std::string& r)
{
    if (!aceptaEntrada())
        return false;
    ruta(r);
    return true;
}

ListaArchivosMemoria::ListaArchivosMemoria(std::shared_ptr<Escritorio> e, VentanaMemoria& ventana)
    : EntradaMemoria<ListaArchivosComun>(std::move(e), ventana)
{
    // The list starts at the desktop's current folder. A failure to list it is swallowed, so the
    // control can still be built over a folder that cannot be read.
    ruta_ = escritorio_->carpetaActual;
    try {
        relista();
    } catch (const ErrorPlataforma&) {
    }
}

void ListaArchivosMemoria::muestra()
{
    // A selection that is no longer among the listed names is dropped.
    if (std::find(nombres_.begin(), nombres_.end(), seleccionado_) == nombres_.end())
        seleccionado_.clear();
}

bool ListaArchivosMemoria::clic(const std::string& nombre)
{
    // An unlisted name is refused without touching the selection or firing alClic_.
    if (!aceptaEntrada() || std::find(nombres_.begin(), nombres_.end(), nombre) == nombres_.end())
        return false;
    seleccionado_ = nombre;
    const auto m = alClic_;
    if (m)
        m();
    return true;
}

bool ListaArchivosMemoria::dobleClic(const std::string& nombre)
{
    // The first press goes through clic and fires alClic_. Input is checked again because that
    // handler may open a message box or hide or disable the list. In that case the double-click
    // handler is skipped, but the click still counts as delivered and true is returned.
    if (!clic(nombre))
        return false;
    if (!aceptaEntrada())
        return true;
    const auto m = alDobleClic_;
    if (m)
        m();
    return true;
}

bool ListaArchivosMemoria::eligeConTeclado(const std::string& nombre)
{
    // Only a new selection is delivered; the keys that leave it where it
    // is change nothing.
    if (nombre == seleccionado_)
        return aceptaEntrada();
    return clic(nombre);
}

bool ListaArchivosMemoria::pulsaIntro()
{
    // Enter needs a current selection; with none, nothing fires.
    if (!aceptaEntrada() || seleccionado_.empty())
        return false;
    const auto m = alDobleClic_;
    if (m)
        m();
    return true;
}

bool BotonMemoria::pulsa()
{
    if (!aceptaEntrada())
        return false;
    const auto m = alClic_;
    if (m)
        m();
    return true;
}

} // namespace tes
