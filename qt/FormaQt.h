// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Controles.h"
#include "qt/ElementoQt.h"

#include <memory>

namespace tes {

/// A rectangle or circle drawn by its surface; never takes a press.
class FormaQt final : public ControlElemento<Forma>
{
public:
    FormaQt(std::shared_ptr<EscenaQt> escena, const EstiloForma& estilo);

    const EstiloForma& estilo() const override { return estilo_; }
    std::unique_ptr<Forma> clona() const override;

    void pinta(QPainter& p, CacheEscalado& cache) const override;

private:
    EstiloForma estilo_;
};

} // namespace tes
