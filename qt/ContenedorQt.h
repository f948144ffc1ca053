// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"
#include "qt/ControlWidget.h"
#include "qt/SuperficieQt.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace tes {

/// A window's inner area: its surface belongs to the window, and its size
/// is the window's business.
class ContenedorQt final : public ControlWidget<Contenedor>
{
public:
    /// Size changes go to `redimensiona` (width, height in pixels).
    ContenedorQt(SuperficieQt* superficie, Twips twipsPorPixel, std::function<void(int, int)> redimensiona);
    ContenedorQt(const ContenedorQt&) = delete;
    ContenedorQt& operator=(const ContenedorQt&) = delete;

    std::unique_ptr<Imagen> creaImagen(AjusteImagen ajuste) override;
    std::unique_ptr<Etiqueta> creaEtiqueta(const EstiloEtiqueta& estilo) override;
    std::unique_ptr<Lienzo> creaLienzo(const DisenoLienzo& diseno) override;

    SuperficieQt* superficie() const { return superficie_; }

private:
    void redimensiona(QSize tamano) override { redimensiona_(tamano.width(), tamano.height()); }

    QPointer<SuperficieQt> superficie_;
    std::shared_ptr<EscenaQt> escena_;
    std::function<void(int, int)> redimensiona_;
};

} // namespace tes
