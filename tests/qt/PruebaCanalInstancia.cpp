// SPDX-License-Identifier: GPL-3.0-or-later
// The channel through which a second start hands a photo's path to the
// running copy: delivered once the receiver listens, a stale socket file
// does not block it, and oversized or malformed messages are dropped.
#include "qt/CanalInstancia.h"
#include "qt/PlataformaQt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <string>
#include <vector>

using namespace tes;

namespace {

std::string nombrePrueba(const char* cual)
{
    return std::string("teselario-canal-") + cual + "-" + std::to_string(QCoreApplication::applicationPid());
}

/// Handles events until `hecho` holds or 5 s pass.
template <class F>
bool esperaA(F hecho)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < 5000)
        QTest::qWait(10);
    return hecho();
}

} // namespace

TEST(CanalInstanciaQt, LaSegundaCopiaEntregaLaRutaALaPrimera)
{
    const std::string nombre = nombrePrueba("entrega");
    PlataformaQt primera(nombre);
    ASSERT_FALSE(primera.otraInstancia());
    std::vector<std::string> recibidas;
    primera.alRecibirRuta([&](const std::string& r) { recibidas.push_back(r); });

    PlataformaQt segunda(nombre);
    ASSERT_TRUE(segunda.otraInstancia());
    const std::string ruta = "/home/jugador/Imágenes/mi foto #1.jpg";
    std::optional<bool> entregada;
    segunda.entregaAOtraInstancia(ruta, [&](bool e) { entregada = e; });
    // Nothing waits in the call: the answer comes as an event.
    EXPECT_FALSE(entregada.has_value());
    ASSERT_TRUE(esperaA([&] { return entregada.has_value() && !recibidas.empty(); }));
    EXPECT_TRUE(*entregada);
    EXPECT_EQ(recibidas, std::vector<std::string>{ruta});
}

TEST(CanalInstanciaQt, LoEntregadoAntesDeEscucharEsperaAlManejador)
{
    const std::string nombre = nombrePrueba("antes");
    PlataformaQt primera(nombre);
    ASSERT_FALSE(primera.otraInstancia());
    PlataformaQt segunda(nombre);
    ASSERT_TRUE(segunda.otraInstancia());
    std::optional<bool> entregada;
    segunda.entregaAOtraInstancia("/tmp/a.jpg", [&](bool e) { entregada = e; });
    ASSERT_TRUE(esperaA([&] { return entregada.has_value(); }));
    std::vector<std::string> recibidas;
    primera.alRecibirRuta([&](const std::string& r) { recibidas.push_back(r); });
    EXPECT_EQ(recibidas, std::vector<std::string>{"/tmp/a.jpg"});
}

TEST(CanalInstanciaQt, UnSocketAbandonadoNoImpideEscuchar)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("canal.socket"));
    {
        // What a crashed copy leaves: the socket file, with nobody behind it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un direccion{};
        direccion.sun_family = AF_UNIX;
        const QByteArray r = QFile::encodeName(ruta);
        std::memcpy(direccion.sun_path, r.constData(), r.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFile::exists(ruta));
    CanalInstancia canal(ruta);
    EXPECT_TRUE(canal.escucha());
}

TEST(CanalInstanciaQt, SoloSeTomaUnaRutaCompletaYDeTamanoAcotado)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("canal.socket"));
    CanalInstancia canal(ruta);
    ASSERT_TRUE(canal.escucha());
    std::vector<std::string> recibidas;
    canal.alRecibir([&](const std::string& r) { recibidas.push_back(r); });
    const QByteArray malos[] = {
        QByteArray("relativa.jpg\n"),                        // not a full path
        QByteArray("\n"),                                    // nothing
        QByteArray("/sin/fin/de/linea"),                     // never finished
        QByteArray(CanalInstancia::MaximoMensaje + 10, '/'), // too long
    };
    for (const QByteArray& m : malos) {
        QLocalSocket s;
        s.connectToServer(ruta);
        ASSERT_TRUE(s.waitForConnected(1000));
        s.write(m);
        s.waitForBytesWritten(1000);
        s.disconnectFromServer();
        QTest::qWait(50);
    }
    QTest::qWait(200);
    EXPECT_TRUE(recibidas.empty());
    // A good one after them still arrives; the sender waits, so off this thread.
    bool enviada = false;
    std::thread emisor([&] { enviada = CanalInstancia::envia(ruta, "/tmp/buena.jpg"); });
    const bool llego = esperaA([&] { return !recibidas.empty(); });
    emisor.join();
    EXPECT_TRUE(llego);
    EXPECT_TRUE(enviada);
    EXPECT_EQ(recibidas, std::vector<std::string>{"/tmp/buena.jpg"});
}
