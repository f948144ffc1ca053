// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Ventana.h"
#include "qt/ElementoMenuQt.h"
#include "qt/SuperficieQt.h"
#include "qt/WidgetVentana.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace tes {

/// A window of the program, created hidden.
class VentanaQt final : public Ventana
{
public:
    // twipsPorPixel is kept in tpp_ for the life of the window; the window starts hidden.
    VentanaQt(const DisenoVentana& diseno, Twips twipsPorPixel);
    ~VentanaQt() override;
    // Copying is disabled: a copy would point at the same widget, and the owned menu items in
    // unique_ptrs cannot be copied anyway.
    VentanaQt(const VentanaQt&) = delete;
    VentanaQt& operator=(const VentanaQt&) = delete;

    Recuadro marco() const override;
    Tamano interior() const override;
    void mueve(Twips izquierda, Twips arriba) override;
    void dimensiona(Tamano exterior) override;

    EstadoVentana estado() const override;
    void estado(EstadoVentana e) override;

    bool visible() const override;
    using Ventana::visible;
    void muestra() override;
    void muestraModal() override;
    void oculta() override;

    void perteneceA(Ventana* duena) override;

    // The caller owns each image, label or canvas created here through the returned unique_ptr.
    std::unique_ptr<Imagen> creaImagen(AjusteImagen ajuste) override;
    std::unique_ptr<Etiqueta> creaEtiqueta(const EstiloEtiqueta& estilo) override;
    std::unique_ptr<Lienzo> creaLienzo(const DisenoLienzo& diseno) override;

    // The item comes back as a reference, so the caller does not own it.
    ElementoMenu& creaMenu(ElementoMenu* padre, const std::string& caption) override;
    void creaSeparador(ElementoMenu* padre) override;

    void alCerrar(std::function<void()> manejador) override;
    void alPulsar(std::function<void()> manejador) override;
    void alSoltarArchivo(std::function<void(const std::string& ruta)> manejador) override;
    void alTecla(std::function<void(Tecla)> manejador) override;

    // Raw pointer read from the QPointer: null once Qt has deleted the widget, so callers must
    // check it.
    WidgetVentana* widget() const { return widget_; }
    /// The inner area's surface, where controls are placed; null once the
    /// window's widget is gone.
    SuperficieQt* superficie() const { return widget_ ? widget_->cliente() : nullptr; }

private:
    // A QPointer and not a plain pointer, so widget() and superficie() see null after the widget
    // is destroyed.
    QPointer<WidgetVentana> widget_;
    Twips tpp_;
    /// The images drawn on the surface; they may outlive it.
    std::shared_ptr<EscenaQt> escena_;
    // Each menu item sits behind its own unique_ptr, so its address stays the same when the vector
    // grows and reallocates.
    std::vector<std::unique_ptr<ElementoMenuQt>> menus_;
};

} // namespace tes
