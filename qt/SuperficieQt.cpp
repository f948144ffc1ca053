// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SuperficieQt.h"

#include "qt/ElementoQt.h"
#include "qt/Manejadores.h"
#include "qt/WidgetVentana.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tes {

namespace {

std::int16_t boton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return BotonIzquierdo;
    case Qt::RightButton: return BotonDerecho;
    case Qt::MiddleButton: return BotonCentral;
    default: return 0;
    }
}

std::int16_t mayusculas(Qt::KeyboardModifiers m)
{
    std::int16_t s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

} // namespace

SuperficieQt::SuperficieQt(std::shared_ptr<EscenaQt> escena, QColor fondo, QWidget* padre)
    : QWidget(padre)
    , escena_(std::move(escena))
    , fondo_(fondo)
{
    escena_->widget(this);
    // The background is painted here, whole, under the items.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SuperficieQt::~SuperficieQt()
{
    escena_->widget(nullptr);
}

void SuperficieQt::pintaEn(QPainter& p, const QRect& zona)
{
    p.fillRect(zona, fondo_);
    escena_->pinta(p, zona);
}

void SuperficieQt::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    pintaEn(p, evento->rect());
}

void SuperficieQt::mousePressEvent(QMouseEvent* evento)
{
    const std::int16_t b = boton(evento->button());
    const QPoint punto = evento->position().toPoint();
    evento->accept();
    if (alPulsar_) {
        pulsado_ = nullptr;
        auto manejador = alPulsar_;  // the handler may destroy this surface
        manejador(b, mayusculas(evento->modifiers()), punto);
        return;
    }
    if (ElementoQt* e = escena_->receptorEn(punto)) {
        // It takes the click if the button comes up over it.
        pulsado_ = e;
        return;
    }
    pulsado_ = nullptr;
    // Nothing here takes it: the press belongs to the window's surface.
    if (auto* ventana = dynamic_cast<WidgetVentana*>(window()))
        ventana->pulsacionSuperficie();
}

void SuperficieQt::mouseReleaseEvent(QMouseEvent* evento)
{
    const ElementoQt* e = pulsado_;
    pulsado_ = nullptr;
    evento->accept();
    // The item may have been destroyed since the press.
    if (!e || !escena_->contiene(e) || !e->visibleQt())
        return;
    if (e->rectPixeles().contains(evento->position().toPoint()))
        const_cast<ElementoQt*>(e)->suelta();
}

} // namespace tes
