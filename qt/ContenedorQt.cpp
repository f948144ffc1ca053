// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ContenedorQt.h"

#include "qt/EtiquetaQt.h"
#include "qt/FormaQt.h"
#include "qt/ImagenQt.h"
#include "qt/LienzoQt.h"

#include "app/plataforma/Plataforma.h"

namespace tes {

namespace {

SuperficieQt* creaSuperficie(QWidget* padre, Color fondo, Twips tpp)
{
    if (!padre)
        throw ErrorPlataforma("El contenedor ya no existe");
    auto* s = new SuperficieQt(std::make_shared<EscenaQt>(tpp), aQColor(fondo), padre);
    s->resize(0, 0);
    s->show();
    return s;
}

} // namespace

ContenedorQt::ContenedorQt(QWidget* padre, Color fondo, Twips twipsPorPixel)
    : ControlWidget<Contenedor>(creaSuperficie(padre, fondo, twipsPorPixel), twipsPorPixel)
    , superficie_(static_cast<SuperficieQt*>(widget()))
    , escena_(superficie_->escena())
    , propio_(true)
{
}

ContenedorQt::ContenedorQt(SuperficieQt* superficie, Twips twipsPorPixel, std::function<void(int, int)> redimensiona)
    : ControlWidget<Contenedor>(superficie, twipsPorPixel)
    , superficie_(superficie)
    , escena_(superficie->escena())
    , redimensiona_(std::move(redimensiona))
    , propio_(false)
{
}

ContenedorQt::~ContenedorQt()
{
    if (propio_)
        delete superficie_.data();
}

void ContenedorQt::ancho(Twips v)
{
    if (redimensiona_ && superficie_)
        redimensiona_(aPixelesTamano(v, tpp()), superficie_->height());
    else
        ControlWidget<Contenedor>::ancho(v);
}

void ContenedorQt::alto(Twips v)
{
    if (redimensiona_ && superficie_)
        redimensiona_(superficie_->width(), aPixelesTamano(v, tpp()));
    else
        ControlWidget<Contenedor>::alto(v);
}

std::unique_ptr<Imagen> ContenedorQt::creaImagen()
{
    return std::make_unique<ImagenQt>(escena_);
}

std::unique_ptr<Forma> ContenedorQt::creaForma(const EstiloForma& estilo)
{
    return std::make_unique<FormaQt>(escena_, estilo);
}

std::unique_ptr<Etiqueta> ContenedorQt::creaEtiqueta(const EstiloEtiqueta& estilo)
{
    if (!superficie_)
        throw ErrorPlataforma("El contenedor ya no existe");
    return std::make_unique<EtiquetaQt>(superficie_, estilo, tpp());
}

std::unique_ptr<Contenedor> ContenedorQt::creaContenedor(Color fondo)
{
    return std::make_unique<ContenedorQt>(superficie_, fondo, tpp());
}

std::unique_ptr<Lienzo> ContenedorQt::creaLienzo(const DisenoLienzo& diseno)
{
    return std::make_unique<LienzoQt>(superficie_, diseno, tpp());
}

std::string ContenedorQt::nombreAccesible() const
{
    return superficie_ ? superficie_->accessibleName().toStdString() : std::string();
}

void ContenedorQt::nombreAccesible(const std::string& nombre)
{
    if (!superficie_)
        return;
    // The surface takes the keyboard focus (keys it does not use go on to
    // its window), so a screen reader reads this name and its changes.
    if (superficie_->focusPolicy() == Qt::NoFocus) {
        superficie_->setFocusPolicy(Qt::StrongFocus);
        superficie_->setFocus();
    }
    superficie_->setAccessibleName(QString::fromStdString(nombre));
}

} // namespace tes
