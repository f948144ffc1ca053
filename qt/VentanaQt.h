// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Ventana.h"
#include "qt/ContenedorQt.h"
#include "qt/ElementoMenuQt.h"
#include "qt/WidgetVentana.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace tes {

/// A window of the program, created hidden.
class VentanaQt final : public Ventana
{
public:
    VentanaQt(const DisenoVentana& diseno, Twips twipsPorPixel);
    ~VentanaQt() override;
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

    Contenedor& cliente() override { return *cliente_; }

    ElementoMenu& creaMenu(ElementoMenu* padre, const std::string& caption) override;
    void creaSeparador(ElementoMenu* padre) override;

    void alCerrar(std::function<void()> manejador) override;
    void alPulsar(std::function<void()> manejador) override;
    void alSoltarArchivo(std::function<void(const std::string& ruta)> manejador) override;
    void alTecla(std::function<void(Tecla)> manejador) override;

    WidgetVentana* widget() const { return widget_; }

private:
    QPointer<WidgetVentana> widget_;
    Twips tpp_;
    std::unique_ptr<ContenedorQt> cliente_;
    std::vector<std::unique_ptr<ElementoMenuQt>> menus_;
};

} // namespace tes
