// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/LienzoQt.h"

#include "qt/FormaQt.h"
#include "qt/ImagenQt.h"
#include "qt/Manejadores.h"

#include "platform/Plataforma.h"

namespace tes {

namespace {

// Makes the board's widget with a new scene of its own, shown at zero size until the control gives
// it a place. A null parent throws ErrorPlataforma instead.
SuperficieQt* creaSuperficie(QWidget* padre, Color fondo, Twips tpp)
{
    if (!padre)
        throw ErrorPlataforma("La ventana ya no existe");
    auto* s = new SuperficieQt(std::make_shared<EscenaQt>(tpp), aQColor(fondo), padre);
    s->resize(0, 0);
    s->show();
    return s;
}

std::unique_ptr<ImagenQt> imagenEstirada(const std::shared_ptr<EscenaQt>& escena)
{
    // Items start hidden; dibuja shows those the scene calls for.
    auto i = std::make_unique<ImagenQt>(escena, AjusteImagen::Estirada);
    i->visibleQt(false);
    return i;
}

std::unique_ptr<FormaQt> formaOculta(const std::shared_ptr<EscenaQt>& escena, const EstiloForma& estilo)
{
    auto f = std::make_unique<FormaQt>(escena, estilo);
    f->visibleQt(false);
    return f;
}

} // namespace

LienzoQt::LienzoQt(QWidget* padre, const DisenoLienzo& diseno, Twips twipsPorPixel)
    : ControlWidget<Lienzo>(creaSuperficie(padre, diseno.fondo, twipsPorPixel), twipsPorPixel)
    , superficie_(static_cast<SuperficieQt*>(widget()))
    , elementos_(superficie_->escena())
    , diseno_(diseno)
{
    // Even with no pieces this makes the frame, keyboard frames and flashes, which dibuja uses
    // without checking.
    preparaElementos(0);
    superficie_->alPulsar([this](std::int16_t boton, std::int16_t shift, QPoint punto) {
        if (!alPulsar_)
            return;
        auto manejador = alPulsar_;  // the handler may destroy the canvas
        // The press arrives in logical pixels and goes to the handler in twips, using the board's
        // own ratio.
        const Punto p{aTwips(punto.x(), tpp()), aTwips(punto.y(), tpp())};
        protege([&] { manejador(boton, shift, p); });
    });
}

LienzoQt::~LienzoQt()
{
    // The items go first, while the scene they are part of still points at
    // the widget (their last invalidations are harmless either way).
    piezas_.clear();
    marcas_.clear();
    marco_.reset();
    teclado_ = {};
    destellos_ = {};
    // A QPointer: null if the parent window already destroyed the surface, and the delete then
    // does nothing.
    delete superficie_.data();
}

void LienzoQt::preparaElementos(std::size_t piezas)
{
    // Items stack in the order they are made: a new count of slots makes
    // them all again, pieces first. A new layout repaints the whole board
    // anyway.
    marcas_.clear();
    marco_.reset();
    teclado_ = {};
    destellos_ = {};
    piezas_.clear();
    for (std::size_t k = 0; k < piezas; ++k)
        piezas_.push_back(imagenEstirada(elementos_));
    for (std::size_t k = 0; k < piezas; ++k)
        marcas_.push_back(formaOculta(elementos_, diseno_.Shape2));
    marco_ = formaOculta(elementos_, diseno_.Shape1);
    for (int n = 0; n < 2; ++n)
        teclado_[n] = formaOculta(elementos_, diseno_.Marco_teclado[n]);
    for (int n = 0; n < 2; ++n)
        destellos_[n] = imagenEstirada(elementos_);
    // With no last scene, the next dibuja lays every part and treats each shown flash as new.
    carasMostradas_ = {};
    anteriorValida_ = false;
}

QRect LienzoQt::rectDe(Punto sitio, Tamano tamano) const
{
    return {aPixeles(sitio.izquierda, tpp()), aPixeles(sitio.arriba, tpp()), aPixelesTamano(tamano.ancho, tpp()),
            aPixelesTamano(tamano.alto, tpp())};
}

void LienzoQt::imagen(const Dibujo& enJuego, std::int16_t columnas, std::int16_t filas)
{
    enJuego_ = enJuego;
    // The same cell number now names another view, so the last scene can no longer be compared
    // part by part.
    anteriorValida_ = false;
    celdas_.clear();
    // With no picture or no cells, celdas_ stays empty and every piece is given an empty picture.
    if (enJuego.vacio() || columnas < 1 || filas < 1)
        return;
    // One view of the same image per cell: 16 columns by 12 rows gives 192 views.
    const int n = columnas * filas;
    celdas_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        celdas_.push_back(enJuego.vista(rectCelda(enJuego.ancho(), enJuego.alto(), columnas, filas, i)));
}

void LienzoQt::dibuja(const Escena& escena)
{
    // A new piece count rebuilds every item, which also drops the last scene, so nothing below is
    // skipped.
    if (escena.Image1.size() != piezas_.size())
        preparaElementos(escena.Image1.size());

    // A slot whose part is as in the last scene is skipped (an exchange
    // changes two of 192); the others are laid over their items, and each
    // item invalidates its area only on a real change.
    const bool comparar = anteriorValida_ && anterior_.Image1.size() == escena.Image1.size()
                          && anterior_.Shape2.size() == escena.Shape2.size();
    for (std::size_t k = 0; k < piezas_.size(); ++k) {
        const PiezaEscena& p = escena.Image1[k];
        if (comparar && p == anterior_.Image1[k])
            continue;
        ImagenQt& pieza = *piezas_[k];
        // A negative cell becomes a huge size_t, so it too falls outside celdas_ and gets an empty
        // picture.
        const auto celda = static_cast<std::size_t>(p.celda);
        pieza.picture(celda < celdas_.size() ? celdas_[celda] : Dibujo());
        pieza.borde(p.borde);
        pieza.rectPixeles(rectDe(p.sitio, p.tamano));
        pieza.visibleQt(true);
    }
    const auto forma = [this](FormaQt& f, const FormaEscena& e) {
        // A hidden shape keeps its last rectangle.
        if (e.visible)
            f.rectPixeles(rectDe(e.sitio, e.tamano));
        f.visibleQt(e.visible);
    };
    for (std::size_t k = 0; k < marcas_.size() && k < escena.Shape2.size(); ++k)
        if (!comparar || !(escena.Shape2[k] == anterior_.Shape2[k]))
            forma(*marcas_[k], escena.Shape2[k]);
    // The frame and keyboard frames are not compared with the last scene; they are laid every
    // time.
    forma(*marco_, escena.Shape1);
    for (int n = 0; n < 2; ++n)
        forma(*teclado_[n], escena.Marco_teclado[n]);

    for (int n = 0; n < 2; ++n) {
        const CaraEscena& c = escena.Image2[n];
        ImagenQt& destello = *destellos_[n];
        // The rectangle is set even for a hidden flash, so escenaMostrada reads it back.
        destello.rectPixeles(rectDe(c.sitio, c.tamano));
        if (!c.visible) {
            destello.visibleQt(false);
            continue;
        }
        // A flash is new when it was hidden or shows another face; a face outside 0 to 3 keeps the
        // picture it had.
        const bool nueva = !destello.visibleQt() || carasMostradas_[n] != c.cara;
        if (c.cara >= 0 && c.cara < 4)
            destello.picture(diseno_.caras[static_cast<std::size_t>(c.cara)]);
        destello.visibleQt(true);
        carasMostradas_[n] = c.cara;
        // A flash's frames keep their pace: each one is painted at once.
        if (nueva && superficie_ && superficie_->isVisible())
            superficie_->repaint(destello.rectPixeles());
    }
    // Only pieces and marks are kept, as only they are compared.
    anterior_.Image1 = escena.Image1;
    anterior_.Shape2 = escena.Shape2;
    anteriorValida_ = true;
}

Escena LienzoQt::escenaMostrada() const
{
    // Pixels go back to twips, so every place and size read here is a whole number of pixels.
    const auto sitio = [this](const QRect& r) { return Punto{aTwips(r.x(), tpp()), aTwips(r.y(), tpp())}; };
    const auto tamano = [this](const QRect& r) { return Tamano{aTwips(r.width(), tpp()), aTwips(r.height(), tpp())}; };
    const auto forma = [&](const FormaQt& f) {
        FormaEscena e;
        e.visible = f.visibleQt();
        if (e.visible) {
            e.sitio = sitio(f.rectPixeles());
            e.tamano = tamano(f.rectPixeles());
        }
        return e;
    };
    Escena e;
    for (const auto& p : piezas_) {
        PiezaEscena pieza{sitio(p->rectPixeles()), tamano(p->rectPixeles()), -1, p->borde()};
        // A piece whose picture is no cell's view reads back as cell -1.
        for (std::size_t c = 0; c < celdas_.size(); ++c)
            if (celdas_[c] == p->picture())
                pieza.celda = static_cast<std::int16_t>(c);
        e.Image1.push_back(pieza);
    }
    for (const auto& m : marcas_)
        e.Shape2.push_back(forma(*m));
    e.Shape1 = forma(*marco_);
    for (int n = 0; n < 2; ++n) {
        e.Marco_teclado[n] = forma(*teclado_[n]);
        const ImagenQt& d = *destellos_[n];
        CaraEscena& cara = e.Image2[n];
        cara.visible = d.visibleQt();
        cara.sitio = sitio(d.rectPixeles());
        cara.tamano = tamano(d.rectPixeles());
        // A hidden flash, or one whose picture is none of the faces, keeps the face CaraEscena
        // starts with.
        for (std::size_t c = 0; c < diseno_.caras.size(); ++c)
            if (cara.visible && diseno_.caras[c] == d.picture())
                cara.cara = static_cast<std::int16_t>(c);
    }
    return e;
}

void LienzoQt::alPulsar(ManejadorLienzo manejador)
{
    alPulsar_ = std::move(manejador);
}

std::string LienzoQt::nombreAccesible() const
{
    // Empty once the surface is gone.
    return superficie_ ? superficie_->accessibleName().toStdString() : std::string();
}

void LienzoQt::nombreAccesible(const std::string& nombre)
{
    if (!superficie_)
        return;
    // The board takes the keyboard focus (keys it does not use go on to
    // its window), so a screen reader reads this name and its changes.
    if (superficie_->focusPolicy() == Qt::NoFocus) {
        // Only the first name given turns focus on; later names just replace the text.
        superficie_->setFocusPolicy(Qt::StrongFocus);
        superficie_->setFocus();
    }
    superficie_->setAccessibleName(QString::fromStdString(nombre));
}

} // namespace tes
