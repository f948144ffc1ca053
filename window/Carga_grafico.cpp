// SPDX-License-Identifier: GPL-3.0-or-later
// The menu command that makes a picture of the player's the puzzle.
#include "window/Teselario.h"
#include "picture/F_carga_grafico.h"

namespace tes {

F_carga_grafico& Teselario::CargaGrafico()
{
    if (!cargaGrafico_) {
        cargaGraficoCerrado_ = false;
        // The close box unloads the window; it goes once the menu command
        // that showed it has finished with it.
        cargaGrafico_ = std::make_unique<F_carga_grafico>(
            plataforma_, PictureClip1_, archivoTrabajo_, [this](const std::function<void()>& f) { evento(f); },
            [this] { cargaGraficoCerrado_ = true; });
    }
    return *cargaGrafico_;
}

void Teselario::Carga_gráfico_Click()
{
    try {
        // A photo from outside the browser on its way ends first: its game
        // comes before the browser, which then has the load to itself.
        while (cargaGrafico_ && cargaGrafico_->cargandoArchivo())
            plataforma_.esperaTrabajos();
        // Modal: returns once the browser is hidden after a load, or closed.
        F_carga_grafico& f = CargaGrafico();
        plataforma_.centra(f.ventana());
        f.ventana().muestraModal();
        // A close box pressed while a load was under way lets it end first.
        f.esperaCarga();
        if (cargaGraficoCerrado_)
            cargaGrafico_.reset();
        // The picture now in the slicing control, loaded or not.
        estado_.Orientacion = orientacionDe(PictureClip1_.Width(), PictureClip1_.Height());
        // A new game of the level in play, its grid along that picture.
        Descrive_piezas(piezasDeNivel(estado_.Nivel));
        Comenzar_Click();
    } catch (const ErrorPlataforma& e) {
        plataforma_.mensaje(e.what(), "Teselario", IconoMensaje::Ninguno);
    }
}

} // namespace tes
