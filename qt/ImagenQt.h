// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"
#include "qt/ElementoQt.h"

#include <functional>
#include <memory>

namespace tes {

/// An image drawn by its surface from the surface's pre-scaled copies.
class ImagenQt final : public ControlElemento<Imagen>
{
public:
    ImagenQt(std::shared_ptr<EscenaQt> escena, AjusteImagen ajuste);

    Dibujo picture() const override { return dibujo_; }
    void picture(const Dibujo& d) override;
    /// A single flat line around the picture (the board's pieces away
    /// from home).
    bool borde() const { return borde_; }
    void borde(bool v);

    void alClic(std::function<void()> manejador) override { alClic_ = std::move(manejador); }

    std::optional<CacheEscalado::Pedido> copiaQueUsara(double dpr) const override;

    void pinta(QPainter& p, CacheEscalado& cache) const override;
    bool tomaPulsaciones() const override { return static_cast<bool>(alClic_); }
    void suelta() override;

private:
    /// The device size the picture is drawn at.
    QSize tamanoDispositivo(double dpr) const;
    Dibujo dibujo_;
    const bool estirar_;
    bool borde_ = false;
    std::function<void()> alClic_;
};

} // namespace tes
