// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/Acerca_de.h"

namespace tes {

namespace {

// Nearest faces on a Linux desktop with the same metrics as the classic ones.
const char* const Serif = "Liberation Serif";
const char* const Sans = "Liberation Sans";

struct TextoAcerca
{
    const char* texto;
    Twips izquierda, arriba, ancho, alto;
    Fuente fuente;
};

DisenoVentana disenoAcerca()
{
    DisenoVentana d;
    d.titulo = "Acerca de Teselario";
    d.icono = IconoVentana::Acerca;
    d.fondo = {0, 0, 153};
    d.anchoInterior = 4815;
    d.altoInterior = 4050;
    return d;
}

} // namespace

Acerca_de::Acerca_de(Pantalla& pantalla)
    : ventana_(pantalla.creaVentana(disenoAcerca()))
{
    Ventana& v = *ventana_;

    Image2_ = v.creaImagen(AjusteImagen::Estirada);
    Image2_->picture(pantalla.dibujoIncorporado(DibujoIncorporado::AcercaIcono));
    Image2_->coloca({120, 120, 1575, 1515});
    Image2_->visible(true);

    Image1_ = v.creaImagen(AjusteImagen::Natural);
    Image1_->picture(pantalla.dibujoIncorporado(DibujoIncorporado::AcercaMarca));
    Image1_->coloca({120, 3000, 1200, 885});
    Image1_->visible(true);

    // Each text fits its label whole in its font (the labels keep their
    // designed sizes and never wrap), with a tenth of the label spare for a
    // face a little wider than these.
    const TextoAcerca textos[] = {
        {"© 2026 Equipo Teselario", 120, 1680, 3855, 495, {Sans, 12, true, false}},
        {"Teselario", 1800, 120, 2775, 615, {Serif, 26.25f, true, true}},
        {"Versión 4.1", 2280, 840, 1815, 480, {Sans, 13.5f, false, false}},
        {"www.teselario.example", 120, 2160, 4695, 375, {Sans, 9.75f, true, false}},
        {"hola@tesela.example", 120, 2520, 2295, 375, {Sans, 9.75f, true, false}},
        {"¡Diviértete!", 1560, 3000, 2775, 615, {Sans, 21.75f, true, false}},
        {"PERSONALIZA TU MENSAJE", 1440, 3600, 3135, 375, {Sans, 9.75f, true, false}},
    };
    for (const TextoAcerca& t : textos) {
        EstiloEtiqueta estilo;
        estilo.texto = {255, 255, 255};
        estilo.fondoTransparente = true;
        estilo.fuente = t.fuente;
        auto e = v.creaEtiqueta(estilo);
        e->caption(t.texto);
        e->coloca({t.izquierda, t.arriba, t.ancho, t.alto});
        e->visible(true);
        etiquetas_.push_back(std::move(e));
    }
}

} // namespace tes
