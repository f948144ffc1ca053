// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controles.h"
#include "engine/Diseno.h"
#include "engine/Teclado.h"

#include <functional>
#include <memory>
#include <string>

namespace tes {

class Lienzo;
struct DisenoLienzo;

enum class EstadoVentana : int { Normal = 0, Minimizada = 1 };

/// Icons of the program's own pictures, built into the executable.
enum class IconoVentana { Ninguno, Juego, Muestra, Acerca };

/// How a window looks; fixed when it is created.
struct DisenoVentana
{
    std::string titulo;
    IconoVentana icono = IconoVentana::Juego;
    /// No caption, no title bar buttons (the splash window).
    bool sinBarraTitulo = false;
    bool botonMinimizar = false;
    bool mostrarEnBarraTareas = true;
    bool conMenu = false;
    Color fondo{0, 0, 0};
    /// Inner size at creation, twips; 0 leaves it to the toolkit.
    Twips anchoInterior = 0;
    Twips altoInterior = 0;
};

class Ventana
{
public:
    virtual ~Ventana() = default;

    /// Outer place and size: frame, caption and menu bar included.
    virtual Recuadro marco() const = 0;
    /// Size of the inner (client) area, below the menu bar.
    virtual Tamano interior() const = 0;
    /// Places the outer top-left corner.
    virtual void mueve(Twips izquierda, Twips arriba) = 0;
    /// Sizes the outer frame; the inner area follows.
    virtual void dimensiona(Tamano exterior) = 0;

    Twips izquierda() const { return marco().izquierda; }
    Twips arriba() const { return marco().arriba; }
    Twips ancho() const { return marco().ancho; }
    Twips alto() const { return marco().alto; }
    void ancho(Twips v) { dimensiona({v, alto()}); }
    void alto(Twips v) { dimensiona({ancho(), v}); }
    Twips anchoInterior() const { return interior().ancho; }
    Twips altoInterior() const { return interior().alto; }

    virtual EstadoVentana estado() const = 0;
    virtual void estado(EstadoVentana e) = 0;

    virtual bool visible() const = 0;
    void visible(bool v) { v ? muestra() : oculta(); }

    /// Show modeless; an already visible window comes to the front.
    virtual void muestra() = 0;
    /// Show modal: returns when the window has been hidden or closed.
    virtual void muestraModal() = 0;
    virtual void oculta() = 0;

    /// The window belongs to `duena` (null: to none). Where the window
    /// system places and stacks windows itself and a program cannot raise
    /// one (a Wayland session), such a window is kept in front of its owner
    /// whenever both are shown. Elsewhere nothing changes: it stays a window
    /// of its own that the program places and raises. The owner must
    /// outlive it.
    virtual void perteneceA(Ventana* duena) = 0;

    // Controls of the inner area, placed in its coordinates from its top
    // left corner, below the menu bar.
    virtual std::unique_ptr<Imagen> creaImagen(AjusteImagen ajuste) = 0;
    virtual std::unique_ptr<Etiqueta> creaEtiqueta(const EstiloEtiqueta& estilo) = 0;
    /// A board canvas (Lienzo.h), shown.
    virtual std::unique_ptr<Lienzo> creaLienzo(const DisenoLienzo& diseno) = 0;

    /// Menus: a top-level entry when padre is null, else an item of padre.
    virtual ElementoMenu& creaMenu(ElementoMenu* padre, const std::string& caption) = 0;
    virtual void creaSeparador(ElementoMenu* padre) = 0;

    /// The user asks to close the window (close box, system menu). The
    /// window is hidden; the handler decides what happens to it next.
    virtual void alCerrar(std::function<void()> manejador) = 0;
    /// A mouse button pressed on the window's own surface.
    virtual void alPulsar(std::function<void()> manejador) = 0;

    /// A file dropped on the window (the first local file of a drop): its
    /// full path. Drops are refused while a modal window or box is open.
    /// Windows without drops never call it.
    virtual void alSoltarArchivo(std::function<void(const std::string& ruta)> manejador) { (void)manejador; }
    /// A key pressed while the window has the keyboard and no modal window
    /// blocks it. Keys the menus take (their shortcuts, Alt) never arrive.
    virtual void alTecla(std::function<void(Tecla)> manejador) = 0;
};

} // namespace tes
