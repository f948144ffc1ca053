// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/EscenaQt.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace tes {

class ElementoQt;

/// The widget of a window's inner area or of the board: fills its
/// background, paints its scene's items and routes presses to them, or all
/// of them to one handler (the board).
class SuperficieQt final : public QWidget
{
public:
    SuperficieQt(std::shared_ptr<EscenaQt> escena, QColor fondo, QWidget* padre);
    ~SuperficieQt() override;

    const std::shared_ptr<EscenaQt>& escena() const { return escena_; }
    QColor fondo() const { return fondo_; }

    /// Every press on the surface goes to `manejador` (button, shift state,
    /// point in pixels) instead of the items under it: a board that finds
    /// its own slot under a point.
    void alPulsar(std::function<void(std::int16_t boton, std::int16_t shift, QPoint punto)> manejador)
    {
        alPulsar_ = std::move(manejador);
    }

    /// Paints the background and the items meeting `zona` on any painter
    /// (the paint event, a grab, a benchmark).
    void pintaEn(QPainter& p, const QRect& zona);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    std::shared_ptr<EscenaQt> escena_;
    QColor fondo_;
    const ElementoQt* pulsado_ = nullptr;
    std::function<void(std::int16_t, std::int16_t, QPoint)> alPulsar_;
};

} // namespace tes
