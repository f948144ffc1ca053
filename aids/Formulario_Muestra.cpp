// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Formulario_Muestra.h"

namespace tes {

namespace {
DisenoVentana disenoMuestra()
{
    DisenoVentana d;
    d.titulo = "Muestra";
    d.icono = IconoVentana::Muestra;
    // The minimise button lets the player put the whole picture away without closing it.
    d.botonMinimizar = true;
    d.fondo = {0, 0, 0};
    return d;
}
} // namespace

Formulario_Muestra::Formulario_Muestra(Pantalla& pantalla, std::function<void()> Form_QueryUnload,
                                       std::function<void()> Image1_Click)
    : ventana_(pantalla.creaVentana(disenoMuestra()))
    , Image1_(ventana_->creaImagen(AjusteImagen::Estirada))
{
    Image1_->izquierda(0);
    Image1_->arriba(0);
    Image1_->visible(true);
    // Both handlers belong to the main window, so a click on the picture or a close request runs
    // the main window's behaviour, not this window's.
    Image1_->alClic(std::move(Image1_Click));
    ventana_->alCerrar(std::move(Form_QueryUnload));
}

} // namespace tes
