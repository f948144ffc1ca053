// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sample window goes on the screen: its first place, and back onto
// the screen when it grows across an edge.
#include "engine/SitioMuestra.h"

#include <algorithm>

namespace tes {

namespace {

// A coordinate moved into [0, limite - lado], or 0 when the side is longer.
Twips encaja(Twips v, Twips lado, Twips limite)
{
    return std::max<Twips>(0, std::min(v, limite - lado));
}

} // namespace

Recuadro primerSitioMuestra(Twips anchoPantalla, Twips altoPantalla, const std::optional<Recuadro>& hayPrincipal,
                            Twips ancho, Twips alto)
{
    const Recuadro esquina{std::max<Twips>(0, anchoPantalla - ancho), 0, ancho, alto};
    if (!hayPrincipal)
        return esquina;
    const Recuadro& principal = *hayPrincipal;
    const Twips junto = encaja(principal.arriba, alto, altoPantalla);
    const Twips alineada = encaja(principal.derecha() - ancho, ancho, anchoPantalla);
    const Recuadro lados[] = {
        {principal.derecha(), junto, ancho, alto},
        {principal.izquierda - ancho, junto, ancho, alto},
        {alineada, principal.abajo(), ancho, alto},
        {alineada, principal.arriba - alto, ancho, alto},
    };
    for (const Recuadro& r : lados)
        if (r.dentroDe(anchoPantalla, altoPantalla) && !r.solapa(principal))
            return r;
    return esquina;
}

Recuadro vuelveAPantalla(Twips anchoPantalla, Twips altoPantalla, Recuadro r)
{
    if (r.derecha() > anchoPantalla)
        r.izquierda = anchoPantalla - r.ancho;
    if (r.abajo() > altoPantalla)
        r.arriba = altoPantalla - r.alto;
    r.izquierda = std::max<Twips>(0, r.izquierda);
    r.arriba = std::max<Twips>(0, r.arriba);
    return r;
}

} // namespace tes
