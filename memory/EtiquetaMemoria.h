// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/NodoMemoria.h"

#include <string>

namespace tes {

/// A label kept in memory. With autoAjuste it measures its caption at a
/// fixed 7 pixels per character and 13 pixels of height, so tests can
/// predict its size; otherwise its size is the one written.
class EtiquetaMemoria final : public ControlMemoria<Etiqueta>
{
public:
    static constexpr int PixelesPorCaracter = 7;
    static constexpr int AltoAjustadoPixeles = 13;

    EtiquetaMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana, const EstiloEtiqueta& estilo);

    std::string caption() const { return caption_; }
    void caption(const std::string& texto) override { caption_ = texto; }

    RectPixeles rectPx() const override;

    const EstiloEtiqueta& estilo() const { return estilo_; }

private:
    EstiloEtiqueta estilo_;
    std::string caption_;
};

/// Characters (not bytes) of a UTF-8 text.
int cuentaCaracteres(const std::string& texto);

template <> struct EnMemoria<Etiqueta> { using Tipo = EtiquetaMemoria; };

} // namespace tes
