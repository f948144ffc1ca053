// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Listas.h"

#include <functional>
#include <string>
#include <vector>

namespace tes {

/// What every platform's file list keeps the same way: the folder, the
/// pattern, the names listed and the handlers. A platform only says how it
/// writes a path and how it shows the names.
class ListaArchivosComun : public ListaArchivos
{
public:
    std::string ruta() const { return ruta_; }
    /// Lists another folder; one that cannot be read leaves the list as it
    /// was and throws.
    void ruta(const std::string& r) override;
    std::string patron() const { return patron_; }
    /// Lists the folder again with the pattern; one that cannot be read
    /// leaves the list empty.
    void patron(const std::string& p) override;
    /// The names listed, sorted: their real bytes on disk, which need not
    /// be UTF-8.
    std::vector<std::string> nombres() const { return nombres_; }
    /// The same names as the list shows them, in UTF-8 (nombreLegible).
    std::vector<std::string> textos() const;
    void alClic(std::function<void()> m) override { alClic_ = std::move(m); }
    void alDobleClic(std::function<void()> m) override { alDobleClic_ = std::move(m); }

protected:
    /// The platform's full form of a path the program gives.
    virtual std::string rutaCompleta(const std::string& r) const = 0;
    /// Shows nombres_, just read again or emptied.
    virtual void muestra() = 0;
    /// Reads the folder again; throws ErrorPlataforma when it cannot.
    void relista();

    std::string ruta_;
    std::string patron_ = "*.*";
    std::vector<std::string> nombres_;
    std::function<void()> alClic_;
    std::function<void()> alDobleClic_;
};

} // namespace tes
