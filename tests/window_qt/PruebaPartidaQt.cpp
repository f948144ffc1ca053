// SPDX-License-Identifier: GPL-3.0-or-later
// A whole 12-piece game played with mouse presses on the real widgets.
#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "qt/VentanaQt.h"
#include "qt/EtiquetaQt.h"
#include "qt/LienzoQt.h"
#include "qt/PlataformaQt.h"
#include "qt/SuperficieQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tes {
namespace {

/// The centre of slot k's piece, in the board's pixels.
QPoint centro(const Teselario& t, std::int16_t k, Twips tpp)
{
    const PiezaEscena p = t.escena().Image1.at(static_cast<std::size_t>(k));
    return {static_cast<int>((p.sitio.izquierda + p.tamano.ancho / 2) / tpp),
            static_cast<int>((p.sitio.arriba + p.tamano.alto / 2) / tpp)};
}

TEST(PartidaQt, SeJuegaEnteraConElRatonYTerminaConElMensaje)
{
    PlataformaQt plataforma;
    auto programa = Main(plataforma);
    ASSERT_NE(programa->presentacion(), nullptr);

    // A press on the splash picture ends the splash at once.
    auto* splash = dynamic_cast<VentanaQt&>(programa->presentacion()->ventana()).superficie();
    ASSERT_NE(splash, nullptr);
    QTest::qWait(50);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_NE(programa->teselario(), nullptr);
    Teselario& t = *programa->teselario();
    EXPECT_TRUE(t.ventana().visible());
    QTest::qWait(50);

    auto* tablero = dynamic_cast<LienzoQt&>(*t.form().Picture1).superficie();
    ASSERT_NE(tablero, nullptr);
    const Twips tpp = plataforma.twipsPorPixel();
    const Tablero& b = t.tablero();
    const Interfaz& v = t.interfaz();
    ASSERT_EQ(b.Ultima_pieza(), 11);

    // Answer the message box that announces the end.
    QString texto;
    QString titulo;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = caja->text();
            titulo = caja->windowTitle();
            caja->accept();
        }
    });
    vigia.start(20);

    // Put each slot's own piece there: press the slot that holds it, then
    // the slot. Presses come quickly, over running flashes too.
    for (std::int16_t k = 0; k <= b.Ultima_pieza(); ++k) {
        if (b.Contenido()[k] == k)
            continue;
        std::int16_t s = 0;
        while (b.Contenido()[s] != k)
            ++s;
        QTest::mouseClick(tablero, Qt::LeftButton, {}, centro(t, s, tpp));
        ASSERT_EQ(v.Seleccionada, s);
        QTest::mouseClick(tablero, Qt::LeftButton, {}, centro(t, k, tpp));
        ASSERT_EQ(b.Contenido()[k], k);
        QTest::qWait(60);
    }
    EXPECT_TRUE(b.Terminado());
    EXPECT_EQ(dynamic_cast<EtiquetaQt&>(*t.form().Label1).label()->text().toStdString(), "Quedan 0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !texto.isEmpty(); }, 3000));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Los has colocado todos en 0:0:")));
    EXPECT_EQ(titulo, QStringLiteral("SE ACABO"));
}

} // namespace
} // namespace tes
