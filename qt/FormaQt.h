// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"
#include "qt/ElementoQt.h"

#include <memory>

namespace tes {

/// A rectangle or circle drawn by its surface (a part of the board);
/// never takes a press.
class FormaQt final : public ElementoQt
{
public:
    FormaQt(std::shared_ptr<EscenaQt> escena, const EstiloForma& estilo);

    const EstiloForma& estilo() const { return estilo_; }

    void pinta(QPainter& p, CacheEscalado& cache) const override;

private:
    EstiloForma estilo_;
};

} // namespace tes
