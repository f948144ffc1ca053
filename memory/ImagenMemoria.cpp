// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/ImagenMemoria.h"

namespace tes {

ImagenMemoria::ImagenMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana, AjusteImagen ajuste)
    : ControlMemoria<Imagen>(std::move(escritorio), ventana)
    , estirar_(ajuste == AjusteImagen::Estirada)
{
}

void ImagenMemoria::pulsaDirecto()
{
    // A copy: the handler may replace itself or destroy this image. Any
    // button released over the image is a click, as on the toolkit.
    const auto clic = alClic_;
    if (clic)
        clic();
}

} // namespace tes
