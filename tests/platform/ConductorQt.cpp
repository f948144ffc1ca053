// SPDX-License-Identifier: GPL-3.0-or-later
// The conductor on the Qt platform (offscreen): presses go in through the
// window system's door, so Qt itself finds the widget under the point and
// blocks windows behind a modal one; time is real time in the event loop.
#include "Conductor.h"

#include "tests/qt/Ayudas.h"

#include "qt/ElementoMenuQt.h"
#include "qt/EtiquetaQt.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/LienzoQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <deque>
#include <sys/resource.h>
#include <vector>

namespace tes::prueba {
namespace {

Qt::MouseButton botonQt(std::int16_t boton)
{
    switch (boton) {
    case BotonDerecho: return Qt::RightButton;
    case BotonCentral: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers teclasQt(std::int16_t shift)
{
    Qt::KeyboardModifiers m;
    if (shift & 1)
        m |= Qt::ShiftModifier;
    if (shift & 2)
        m |= Qt::ControlModifier;
    if (shift & 4)
        m |= Qt::AltModifier;
    return m;
}

Qt::Key teclaQt(Tecla t)
{
    switch (t) {
    case Tecla::Izquierda: return Qt::Key_Left;
    case Tecla::Derecha: return Qt::Key_Right;
    case Tecla::Arriba: return Qt::Key_Up;
    case Tecla::Abajo: return Qt::Key_Down;
    case Tecla::Espacio: return Qt::Key_Space;
    case Tecla::Intro: return Qt::Key_Return;
    case Tecla::Menu: return Qt::Key_Menu;
    case Tecla::M: return Qt::Key_M;
    case Tecla::Otra: break;
    }
    return Qt::Key_F7;
}

/// Whether the user can reach an action: it and every menu above it enabled.
bool alcanzable(const QAction* accion)
{
    if (!accion->isEnabled())
        return false;
    for (QObject* o : accion->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->menuAction() != accion)
            if (!alcanzable(menu->menuAction()))
                return false;
    return true;
}

class ConductorQt final : public Conductor
{
public:
    Plataforma& plataforma() override { return plat_; }

    Dibujo dibujo(int ancho, int alto, std::uint32_t semilla) override
    {
        return FuenteDibujoQt::crea(imagenRuidosa(ancho, alto, semilla));
    }

    void muestra(Ventana& v) override
    {
        v.muestra();
        QWidget* w = superficieDe(v).window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The frame arrives a moment after the window shows.
        QTest::qWait(20);
    }

    void pulsa(Ventana& v, Twips x, Twips y, std::int16_t boton, std::int16_t shift) override
    {
        QWidget* superficie = &superficieDe(v);
        QWidget* ventana = superficie->window();
        if (!ventana->isVisible() || ventana->isMinimized() || !ventana->windowHandle())
            return;
        const Twips tpp = plat_.twipsPorPixel();
        const QPoint punto = superficie->mapTo(
            ventana, QPoint(static_cast<int>(std::lround(x / tpp)), static_cast<int>(std::lround(y / tpp))));
        QTest::mousePress(ventana->windowHandle(), botonQt(boton), teclasQt(shift), punto);
        // The press handler may have closed or destroyed the window.
        if (ventana->windowHandle())
            QTest::mouseRelease(ventana->windowHandle(), botonQt(boton), teclasQt(shift), punto);
    }

    Escena mostrada(Lienzo& l) override { return dynamic_cast<LienzoQt&>(l).escenaMostrada(); }
    std::string texto(Etiqueta& e) override { return dynamic_cast<EtiquetaQt&>(e).label()->text().toStdString(); }
    std::string texto(ElementoMenu& e) override
    {
        return dynamic_cast<ElementoMenuQt&>(e).accion()->text().toStdString();
    }
    std::string nombreAccesible(Lienzo& l) override { return dynamic_cast<LienzoQt&>(l).nombreAccesible(); }

    bool eligeMenu(Ventana&, ElementoMenu& elemento) override
    {
        QAction* accion = dynamic_cast<ElementoMenuQt&>(elemento).accion();
        if (!alcanzable(accion))
            return false;
        accion->trigger();
        return true;
    }

    void pulsaTecla(Ventana& v, Tecla tecla) override
    {
        QWidget* ventana = superficieDe(v).window();
        if (!ventana->isVisible() || ventana->isMinimized() || !ventana->windowHandle())
            return;
        QTest::keyClick(ventana->windowHandle(), teclaQt(tecla));
    }

    void cierra(Ventana& v) override { superficieDe(v).window()->close(); }

    void espera(int ms) override { QTest::qWait(ms); }

    bool suelta(Ventana& v, const std::string& ruta) override
    {
        // What a file manager's drag carries: text/uri-list with the file's
        // address, dropped on the window's centre.
        QWidget* ventana = superficieDe(v).window();
        QMimeData datos;
        datos.setUrls({QUrl::fromLocalFile(QString::fromStdString(ruta))});
        const QPoint centro = ventana->rect().center();
        QDragEnterEvent entra(centro, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ventana, &entra);
        if (!entra.isAccepted())
            return false;
        QDropEvent suelta(QPointF(centro), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ventana, &suelta);
        QTest::qWait(10);  // the drop's handler runs once the drop is over
        return suelta.isAccepted();
    }

    void alAbrirseModal(std::function<void()> mientras) override
    {
        respuestas_.push_back(std::move(mientras));
        if (respuestas_.size() == 1)
            vigila();
    }

    void conDiscoLleno(const std::string&, const std::function<void()>& guarda) override
    {
        // A file size limit makes the system refuse the write past 40 KB,
        // as a full disk would.
        rlimit antes{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes;
        limite.rlim_cur = 40000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        const auto restaura = [&] {
            ::setrlimit(RLIMIT_FSIZE, &antes);
            std::signal(SIGXFSZ, senal);
        };
        try {
            guarda();
        } catch (...) {
            restaura();
            throw;
        }
        restaura();
    }

private:
    /// Waits for a modal widget not answered yet, then answers it. Each wait
    /// has a timer of its own: a timer never ticks again while its handler
    /// runs, and the answer may open a nested modal.
    void vigila()
    {
        auto* sondeo = new QTimer;
        QObject::connect(sondeo, &QTimer::timeout, [this, sondeo] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || std::find(abiertos_.begin(), abiertos_.end(), w) != abiertos_.end())
                return;
            sondeo->stop();
            sondeo->deleteLater();
            auto mientras = std::move(respuestas_.front());
            respuestas_.pop_front();
            if (!respuestas_.empty())
                vigila();
            QPointer<QWidget> modal(w);
            abiertos_.push_back(modal);
            if (mientras)
                mientras();
            abiertos_.pop_back();
            // Already hidden or gone: nothing left for the user to close.
            if (!modal || !modal->isVisible())
                return;
            if (auto* caja = qobject_cast<QMessageBox*>(modal.data()))
                caja->buttons().value(0)->click();
            else
                modal->close();
        });
        sondeo->start(5);
    }

    PlataformaQt plat_;
    std::deque<std::function<void()>> respuestas_;
    std::vector<QPointer<QWidget>> abiertos_;
};

} // namespace

std::unique_ptr<Conductor> creaConductorQt()
{
    aseguraAplicacionQt();
    return std::make_unique<ConductorQt>();
}

} // namespace tes::prueba
