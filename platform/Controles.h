// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dibujo.h"
#include "engine/Recuadro.h"
#include "engine/Boton.h"
#include "engine/Unidades.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tes {

/// Positions and sizes are twips (engine/Unidades.h). A value read back is
/// the one the toolkit applied (whole pixels).

struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

/// Whatever sits in a window's inner area: position, size, visibility.
class Control
{
public:
    virtual ~Control() = default;

    /// Place and size in its window's inner area, as the toolkit applied them.
    virtual Recuadro rect() const = 0;
    /// Places and sizes it at once; a size below zero is no size at all.
    virtual void coloca(const Recuadro& r) = 0;

    // One side of the rectangle; setting one leaves the others as they are.
    Twips izquierda() const { return rect().izquierda; }
    Twips arriba() const { return rect().arriba; }
    Twips ancho() const { return rect().ancho; }
    Twips alto() const { return rect().alto; }
    void izquierda(Twips v) { cambia(&Recuadro::izquierda, v); }
    void arriba(Twips v) { cambia(&Recuadro::arriba, v); }
    void ancho(Twips v) { cambia(&Recuadro::ancho, v); }
    void alto(Twips v) { cambia(&Recuadro::alto, v); }

    virtual bool visible() const = 0;
    virtual void visible(bool v) = 0;

private:
    void cambia(Twips Recuadro::*lado, Twips v)
    {
        Recuadro r = rect();
        r.*lado = v;
        coloca(r);
    }
};

/// How an image shows its picture; fixed when it is made.
enum class AjusteImagen {
    Natural,   // at its own size, from the top left corner
    Estirada,  // stretched over the whole image
};

/// An image control: the splash picture, the sample, the browser's
/// preview, the About box's pictures. One made later lies over one made
/// earlier. An image without a click handler lets the pointer through to
/// whatever lies below it.
class Imagen : public Control
{
public:
    virtual Dibujo picture() const = 0;
    virtual void picture(const Dibujo& d) = 0;

    /// A button pressed and released over the image.
    virtual void alClic(std::function<void()> manejador) = 0;
};

/// How a rectangle or circle drawn on the board looks (Lienzo.h).
struct EstiloForma
{
    bool circulo = false;
    Color relleno;
    bool rellenoOpaco = true;
    Color borde;
    int grosorBordePixeles = 1;
    /// Colours combined with the picture beneath by a bitwise OR.
    bool mezclaOr = false;
};

struct Fuente
{
    std::string familia;  // empty: the toolkit's default face
    float puntos = 0;     // 0: the default size
    bool negrita = false;
    bool cursiva = false;
};

struct EstiloEtiqueta
{
    Color texto{255, 255, 255};
    bool fondoTransparente = true;
    Color fondo;
    Fuente fuente;
    /// Sizes itself to its caption.
    bool autoAjuste = false;
};

class Etiqueta : public Control
{
public:
    virtual void caption(const std::string& texto) = 0;
};

/// Whether a menu entry shows its check mark and whether it can be chosen.
struct EstadoMenu
{
    bool marcado = false;
    bool habilitado = true;
    friend bool operator==(const EstadoMenu&, const EstadoMenu&) = default;
};

class ElementoMenu
{
public:
    virtual ~ElementoMenu() = default;
    virtual EstadoMenu estado() const = 0;
    virtual void estado(const EstadoMenu& e) = 0;
    virtual void alClic(std::function<void()> manejador) = 0;

    // One half of the state; setting it leaves the other as it is.
    bool marcado() const { return estado().marcado; }
    bool habilitado() const { return estado().habilitado; }
    void marcado(bool v) { cambia(&EstadoMenu::marcado, v); }
    void habilitado(bool v) { cambia(&EstadoMenu::habilitado, v); }

private:
    void cambia(bool EstadoMenu::*campo, bool v)
    {
        EstadoMenu e = estado();
        e.*campo = v;
        estado(e);
    }
};

/// A timer; a tick is an event of the user-interface thread.
class Temporizador
{
public:
    virtual ~Temporizador() = default;
    /// Interval in ms; 0 means no ticks.
    virtual void intervalo(int ms) = 0;
    virtual void habilitado(bool v) = 0;
    virtual void alTick(std::function<void()> manejador) = 0;
};

} // namespace tes
