// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ContenedorMemoria.h"

#include "memory/EtiquetaMemoria.h"
#include "memory/ImagenMemoria.h"
#include "memory/LienzoMemoria.h"
#include "memory/VentanaMemoria.h"

#include <stdexcept>

namespace tes {

// The area has no parent node of its own: it follows the window passed in, whose interior size and
// visibility it reports until sueltaVentana clears that link.
ContenedorMemoria::ContenedorMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana, Color fondo)
    : ControlMemoria<Contenedor>(std::move(escritorio), nullptr)
    , ventanaPropia_(&ventana)
    , fondo_(fondo)
{
}

// Clearing each child's back pointer leaves no surviving child pointing at this destroyed
// container.
ContenedorMemoria::~ContenedorMemoria()
{
    // The logic owns the children and may keep them after their container.
    for (NodoMemoria* n : hijos_)
        n->padre_ = nullptr;
}

// Each new control gets the shared platform state and this container as its parent, and the caller
// owns it.
std::unique_ptr<Imagen> ContenedorMemoria::creaImagen(AjusteImagen ajuste)
{
    return std::make_unique<ImagenMemoria>(escritorio_, this, ajuste);
}

std::unique_ptr<Etiqueta> ContenedorMemoria::creaEtiqueta(const EstiloEtiqueta& estilo)
{
    return std::make_unique<EtiquetaMemoria>(escritorio_, this, estilo);
}

std::unique_ptr<Lienzo> ContenedorMemoria::creaLienzo(const DisenoLienzo& diseno)
{
    return std::make_unique<LienzoMemoria>(escritorio_, this, diseno);
}

// While attached, the rectangle sits at the origin with the window's interior size, so an interior
// of 640 by 480 gives {0, 0, 640, 480}; once detached, the last rectangle written is used.
RectPixeles ContenedorMemoria::rectPx() const
{
    return ventanaPropia_ ? RectPixeles{0, 0, ventanaPropia_->anchoInteriorPx(), ventanaPropia_->altoInteriorPx()}
                          : rect_;
}

bool ContenedorMemoria::visiblePropio() const
{
    return ventanaPropia_ ? ventanaPropia_->visible() : visible_;
}

// Moving, resizing or hiding an attached inner area directly would make it disagree with its
// window, so these writes throw until sueltaVentana has run.
void ContenedorMemoria::compruebaNoEsArea() const
{
    if (ventanaPropia_)
        throw std::logic_error("el área interior de una ventana toma su lugar y tamaño de la ventana");
}

void ContenedorMemoria::fijaRect(const RectPixeles& r) { compruebaNoEsArea(); rect_ = r; }
void ContenedorMemoria::fijaVisible(bool v) { compruebaNoEsArea(); visible_ = v; }

} // namespace tes
