// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/VentanaQt.h"

#include "qt/ArchivosDibujo.h"
#include "qt/EtiquetaQt.h"
#include "qt/ImagenQt.h"
#include "qt/LienzoQt.h"
#include "qt/SuperficieQt.h"
#include "qt/UnidadesQt.h"

#include "platform/Plataforma.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace tes {

namespace {

// Count of VentanaQt objects alive; the destructor quits the application's event loop when it
// drops to zero, so destroying the last window ends the program.
int vivas_ = 0;

// A window with no title bar is a splash; the others get CustomizeWindowHint, so only the title,
// system menu, close button and, when asked, the minimize button appear, on a fixed-size frame.
Qt::WindowFlags banderas(const DisenoVentana& d)
{
    if (d.sinBarraTitulo) {
        // Splash: no frame, no caption, not in the task bar.
        return Qt::Tool | Qt::FramelessWindowHint;
    }
    // Only a window meant for the task bar is a top-level Window; the rest are Tool windows.
    Qt::WindowFlags f = d.mostrarEnBarraTareas ? Qt::Window : Qt::Tool;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
         | Qt::MSWindowsFixedSizeDialogHint;
    if (d.botonMinimizar)
        f |= Qt::WindowMinimizeButtonHint;
    return f;
}

} // namespace

// Sizes in twips become pixels through tpp_: with 15 twips a pixel, an interior 6000 twips wide is
// 400 pixels, and a negative size is taken as 0.
VentanaQt::VentanaQt(const DisenoVentana& diseno, Twips twipsPorPixel)
    : widget_(new WidgetVentana(banderas(diseno)))
    , tpp_(twipsPorPixel)
{
    ++vivas_;
    widget_->setWindowTitle(aQString(diseno.titulo));
    const QIcon icono = iconoVentana(diseno.icono);
    if (!icono.isNull())
        widget_->setWindowIcon(icono);

    escena_ = std::make_shared<EscenaQt>(tpp_);
    // The surface shares escena_ with every image creaImagen makes, so those images are painted by
    // this surface.
    widget_->cliente(new SuperficieQt(escena_, aQColor(diseno.fondo), widget_));
    if (diseno.conMenu)
        widget_->barraMenu();
    widget_->interior(QSize(aPixelesTamano(diseno.anchoInterior, tpp_), aPixelesTamano(diseno.altoInterior, tpp_)));
}

// The menu items, made on this window's widget, are destroyed before the widget is deleted.
VentanaQt::~VentanaQt()
{
    menus_.clear();
    delete widget_.data();
    if (--vivas_ == 0)
        QCoreApplication::quit();
}

std::unique_ptr<Imagen> VentanaQt::creaImagen(AjusteImagen ajuste)
{
    return std::make_unique<ImagenQt>(escena_, ajuste);
}

std::unique_ptr<Etiqueta> VentanaQt::creaEtiqueta(const EstiloEtiqueta& estilo)
{
    // A label asked for when there is no surface is refused with an error.
    if (!superficie())
        throw ErrorPlataforma("La ventana ya no existe");
    return std::make_unique<EtiquetaQt>(superficie(), estilo, tpp_);
}

std::unique_ptr<Lienzo> VentanaQt::creaLienzo(const DisenoLienzo& diseno)
{
    return std::make_unique<LienzoQt>(superficie(), diseno, tpp_);
}

// Position and outer size are read in pixels and multiplied by tpp_: x = 10 with 15 twips a pixel
// gives 150 twips; an empty box once the widget is gone.
Recuadro VentanaQt::marco() const
{
    if (!widget_)
        return {};
    const QSize exterior = widget_->exterior();
    return {aTwips(widget_->x(), tpp_), aTwips(widget_->y(), tpp_), aTwips(exterior.width(), tpp_),
            aTwips(exterior.height(), tpp_)};
}

Tamano VentanaQt::interior() const
{
    if (!widget_)
        return {};
    return {aTwips(widget_->interior().width(), tpp_), aTwips(widget_->interior().height(), tpp_)};
}

void VentanaQt::mueve(Twips izquierda, Twips arriba)
{
    if (widget_)
        widget_->coloca(QPoint(aPixeles(izquierda, tpp_), aPixeles(arriba, tpp_)));
}

void VentanaQt::dimensiona(Tamano exterior)
{
    if (widget_)
        widget_->exterior(QSize(aPixelesTamano(exterior.ancho, tpp_), aPixelesTamano(exterior.alto, tpp_)));
}

EstadoVentana VentanaQt::estado() const
{
    return widget_ && widget_->isMinimized() ? EstadoVentana::Minimizada : EstadoVentana::Normal;
}

void VentanaQt::estado(EstadoVentana e)
{
    if (!widget_)
        return;
    // Only the minimized bit changes; any other state bits the window has are kept.
    Qt::WindowStates s = widget_->windowState();
    if (e == EstadoVentana::Minimizada)
        s |= Qt::WindowMinimized;
    else
        s &= ~Qt::WindowMinimized;
    widget_->setWindowState(s);
}

bool VentanaQt::visible() const
{
    return widget_ && widget_->isVisible();
}

void VentanaQt::muestra()
{
    if (!widget_)
        return;
    // Ordered in front of its current owner before it is shown, then brought to the front.
    WidgetVentana::delanteDe(widget_, widget_->duenaActual());
    widget_->show();
    widget_->alFrente();
}

void VentanaQt::muestraModal()
{
    if (widget_)
        widget_->ejecutaModal();
}

void VentanaQt::oculta()
{
    if (widget_)
        widget_->hide();
}

void VentanaQt::perteneceA(Ventana* duena)
{
    if (!widget_)
        return;
    auto* otra = dynamic_cast<VentanaQt*>(duena);
    // A null owner clears the ownership; an owner of another platform's type is refused rather
    // than ignored.
    if (duena && !otra)
        throw ErrorPlataforma("La ventana dueña no es de esta plataforma");
    widget_->duena(otra ? otra->widget() : nullptr);
}

ElementoMenu& VentanaQt::creaMenu(ElementoMenu* padre, const std::string& caption)
{
    if (!widget_)
        throw ErrorPlataforma("La ventana ya no existe");
    QAction* accion = nullptr;
    // With a parent, the item goes into the parent's submenu, which must exist; without one it
    // goes on the menu bar.
    if (padre) {
        auto* p = dynamic_cast<ElementoMenuQt*>(padre);
        if (!p || !p->submenu())
            throw ErrorPlataforma("El menú no existe");
        accion = p->submenu()->addAction(aQString(caption));
    } else {
        accion = widget_->barraMenu()->addAction(aQString(caption));
    }
    // menus_ owns the item, so the reference returned stays valid until the destructor clears
    // menus_.
    menus_.push_back(std::make_unique<ElementoMenuQt>(accion, caption, widget_));
    widget_->reparte();
    return *menus_.back();
}

void VentanaQt::creaSeparador(ElementoMenu* padre)
{
    if (!widget_)
        throw ErrorPlataforma("La ventana ya no existe");
    if (padre) {
        auto* p = dynamic_cast<ElementoMenuQt*>(padre);
        if (!p || !p->submenu())
            throw ErrorPlataforma("El menú no existe");
        p->submenu()->addSeparator();
    } else {
        widget_->barraMenu()->addSeparator();
    }
}

void VentanaQt::alCerrar(std::function<void()> manejador)
{
    if (widget_)
        widget_->alCerrar = std::move(manejador);
}

void VentanaQt::alPulsar(std::function<void()> manejador)
{
    if (widget_)
        widget_->alPulsar = std::move(manejador);
}

void VentanaQt::alSoltarArchivo(std::function<void(const std::string& ruta)> manejador)
{
    if (!widget_)
        return;
    widget_->alSoltarArchivo(std::move(manejador));
}
void VentanaQt::alTecla(std::function<void(Tecla)> manejador)
{
    if (widget_)
        widget_->alTecla = std::move(manejador);
}

} // namespace tes
