// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memoria/NodoMemoria.h"

namespace tes {

/// A rectangle or circle shape kept in memory; it takes no mouse input.
class FormaMemoria final : public ControlMemoria<Forma>
{
public:
    FormaMemoria(std::shared_ptr<Escritorio> escritorio, ContenedorMemoria* padre, const EstiloForma& estilo);

    const EstiloForma& estilo() const override { return estilo_; }
    std::unique_ptr<Forma> clona() const override;

private:
    EstiloForma estilo_;
};

} // namespace tes
