// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoria/ImagenMemoria.h"

namespace tes {

ImagenMemoria::ImagenMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre)
    : ControlMemoria<Imagen>(std::move(escritorio), padre)
{
}

std::unique_ptr<Imagen> ImagenMemoria::clona() const
{
    // Made last, so it lies in front of its siblings.
    auto copia = std::make_unique<ImagenMemoria>(escritorio_, padre_);
    copiaLugarA(*copia);
    copia->picture_ = picture_;
    copia->estirar_ = estirar_;
    copia->borde_ = borde_;
    return copia;
}

void ImagenMemoria::pulsaDirecto(std::int16_t boton, std::int16_t shift, Twips x, Twips y)
{
    // Copies: a handler may replace the handlers or destroy this image.
    const auto vivo = testigo();
    const auto pulsar = alPulsar_;
    const auto clic = alClic_;
    if (pulsar)
        pulsar(boton, shift, x, y);
    // Any button released over the image is a click, as on the toolkit.
    if (clic && !vivo.expired())
        clic();
}

} // namespace tes
