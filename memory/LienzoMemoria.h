// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Lienzo.h"
#include "memory/NodoMemoria.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tes {

/// The board kept in memory: it records the picture in play, the last
/// scene drawn and the presses it handed on, all readable by tests.
class LienzoMemoria final : public ControlMemoria<Lienzo>
{
public:
    LienzoMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana, const DisenoLienzo& diseno);

    void imagen(const Dibujo& enJuego, std::int16_t columnas, std::int16_t filas) override;
    void dibuja(const Escena& escena) override;
    void alPulsar(ManejadorLienzo manejador) override { alPulsar_ = std::move(manejador); }
    std::string nombreAccesible() const { return nombreAccesible_; }
    void nombreAccesible(const std::string& nombre) override { nombreAccesible_ = nombre; }

    const DisenoLienzo& diseno() const { return diseno_; }
    const Dibujo& enJuego() const { return enJuego_; }
    std::int16_t columnas() const { return columnas_; }
    std::int16_t filas() const { return filas_; }

    /// The last scene drawn (empty before the first).
    const Escena& escena() const { return escena_; }
    /// Scenes drawn so far.
    int dibujos() const { return dibujos_; }
    /// The picture slot k shows in the last scene: its cell of the picture
    /// in play; empty for no such slot or cell.
    Dibujo dibujoDe(std::int16_t k) const;
    /// The picture flash `cual` shows in the last scene; empty while hidden.
    Dibujo caraDe(int cual) const;

    /// A press the canvas handed on to its handler.
    struct Pulsacion
    {
        std::int16_t boton = 0;
        std::int16_t shift = 0;
        Punto punto;
    };
    const std::vector<Pulsacion>& pulsaciones() const { return pulsaciones_; }

    /// A button pressed on the canvas at `punto` (twips inside it): the
    /// handler runs, if there is one. No check of visibility or of modal
    /// windows (see pulsa in Pulsaciones.h).
    void pulsaDirecto(std::int16_t boton, std::int16_t shift, Punto punto);

private:
    DisenoLienzo diseno_;
    Dibujo enJuego_;
    std::int16_t columnas_ = 0;
    std::int16_t filas_ = 0;
    Escena escena_;
    int dibujos_ = 0;
    ManejadorLienzo alPulsar_;
    std::vector<Pulsacion> pulsaciones_;
    std::string nombreAccesible_;
};

template <> struct EnMemoria<Lienzo> { using Tipo = LienzoMemoria; };

} // namespace tes
