// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ContenedorQt.h"

#include "qt/EtiquetaQt.h"
#include "qt/ImagenQt.h"
#include "qt/LienzoQt.h"

#include "platform/Plataforma.h"

namespace tes {

// The surface serves both as the control's widget and as the parent of what this container
// creates; it must not be null here, since its scene is taken at once.
ContenedorQt::ContenedorQt(SuperficieQt* superficie, Twips twipsPorPixel, std::function<void(int, int)> redimensiona)
    : ControlWidget<Contenedor>(superficie, twipsPorPixel)
    , superficie_(superficie)
    , escena_(superficie->escena())
    , redimensiona_(std::move(redimensiona))
{
}

std::unique_ptr<Imagen> ContenedorQt::creaImagen(AjusteImagen ajuste)
{
    // Images only need the scene, which this container shares, so they can still be made after the
    // surface is gone.
    return std::make_unique<ImagenQt>(escena_, ajuste);
}

std::unique_ptr<Etiqueta> ContenedorQt::creaEtiqueta(const EstiloEtiqueta& estilo)
{
    // QPointer turns null once the window destroys its surface.
    if (!superficie_)
        throw ErrorPlataforma("El contenedor ya no existe");
    return std::make_unique<EtiquetaQt>(superficie_, estilo, tpp());
}

std::unique_ptr<Lienzo> ContenedorQt::creaLienzo(const DisenoLienzo& diseno)
{
    return std::make_unique<LienzoQt>(superficie_, diseno, tpp());
}

} // namespace tes
