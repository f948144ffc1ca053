// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/EtiquetaMemoria.h"

namespace tes {

EtiquetaMemoria::EtiquetaMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana,
                                 const EstiloEtiqueta& estilo)
    : ControlMemoria<Etiqueta>(std::move(escritorio), ventana)
    , estilo_(estilo)
{
}

RectPixeles EtiquetaMemoria::rectPx() const
{
    // With autoAjuste the written position is kept but the size comes from the caption: "Hola"
    // gives 28 by 13 pixels.
    if (!estilo_.autoAjuste)
        return rect_;
    return {rect_.x, rect_.y, PixelesPorCaracter * cuentaCaracteres(caption_), AltoAjustadoPixeles};
}

int cuentaCaracteres(const std::string& texto)
{
    int n = 0;
    // Counts only the bytes that start a UTF-8 sequence, so "año" is 4 bytes but 3 characters.
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80)  // not a continuation byte
            ++n;
    return n;
}

} // namespace tes
