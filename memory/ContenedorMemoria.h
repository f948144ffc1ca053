// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/NodoMemoria.h"

#include <string>
#include <vector>

namespace tes {

class VentanaMemoria;

/// The inner area of a window, holding controls in its own coordinates;
/// its size and visibility are the window's. Children are kept in z-order,
/// bottom first.
class ContenedorMemoria final : public ControlMemoria<Contenedor>
{
public:
    ContenedorMemoria(std::shared_ptr<Escritorio> escritorio, VentanaMemoria& ventana, Color fondo);
    ~ContenedorMemoria() override;

    std::unique_ptr<Imagen> creaImagen(AjusteImagen ajuste) override;
    std::unique_ptr<Etiqueta> creaEtiqueta(const EstiloEtiqueta& estilo) override;
    std::unique_ptr<Lienzo> creaLienzo(const DisenoLienzo& diseno) override;

    RectPixeles rectPx() const override;
    bool visiblePropio() const override;
    /// A control's own visibility, as the toolkit reports it: a window's
    /// inner area is never hidden by itself, whatever its window shows.
    bool visible() const override { return ventanaPropia_ ? true : visiblePropio(); }
    using ControlMemoria<Contenedor>::visible;

    Color fondo() const { return fondo_; }

    /// The window whose inner area this is; null once it is gone.
    VentanaMemoria* ventana() const { return ventanaPropia_; }

    /// Children in z-order, bottom first.
    const std::vector<NodoMemoria*>& hijos() const { return hijos_; }

    /// Children of one kind, bottom first.
    template <class T>
    std::vector<T*> hijosDe() const
    {
        std::vector<T*> r;
        for (NodoMemoria* n : hijos_)
            if (auto* t = dynamic_cast<T*>(n))
                r.push_back(t);
        return r;
    }

    /// The window is going away: its inner area no longer follows it.
    void sueltaVentana() { ventanaPropia_ = nullptr; }

protected:
    void fijaRect(const RectPixeles& r) override;
    void fijaVisible(bool v) override;

private:
    friend class NodoMemoria;
    void compruebaNoEsArea() const;

    VentanaMemoria* ventanaPropia_ = nullptr;
    Color fondo_;
    std::vector<NodoMemoria*> hijos_;
};

template <> struct EnMemoria<Contenedor> { using Tipo = ContenedorMemoria; };

} // namespace tes
