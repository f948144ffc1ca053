// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Lienzo.h"
#include "qt/ControlWidget.h"
#include "qt/SuperficieQt.h"

#include <QPointer>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tes {

class FormaQt;
class ImagenQt;

/// The board on Qt: one widget whose lightweight items (EscenaQt) are the
/// scene's parts. A new scene is laid over the items part by part, and an
/// item invalidates only its own area when it really changes, so an
/// exchange repaints two pieces and nothing else. Pieces are drawn from
/// the surface's pre-scaled copies at device pixels.
class LienzoQt final : public ControlWidget<Lienzo>
{
public:
    LienzoQt(QWidget* padre, const DisenoLienzo& diseno, Twips twipsPorPixel);
    ~LienzoQt() override;
    LienzoQt(const LienzoQt&) = delete;
    LienzoQt& operator=(const LienzoQt&) = delete;

    void imagen(const Dibujo& enJuego, std::int16_t columnas, std::int16_t filas) override;
    void dibuja(const Escena& escena) override;
    void alPulsar(ManejadorLienzo manejador) override;
    std::string nombreAccesible() const;
    void nombreAccesible(const std::string& nombre) override;

    /// The picture in play, as last given.
    const Dibujo& enJuego() const { return enJuego_; }

    /// The board's widget (for grabs, benchmarks and tests).
    SuperficieQt* superficie() const { return superficie_; }

    /// The board's parts as its items show them now, read back in twips of
    /// whole pixels; no label texts.
    Escena escenaMostrada() const;

private:
    /// Items for `piezas` slots, stacked as dibuja() says.
    void preparaElementos(std::size_t piezas);
    QRect rectDe(Punto sitio, Tamano tamano) const;

    QPointer<SuperficieQt> superficie_;
    std::shared_ptr<EscenaQt> elementos_;
    DisenoLienzo diseno_;
    Dibujo enJuego_;
    std::vector<Dibujo> celdas_;
    std::vector<std::unique_ptr<ImagenQt>> piezas_;
    std::vector<std::unique_ptr<FormaQt>> marcas_;
    std::unique_ptr<FormaQt> marco_;
    std::array<std::unique_ptr<FormaQt>, 2> teclado_;
    std::array<std::unique_ptr<ImagenQt>, 2> destellos_;
    std::array<std::int16_t, 2> carasMostradas_{};
    /// The last scene laid over the items; a part equal to its entry there
    /// is left alone. Empty when every part must be laid again.
    Escena anterior_;
    bool anteriorValida_ = false;
    ManejadorLienzo alPulsar_;
};

} // namespace tes
