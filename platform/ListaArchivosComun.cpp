// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ListaArchivosComun.h"

#include "platform/Plataforma.h"
#include "platform/Carpetas.h"

namespace tes {

std::vector<std::string> ListaArchivosComun::textos() const
{
    std::vector<std::string> r;
    // One readable text per stored name, in the same order.
    r.reserve(nombres_.size());
    for (const std::string& n : nombres_)
        r.push_back(nombreLegible(n));
    return r;
}

void ListaArchivosComun::relista()
{
    // nombres_ is replaced only once archivosDe returns, so a throw here leaves the old names.
    nombres_ = archivosDe(ruta_, patron_);
    muestra();
}

void ListaArchivosComun::ruta(const std::string& r)
{
    // Restored before rethrowing, so a folder that cannot be read leaves path and names as they
    // were.
    const std::string anterior = ruta_;
    ruta_ = rutaCompleta(r);
    try {
        relista();
    } catch (...) {
        ruta_ = anterior;
        throw;
    }
}

void ListaArchivosComun::patron(const std::string& p)
{
    // The same pattern again: the path just listed the folder with it.
    if (p == patron_)
        return;
    patron_ = p;
    try {
        relista();
    } catch (const ErrorPlataforma&) {
        nombres_.clear();
        muestra();
    }
}

} // namespace tes
