// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/EtiquetaMemoria.h"

namespace tes {

EtiquetaMemoria::EtiquetaMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre,
                                 const EstiloEtiqueta& estilo)
    : ControlMemoria<Etiqueta>(std::move(escritorio), padre)
    , estilo_(estilo)
{
}

int EtiquetaMemoria::anchoPx() const
{
    return estilo_.autoAjuste ? PixelesPorCaracter * cuentaCaracteres(caption_) : ancho_;
}

int EtiquetaMemoria::altoPx() const
{
    return estilo_.autoAjuste ? AltoAjustadoPixeles : alto_;
}

int cuentaCaracteres(const std::string& texto)
{
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80)  // not a continuation byte
            ++n;
    return n;
}

} // namespace tes
