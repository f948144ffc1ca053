// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "engine/Teclado.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QDropEvent;
class QEventLoop;
class QMenuBar;

namespace tes {

class SuperficieQt;

/// The top-level widget of a window: an optional menu bar above the inner
/// surface, a fixed size, and the outer size kept as asked for. The frame
/// is known only once the window is on screen, so until then it is
/// estimated, and the outer size is applied again when the real frame
/// turns up.
class WidgetVentana final : public QWidget
{
public:
    explicit WidgetVentana(Qt::WindowFlags banderas);
    ~WidgetVentana() override;

    void cliente(SuperficieQt* superficie);
    SuperficieQt* cliente() const { return cliente_; }
    QMenuBar* barraMenu();

    /// Outer size in pixels, frame, caption and menu bar included.
    QSize exterior() const;
    void exterior(QSize s);
    /// Inner (client) size in pixels, below the menu bar.
    QSize interior() const;
    void interior(QSize s);
    /// Places the frame's top-left corner.
    void coloca(QPoint p);

    QMargins marco() const { return marco_; }
    /// Lays the menu bar and the inner surface out again (menus changed).
    void reparte();

    /// Runs until the window is hidden or closed.
    void ejecutaModal();

    /// The window this one belongs to (null: none); see Ventana::perteneceA.
    void duena(WidgetVentana* w) { duena_ = w; }
    WidgetVentana* duenaActual() const { return duena_; }
    /// Whether the window system places and stacks the windows itself and
    /// ignores a program's requests to move or raise one (Wayland).
    static bool compositorColoca();
    /// Under such a window system, makes a window about to be shown belong
    /// to `duena`, so that it is kept in front of it. A window shown before
    /// its owner is shown again right after it: the compositor takes the
    /// owner in only when the window appears. Nothing elsewhere.
    static void delanteDe(QWidget* ventana, QWidget* duena);
    /// The window the player has in front: the modal one open, else the
    /// active one, else the window shown last. Null when none is shown.
    static QWidget* ventanaAlFrente(const QWidget* salvo);

    /// Raises and activates the window. When another window was shown just
    /// before (at start-up the main window, shown after the sample window),
    /// raises it again a few times in the next second, unless another
    /// window is brought to the front meanwhile: the window manager, still
    /// taking that one in, puts it on top some time after this request.
    void alFrente();

    std::function<void()> alCerrar;
    std::function<void()> alPulsar;
    std::function<void(Tecla)> alTecla;

    /// A press that no control took.
    void pulsacionSuperficie();

    /// Drops of local files are taken while this is set (the path of the
    /// first file), and refused while a modal window or box is open.
    void alSoltarArchivo(std::function<void(const std::string&)> manejador);

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dragLeaveEvent(QDragLeaveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    /// Whether a drag can be dropped here; keeps the file it carries.
    /// Whether a drop now would be taken: a handler, no modal window up, a
    /// file in the drag.
    bool aceptaArrastre() const;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void revisaMarco();
    int altoBarra() const;

    QMenuBar* barra_ = nullptr;
    SuperficieQt* cliente_ = nullptr;
    QMargins marco_;
    QSize interior_{0, 0};
    std::optional<QSize> exteriorPedido_;
    std::optional<QPoint> posicionPedida_;
    QEventLoop* bucleModal_ = nullptr;
    QPointer<WidgetVentana> duena_;
    std::uint64_t ordenMostrada_ = 0;  // when it was last shown, against other windows
    std::function<void(const std::string&)> alSoltarArchivo_;  // files dropped
    std::string rutaArrastrada_;  // the file of the drag over the window, its bytes
};

} // namespace tes
