// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/VentanaMemoria.h"

#include "memory/EtiquetaMemoria.h"
#include "memory/ImagenMemoria.h"
#include "memory/LienzoMemoria.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tes {

VentanaMemoria::VentanaMemoria(std::shared_ptr<Escritorio> escritorio, const DisenoVentana& diseno)
    : escritorio_(std::move(escritorio))
    , diseno_(diseno)
    , marcos_(escritorio_->marcos)
{
    // A set inner size gives the outer size as inner pixels plus frames (borders 4 and inner 200
    // px give 208); menuPx counts only diseno_.conMenu here because menus_ is still empty.
    marcoPx_.ancho = diseno_.anchoInterior > 0
                         ? escritorio_->tamanoPx(diseno_.anchoInterior) + marcoHorizontalPx()
                         : AnchoDefectoPixeles;
    marcoPx_.alto = diseno_.altoInterior > 0 ? escritorio_->tamanoPx(diseno_.altoInterior) + marcoVerticalPx()
                                             : AltoDefectoPixeles;
    escritorio_->ventanas.push_back(this);
}

// Also leaves the live list and the modal stack, so duena() on other windows and aceptaEntrada
// stop seeing it.
VentanaMemoria::~VentanaMemoria()
{
    // The logic owns the controls and may keep them after their window.
    for (NodoMemoria* n : controles_)
        n->ventana_ = nullptr;
    Escritorio::quita(escritorio_->ventanas, this);
    Escritorio::quita(escritorio_->pilaModal, this);
}

std::unique_ptr<Imagen> VentanaMemoria::creaImagen(AjusteImagen ajuste)
{
    return std::make_unique<ImagenMemoria>(escritorio_, *this, ajuste);
}

std::unique_ptr<Etiqueta> VentanaMemoria::creaEtiqueta(const EstiloEtiqueta& estilo)
{
    return std::make_unique<EtiquetaMemoria>(escritorio_, *this, estilo);
}

std::unique_ptr<Lienzo> VentanaMemoria::creaLienzo(const DisenoLienzo& diseno)
{
    return std::make_unique<LienzoMemoria>(escritorio_, *this, diseno);
}

void VentanaMemoria::perteneceA(Ventana* duena)
{
    // Null is accepted and clears the owner; a window from another platform throws and the old
    // owner stays.
    if (duena && !dynamic_cast<VentanaMemoria*>(duena))
        throw ErrorPlataforma("La ventana dueña no es de esta plataforma");
    duena_ = static_cast<VentanaMemoria*>(duena);
}

VentanaMemoria* VentanaMemoria::duena() const
{
    const auto& vivas = escritorio_->ventanas;
    // Checks the stored pointer against the live windows, so an owner destroyed since perteneceA
    // reads as null rather than a dangling pointer.
    return std::find(vivas.begin(), vivas.end(), duena_) != vivas.end() ? duena_ : nullptr;
}

// The window system never makes a window smaller than its frames.
void VentanaMemoria::dimensiona(Tamano exterior)
{
    // Example: with 4-pixel borders, an outer width of 2 pixels becomes 8, leaving an inner width
    // of 0.
    marcoPx_.ancho = std::max(escritorio_->tamanoPx(exterior.ancho), marcoHorizontalPx());
    marcoPx_.alto = std::max(escritorio_->tamanoPx(exterior.alto), marcoVerticalPx());
}

int VentanaMemoria::anchoInteriorPx() const { return std::max(0, marcoPx_.ancho - marcoHorizontalPx()); }
int VentanaMemoria::altoInteriorPx() const { return std::max(0, marcoPx_.alto - marcoVerticalPx()); }

void VentanaMemoria::mueve(Twips izquierda, Twips arriba)
{
    marcoPx_.x = escritorio_->aPixeles(izquierda);
    marcoPx_.y = escritorio_->aPixeles(arriba);
}

void VentanaMemoria::muestra()
{
    visible_ = true;
    // Each show takes a fresh value from the shared counter, so the window last shown is the
    // frontmost one.
    ordenFrente_ = ++escritorio_->contadorFrente;
}

void VentanaMemoria::muestraModal()
{
    muestra();
    escritorio_->pilaModal.push_back(this);
    const auto vivo = std::weak_ptr<const int>(testigo_);
    Escritorio* escritorio = escritorio_.get();
    // The guard runs on every exit, hook exception included, and holds only raw pointers, reading
    // nothing through this once the hook has run.
    struct Saca
    {
        Escritorio* e;
        VentanaMemoria* v;
        ~Saca() { Escritorio::quita(e->pilaModal, v); }
    } saca{escritorio, this};

    // The window's own hook is preferred over the desktop's; copying it keeps it alive even if the
    // hook replaces it.
    const auto gancho = ganchoModal_ ? ganchoModal_ : escritorio->ganchoModal;
    if (gancho)
        gancho(*this);
    // The hook may have destroyed the window; hiding then would touch freed memory.
    if (!vivo.expired())
        oculta();
}

bool VentanaMemoria::modal() const
{
    const auto& pila = escritorio_->pilaModal;
    return std::find(pila.begin(), pila.end(), this) != pila.end();
}

bool VentanaMemoria::aceptaEntrada() const
{
    if (!visible_ || estado_ == EstadoVentana::Minimizada || escritorio_->dialogosAbiertos > 0)
        return false;
    // Only the top of the modal stack takes input: with A shown modal and then B, A is blocked
    // until B leaves the stack.
    return escritorio_->pilaModal.empty() || escritorio_->pilaModal.back() == this;
}

bool VentanaMemoria::sueltaArchivo(const std::string& ruta)
{
    if (!aceptaEntrada() || !alSoltarArchivo_)
        return false;
    const auto manejador = alSoltarArchivo_;  // it may destroy the window
    manejador(ruta);
    return true;
}

bool VentanaMemoria::cierraUsuario()
{
    if (!aceptaEntrada())
        return false;
    oculta();
    const auto manejador = alCerrar_;  // it may destroy the window
    if (manejador)
        manejador();
    return true;
}

bool VentanaMemoria::pulsaTecla(Tecla tecla)
{
    if (!aceptaEntrada())
        return false;
    const auto manejador = alTecla_;  // it may destroy the window
    if (!manejador)
        return false;
    manejador(tecla);
    return true;
}

// pulsa calls this only after its own input check; called alone it ignores visibility and modal
// state.
bool VentanaMemoria::pulsaSuperficieDirecto()
{
    const auto manejador = alPulsar_;
    if (!manejador)
        return false;
    manejador();
    return true;
}

ElementoMenuMemoria& VentanaMemoria::agrega(ElementoMenu* padre, const std::string& caption, bool separador)
{
    // A null parent makes a top-level entry owned by menus_; the first one turns tieneMenu true,
    // so the inner height shrinks by menuPixeles while the outer size stays.
    if (!padre) {
        menus_.push_back(std::make_unique<ElementoMenuMemoria>(caption, separador, nullptr));
        return *menus_.back();
    }
    return comoMemoria(*padre).agrega(caption, separador);
}

ElementoMenu& VentanaMemoria::creaMenu(ElementoMenu* padre, const std::string& caption)
{
    return agrega(padre, caption, false);
}

void VentanaMemoria::creaSeparador(ElementoMenu* padre)
{
    agrega(padre, "", true);
}

namespace {

// Pre-order, depth first: an item is tested before its children, and earlier siblings' whole
// subtrees come before later siblings.
ElementoMenuMemoria* buscaEn(const std::vector<std::unique_ptr<ElementoMenuMemoria>>& lista,
                             const std::string& caption)
{
    for (const auto& e : lista) {
        if (!e->esSeparador() && e->caption() == caption)
            return e.get();
        if (auto* r = buscaEn(e->hijos(), caption))
            return r;
    }
    return nullptr;
}

void escribeArbol(std::ostringstream& s, const std::vector<std::unique_ptr<ElementoMenuMemoria>>& lista,
                  int nivel)
{
    for (const auto& e : lista) {
        s << std::string(2 * static_cast<std::size_t>(nivel), ' ');
        if (e->esSeparador()) {
            s << "-\n";
            continue;
        }
        s << e->caption();
        if (e->marcado())
            s << " [x]";
        if (!e->habilitado())
            s << " (inhabilitado)";
        s << '\n';
        escribeArbol(s, e->hijos(), nivel + 1);
    }
}

} // namespace

ElementoMenuMemoria* VentanaMemoria::buscaMenu(const std::string& caption) const
{
    return buscaEn(menus_, caption);
}

bool VentanaMemoria::clicMenu(const std::string& caption)
{
    ElementoMenuMemoria* e = buscaMenu(caption);
    // A missing caption throws even when input is blocked; an existing item on a blocked window
    // returns false and is not clicked.
    if (!e)
        throw std::logic_error("no hay ningún menú \"" + caption + "\" en la ventana \"" + titulo() + "\"");
    return aceptaEntrada() && e->clic();
}

std::string VentanaMemoria::arbolMenu() const
{
    std::ostringstream s;
    escribeArbol(s, menus_, 0);
    return s.str();
}

} // namespace tes
