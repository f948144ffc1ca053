// SPDX-License-Identifier: GPL-3.0-or-later
// What a contract case needs besides the platform itself: the user's hand
// and the passing of time, on whichever implementation runs the case.
#pragma once

#include "platform/Lienzo.h"
#include "platform/Plataforma.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tes::prueba {

class Conductor
{
public:
    virtual ~Conductor() = default;

    virtual Plataforma& plataforma() = 0;

    /// A picture of this size whose pixels depend on `semilla`.
    virtual Dibujo dibujo(int ancho, int alto, std::uint32_t semilla) = 0;

    /// Shows the window and returns once it is on screen, frame included.
    virtual void muestra(Ventana& v) = 0;

    /// The user presses and releases a button at (x, y), twips in the inner
    /// area of `v`, on the screen: only a window on screen (shown, not
    /// minimised) can take it.
    virtual void pulsa(Ventana& v, Twips x, Twips y, std::int16_t boton = BotonIzquierdo,
                       std::int16_t shift = 0) = 0;

    /// The board's parts as the canvas shows them now, read back from it.
    virtual Escena mostrada(Lienzo& l) = 0;

    // What the player (or a screen reader) is shown now.
    virtual std::string texto(Etiqueta& e) = 0;
    virtual std::string texto(ElementoMenu& e) = 0;
    virtual std::string nombreAccesible(Lienzo& l) = 0;

    /// The user chooses a menu item of `v`; false when it cannot be chosen
    /// (it or a menu above it is disabled).
    virtual bool eligeMenu(Ventana& v, ElementoMenu& elemento) = 0;

    /// The user presses and releases a key with `v` in front; only a window
    /// that takes input now receives it.
    virtual void pulsaTecla(Ventana& v, Tecla tecla) = 0;

    /// The user closes the window with its close box.
    virtual void cierra(Ventana& v) = 0;

    /// Lets about `ms` of time pass while events are handled.
    virtual void espera(int ms) = 0;

    /// The next modal window or message box to open runs `mientras` while
    /// it is up, then the user closes it (the OK button of a box). Several
    /// calls answer the next boxes in turn, nested ones included.
    virtual void alAbrirseModal(std::function<void()> mientras) = 0;

    /// The user drops a file on the middle of the window, as a file manager
    /// drops one (a file:// address); whether the window took the drop.
    /// Handlers of a taken drop have run when it returns.
    virtual bool suelta(Ventana& v, const std::string& ruta) = 0;

    /// Runs `guarda`, a save to `ruta`, with the disk filling up half way
    /// through the write.
    virtual void conDiscoLleno(const std::string& ruta, const std::function<void()>& guarda) = 0;
};

enum class Implementacion { Memoria, Qt };

std::unique_ptr<Conductor> creaConductorMemoria();
/// Needs the application object: see aseguraAplicacionQt.
std::unique_ptr<Conductor> creaConductorQt();
/// Makes the Qt application object once, on the first Qt case.
void aseguraAplicacionQt();

} // namespace tes::prueba
