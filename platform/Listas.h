// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controles.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tes {

/// A control that takes the player's input and can refuse it for a while.
class ControlEntrada : public Control
{
public:
    virtual void habilitado(bool v) = 0;
};

/// The places a player keeps pictures in: on a system without drive
/// letters, the root, the home folder and every mounted volume.
class ListaUnidades : public ControlEntrada
{
public:
    virtual std::string unidad() const = 0;
    /// Chooses a drive. A drive other than the current one raises the
    /// change event at once, inside this call, as the player's choice does.
    virtual void unidad(const std::string& u) = 0;
    virtual void alCambiar(std::function<void()> manejador) = 0;
};

/// The folders of the current path: its ancestors and its subfolders.
class ListaCarpetas : public ControlEntrada
{
public:
    virtual std::string ruta() const = 0;
    /// Moves to a folder; throws ErrorPlataforma when it cannot be read
    /// (a drive that is not ready). A new path raises the change event at
    /// once, inside this call.
    virtual void ruta(const std::string& r) = 0;
    virtual void alCambiar(std::function<void()> manejador) = 0;
};

/// The names in one folder that match a pattern ("*.jpg"), compared
/// without regard to letter case. Folders are never listed.
class ListaArchivos : public ControlEntrada
{
public:
    /// Lists another folder; throws ErrorPlataforma when it cannot be read.
    virtual void ruta(const std::string& r) = 0;
    virtual void patron(const std::string& p) = 0;
    /// The selected name (its real bytes); empty when none.
    virtual std::string seleccionado() const = 0;
    /// A click on a name: it is selected, then the handler runs. Moving the
    /// selection with the keyboard is a click on the name it reaches.
    virtual void alClic(std::function<void()> manejador) = 0;
    /// A double click: delivered after the click of its first press. Enter
    /// in the list is a double click on the selected name.
    virtual void alDobleClic(std::function<void()> manejador) = 0;
};

/// A command button.
class BotonComando : public ControlEntrada
{
public:
    virtual void caption(const std::string& texto) = 0;
    virtual void alClic(std::function<void()> manejador) = 0;
};

/// Set on the user-interface thread when a decode under way is of no use
/// any more (a newer click); the decoder then gives up at once.
using Abandono = std::shared_ptr<const std::atomic<bool>>;

/// A picture decoded off the user-interface thread: the picture (possibly
/// scaled down), the size of the whole picture as shown upright, or the
/// Spanish description of why it could not be read.
struct DibujoCargado
{
    Dibujo dibujo;
    int anchoOriginal = 0;
    int altoOriginal = 0;
    std::string error;
    /// The file it was decoded from, when it was put in play at a size of
    /// its own (cargaEnJuegoAsincrona): the whole picture is still there.
    std::string ruta;
};

} // namespace tes
