// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/WidgetVentana.h"

#include "qt/ArchivoSoltado.h"
#include "qt/Manejadores.h"
#include "qt/SuperficieQt.h"
#include "qt/TeclasQt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tes {

namespace {

// The frame of the last framed window seen on screen: the best guess for a
// window not yet shown (window managers give all windows the same frame).
QMargins marcoVisto_;

// Counts the requests to bring a window to the front: a later raise of a
// window goes ahead only while its request is still the last one.
std::uint64_t turnoAlFrente_ = 0;

// The window shown last, and when: the window manager may still be taking
// it in for a moment.
QPointer<QWidget> ultimaMostrada_;
QElapsedTimer desdeUltimaMostrada_;
constexpr int MsAcogida = 1000;

/// Sends the requests made so far to the X server now. The toolkit sends
/// them when its connection next has something to read, so a raise from a
/// timer could wait there for the window system's next event (a second or
/// more when nothing else happens) while the window manager stacks the
/// window it just took in above it.
void enviaYa()
{
    // Only the toolkit's X platform has its requests in an xcb connection
    // (the offscreen one may answer the X interface with none).
    if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* conexion = x->connection())
            xcb_flush(conexion);
}

// Counts the shows of every window, for the one shown last.
std::uint64_t mostradas_ = 0;

bool sinMarco(const QWidget* w)
{
    return w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

WidgetVentana::WidgetVentana(Qt::WindowFlags banderas)
    : QWidget(nullptr, banderas)
{
    if (!sinMarco(this))
        marco_ = marcoVisto_;
}

WidgetVentana::~WidgetVentana()
{
    if (bucleModal_)
        bucleModal_->quit();
}

void WidgetVentana::cliente(SuperficieQt* superficie)
{
    cliente_ = superficie;
    reparte();
}

QMenuBar* WidgetVentana::barraMenu()
{
    if (!barra_) {
        barra_ = new QMenuBar(this);
        barra_->setNativeMenuBar(false);
        barra_->show();
        reparte();
    }
    return barra_;
}

int WidgetVentana::altoBarra() const
{
    if (!barra_)
        return 0;
    const int ancho = std::max(1, interior_.width());
    const int h = barra_->heightForWidth(ancho);
    return h > 0 ? h : barra_->sizeHint().height();
}

QSize WidgetVentana::exterior() const
{
    return size().grownBy(marco_);
}

void WidgetVentana::exterior(QSize s)
{
    exteriorPedido_ = s;
    reparte();
}

QSize WidgetVentana::interior() const
{
    return cliente_ ? cliente_->size() : interior_;
}

void WidgetVentana::interior(QSize s)
{
    exteriorPedido_.reset();
    interior_ = s.expandedTo(QSize(0, 0));
    reparte();
}

void WidgetVentana::coloca(QPoint p)
{
    posicionPedida_ = p;
    move(p);
}

void WidgetVentana::reparte()
{
    if (exteriorPedido_) {
        // The inner width does not depend on the menu bar, its height does.
        const QSize sinMarco = exteriorPedido_->shrunkBy(marco_);
        interior_.setWidth(std::max(0, sinMarco.width()));
        interior_.setHeight(std::max(0, sinMarco.height() - altoBarra()));
    }
    const int barra = altoBarra();
    setFixedSize(interior_.width(), interior_.height() + barra);
    if (barra_)
        barra_->setGeometry(0, 0, interior_.width(), barra);
    if (cliente_)
        cliente_->setGeometry(0, barra, interior_.width(), interior_.height());
}

void WidgetVentana::revisaMarco()
{
    if (!isVisible() || isMinimized())
        return;
    const QRect fuera = frameGeometry();
    const QRect dentro = geometry();
    const QMargins medido(dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
                          fuera.bottom() - dentro.bottom());
    if (!sinMarco(this))
        marcoVisto_ = medido;
    if (medido == marco_)
        return;
    marco_ = medido;
    reparte();
    if (posicionPedida_)
        move(*posicionPedida_);
}

bool WidgetVentana::event(QEvent* evento)
{
    const bool r = QWidget::event(evento);
    switch (evento->type()) {
    case QEvent::Show:
        if (!evento->spontaneous()) {
            ordenMostrada_ = ++mostradas_;
            ultimaMostrada_ = this;
            desdeUltimaMostrada_.start();
        }
        // Window managers report the frame a little after mapping.
        for (int ms : {0, 50, 200, 600})
            QTimer::singleShot(ms, this, [this] { revisaMarco(); });
        revisaMarco();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        revisaMarco();
        break;
    default:
        break;
    }
    return r;
}

void WidgetVentana::closeEvent(QCloseEvent* evento)
{
    // The logic owns the window: closing only hides it and tells the logic.
    evento->ignore();
    hide();
    if (alCerrar) {
        auto manejador = alCerrar;
        protege(manejador);
    }
    // Like a program whose last window is closed: with nothing of it left
    // on screen, the program ends.
    const auto ventanas = QApplication::topLevelWidgets();
    const bool quedaAlguna = std::any_of(ventanas.begin(), ventanas.end(), [](QWidget* w) {
        return dynamic_cast<WidgetVentana*>(w) && w->isVisible();
    });
    if (!quedaAlguna)
        QCoreApplication::quit();
}

void WidgetVentana::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    if (bucleModal_ && !evento->spontaneous())
        bucleModal_->quit();
}

bool WidgetVentana::compositorColoca()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void WidgetVentana::delanteDe(QWidget* ventana, QWidget* duena)
{
    if (!ventana || !duena || duena == ventana || !compositorColoca())
        return;
    ventana->winId();
    duena->winId();
    QWindow* propia = ventana->windowHandle();
    QWindow* suya = duena->windowHandle();
    if (!propia || !suya || propia->transientParent() == suya)
        return;
    // Never a loop of owners: the compositor would drop the window.
    for (QWindow* w = suya; w; w = w->transientParent())
        if (w == propia)
            return;
    propia->setTransientParent(suya);
    if (suya->isVisible())
        return;
    QPointer<QWidget> cual(ventana);
    QObject::connect(
        suya, &QWindow::visibleChanged, ventana,
        [cual, suya](bool visible) {
            // Shown again only while it still belongs there and shows.
            if (!visible || !cual || !cual->isVisible() || cual->isMinimized()
                || cual->windowHandle()->transientParent() != suya)
                return;
            cual->hide();
            cual->show();
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

QWidget* WidgetVentana::ventanaAlFrente(const QWidget* salvo)
{
    auto valida = [salvo](QWidget* w) { return w && w != salvo && w->isVisible() && !w->isMinimized(); };
    if (QWidget* modal = QApplication::activeModalWidget(); valida(modal))
        return modal;
    if (QWidget* activa = QApplication::activeWindow(); valida(activa))
        return activa;
    WidgetVentana* ultima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* v = dynamic_cast<WidgetVentana*>(w);
        if (v && valida(v) && !sinMarco(v) && (!ultima || v->ordenMostrada_ > ultima->ordenMostrada_))
            ultima = v;
    }
    return ultima;
}

void WidgetVentana::ejecutaModal()
{
    QPointer<WidgetVentana> yo(this);
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    delanteDe(this, duena_ ? duena_.data() : ventanaAlFrente(this));
    show();
    alFrente();
    QEventLoop bucle;
    bucleModal_ = &bucle;
    bucle.exec(QEventLoop::DialogExec);
    if (yo) {
        bucleModal_ = nullptr;
        if (!isVisible())
            setWindowModality(Qt::NonModal);
    }
}

void WidgetVentana::alFrente()
{
    raise();
    activateWindow();
    enviaYa();
    const std::uint64_t turno = ++turnoAlFrente_;
    const bool otraRecien = ultimaMostrada_ && ultimaMostrada_ != this && desdeUltimaMostrada_.isValid()
                            && desdeUltimaMostrada_.elapsed() < MsAcogida;
    // Only a real window manager can take a window in late; the offscreen
    // platform has none (and cannot raise at all).
    if (!otraRecien || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    for (int ms : {50, 250, MsAcogida})
        QTimer::singleShot(ms, this, [this, turno] {
            if (turno == turnoAlFrente_ && isVisible() && !isMinimized()) {
                raise();
                enviaYa();
            }
        });
}

void WidgetVentana::keyPressEvent(QKeyEvent* evento)
{
    const Tecla tecla = teclaDe(evento->key(), evento->modifiers());
    if (tecla == Tecla::Otra || !alTecla) {
        QWidget::keyPressEvent(evento);
        return;
    }
    evento->accept();
    auto manejador = alTecla;
    protege([&] { manejador(tecla); });
}

void WidgetVentana::pulsacionSuperficie()
{
    if (alPulsar) {
        auto manejador = alPulsar;
        protege(manejador);
    }
}

void WidgetVentana::alSoltarArchivo(std::function<void(const std::string&)> manejador)
{
    alSoltarArchivo_ = std::move(manejador);
    setAcceptDrops(static_cast<bool>(alSoltarArchivo_));
}

bool WidgetVentana::aceptaArrastre() const
{
    return alSoltarArchivo_ && QApplication::activeModalWidget() == nullptr && !rutaArrastrada_.empty();
}

void WidgetVentana::dragEnterEvent(QDragEnterEvent* evento)
{
    // The file is read once, when the drag comes in, while its source is
    // surely busy with it. Never later: on the X11 platform each read asks
    // the source again and waits for its answer, and a source that ends
    // right after the drop would keep the window frozen for seconds.
    rutaArrastrada_ = alSoltarArchivo_ ? archivoSoltado(evento->mimeData()) : std::string();
    if (aceptaArrastre())
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void WidgetVentana::dragMoveEvent(QDragMoveEvent* evento)
{
    if (aceptaArrastre())
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void WidgetVentana::dragLeaveEvent(QDragLeaveEvent* evento)
{
    rutaArrastrada_.clear();
    evento->accept();
}

void WidgetVentana::dropEvent(QDropEvent* evento)
{
    // What the drag carried was read as it came in: nothing is asked of
    // its source now.
    if (!aceptaArrastre()) {
        evento->ignore();
        rutaArrastrada_.clear();
        return;
    }
    evento->acceptProposedAction();
    // The handler may open a message box: it runs once the drop is over,
    // so the file manager is not kept waiting for it.
    std::string ruta = std::exchange(rutaArrastrada_, std::string());
    QPointer<WidgetVentana> yo(this);
    QTimer::singleShot(0, this, [yo, ruta = std::move(ruta)] {
        if (yo && yo->alSoltarArchivo_)
            protege([&] { yo->alSoltarArchivo_(ruta); });
    });
}

} // namespace tes
