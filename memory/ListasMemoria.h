// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Listas.h"
#include "memory/NodoMemoria.h"
#include "platform/ListaArchivosComun.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tes {

/// An in-memory list or button: a control of its window that can be
/// disabled. Tests reach these through their owner.
template <class Interfaz>
class EntradaMemoria : public ControlMemoria<Interfaz>
{
public:
    using ControlMemoria<Interfaz>::ControlMemoria;

    bool habilitado() const { return habilitado_; }
    void habilitado(bool v) override { habilitado_ = v; }

    /// Whether the player can use it now: visible, enabled, and no message
    /// box open over it.
    bool aceptaEntrada() const { return this->visible_ && habilitado_ && this->escritorio().dialogosAbiertos == 0; }

private:
    bool habilitado_ = true;
};

class ListaUnidadesMemoria final : public EntradaMemoria<ListaUnidades>
{
public:
    ListaUnidadesMemoria(std::shared_ptr<Escritorio> e, VentanaMemoria& ventana, std::vector<std::string> unidades);

    /// The drives offered, in display order.
    std::vector<std::string> unidades() const { return unidades_; }
    std::string unidad() const override { return unidad_; }
    void unidad(const std::string& u) override;
    void alCambiar(std::function<void()> m) override { alCambiar_ = std::move(m); }

    /// The player picks a drive; false when input is refused.
    bool elige(const std::string& u);

private:
    std::vector<std::string> unidades_;
    std::string unidad_;
    std::function<void()> alCambiar_;
};

class ListaCarpetasMemoria final : public EntradaMemoria<ListaCarpetas>
{
public:
    ListaCarpetasMemoria(std::shared_ptr<Escritorio> e, VentanaMemoria& ventana)
        : EntradaMemoria<ListaCarpetas>(std::move(e), ventana)
        , ruta_(escritorio_->carpetaActual)
    {
    }

    std::string ruta() const override { return ruta_; }
    void ruta(const std::string& r) override;
    void alCambiar(std::function<void()> m) override { alCambiar_ = std::move(m); }

    /// The player opens a folder (double click on it); false when input is
    /// refused. Errors of the folder pass to the caller.
    bool abre(const std::string& ruta);

private:
    std::string ruta_;
    std::function<void()> alCambiar_;
};

class ListaArchivosMemoria final : public EntradaMemoria<ListaArchivosComun>
{
public:
    ListaArchivosMemoria(std::shared_ptr<Escritorio> e, VentanaMemoria& ventana);

    std::string seleccionado() const override { return seleccionado_; }

    /// The player clicks a listed name; false when input is refused or the
    /// name is not listed.
    bool clic(const std::string& nombre);
    /// A double click: its first press is a click.
    bool dobleClic(const std::string& nombre);
    /// The player moves the selection to a name with the keyboard (arrows,
    /// Home, End, typing): a click on it, as on the Qt list.
    bool eligeConTeclado(const std::string& nombre);
    /// Enter in the list: a double click on the selected name; false when
    /// input is refused or nothing is selected.
    bool pulsaIntro();

private:
    std::string rutaCompleta(const std::string& r) const override { return escritorio_->resuelve(r); }
    void muestra() override;

    std::string seleccionado_;
};

class BotonMemoria final : public EntradaMemoria<BotonComando>
{
public:
    using EntradaMemoria<BotonComando>::EntradaMemoria;

    std::string caption() const { return caption_; }
    void caption(const std::string& t) override { caption_ = t; }
    void alClic(std::function<void()> m) override { alClic_ = std::move(m); }

    /// The player presses it; false when input is refused.
    bool pulsa();

private:
    std::string caption_;
    std::function<void()> alClic_;
};

template <> struct EnMemoria<ListaUnidades> { using Tipo = ListaUnidadesMemoria; };
template <> struct EnMemoria<ListaCarpetas> { using Tipo = ListaCarpetasMemoria; };
template <> struct EnMemoria<ListaArchivos> { using Tipo = ListaArchivosMemoria; };
template <> struct EnMemoria<BotonComando> { using Tipo = BotonMemoria; };

} // namespace tes
