// SPDX-License-Identifier: GPL-3.0-or-later
// The channel through which a second start hands a photo's path to the
// running copy: delivered once the receiver listens, a stale socket file
// does not block it, oversized or malformed messages are dropped, a flood
// of connections or a socket file taken away does not end it, and the
// socket file goes with the process.
#include "Espera.h"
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
#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

using tes::prueba::esperaA;

/// A socket bound at `ruta` with nobody accepting on it; -1 when it
/// cannot be made.
int socketEn(const QString& ruta)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray r = QFile::encodeName(ruta);
    std::memcpy(direccion.sun_path, r.constData(), static_cast<std::size_t>(r.size()));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

/// A connection to `ruta` that never sends anything; -1 when refused.
int conexionMuda(const QString& ruta)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray r = QFile::encodeName(ruta);
    std::memcpy(direccion.sun_path, r.constData(), static_cast<std::size_t>(r.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int descriptoresAbiertos()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

/// Sends `rutaArchivo` from another thread (the sender waits) while this
/// one handles events; true when `recibidas` got it and the sender was told.
bool entregaDesdeOtroHilo(const QString& canal, const std::string& rutaArchivo, std::vector<std::string>& recibidas)
{
    bool enviada = false;
    std::thread emisor([&] { enviada = CanalInstancia::envia(canal, rutaArchivo); });
    const bool llego = esperaA([&] { return !recibidas.empty(); });
    emisor.join();
    return llego && enviada && recibidas == std::vector<std::string>{rutaArchivo};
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

TEST(CanalInstanciaQt, MuchasConexionesAbiertasALaVezNoAcabanConElCanal)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("canal.socket"));
    CanalInstancia canal(ruta);
    ASSERT_TRUE(canal.escucha());
    std::vector<std::string> recibidas;
    canal.alRecibir([&](const std::string& r) { recibidas.push_back(r); });

    // Few descriptors left, as a process near its limit: a server taking
    // every connection runs out of them.
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
    rlimit justo = antes;
    justo.rlim_cur = static_cast<rlim_t>(descriptoresAbiertos() + 64);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &justo), 0);
    std::vector<int> mudas;
    int maximoAbiertas = 0;
    for (int k = 0; k < 200 && mudas.size() < 48; ++k) {
        if (const int fd = conexionMuda(ruta); fd >= 0)
            mudas.push_back(fd);
        QTest::qWait(2);
        maximoAbiertas = std::max(maximoAbiertas, canal.conexiones());
    }
    QTest::qWait(100);
    maximoAbiertas = std::max(maximoAbiertas, canal.conexiones());
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &antes), 0);
    EXPECT_GE(mudas.size(), 40u);
    EXPECT_LE(maximoAbiertas, CanalInstancia::MaximoConexiones);

    // A later start still hands its photo in, the silent connections still
    // open: those taken are dropped soon, the rest were refused.
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(entregaDesdeOtroHilo(ruta, "/tmp/despues.jpg", recibidas));
    for (int fd : mudas)
        ::close(fd);
}

namespace {

struct CasoSocketPerdido
{
    const char* nombre;
    /// What happens to the socket file behind the channel's back.
    void (*pierde)(const QString& ruta, std::vector<int>& abiertos);
};

std::ostream& operator<<(std::ostream& o, const CasoSocketPerdido& c)
{
    return o << c.nombre;
}

class SocketPerdido : public testing::TestWithParam<CasoSocketPerdido>
{
};

const CasoSocketPerdido casosSocketPerdido[] = {
    {"borrado", [](const QString& ruta, std::vector<int>&) { QFile::remove(ruta); }},
    {"sustituidoPorOtroSinNadieDetras",
     [](const QString& ruta, std::vector<int>& abiertos) {
         QFile::remove(ruta);
         abiertos.push_back(socketEn(ruta));
     }},
    {"sustituidoPorUnArchivo",
     [](const QString& ruta, std::vector<int>&) {
         QFile::remove(ruta);
         QFile f(ruta);
         if (f.open(QIODevice::WriteOnly))
             f.write("x");
     }},
};

} // namespace

TEST_P(SocketPerdido, ElCanalVuelveAEscuchar)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("canal.socket"));
    CanalInstancia canal(ruta);
    ASSERT_TRUE(canal.escucha());
    std::vector<std::string> recibidas;
    canal.alRecibir([&](const std::string& r) { recibidas.push_back(r); });
    std::vector<int> abiertos;
    GetParam().pierde(ruta, abiertos);
    EXPECT_TRUE(entregaDesdeOtroHilo(ruta, "/tmp/otra vez.jpg", recibidas));
    for (int fd : abiertos)
        if (fd >= 0)
            ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(CanalInstanciaQt, SocketPerdido, testing::ValuesIn(casosSocketPerdido),
                         [](const testing::TestParamInfo<CasoSocketPerdido>& i) { return std::string(i.param.nombre); });

namespace {

struct EstadoSocket
{
    bool existe = false;
    ino_t inodo = 0;
};

EstadoSocket estadoDe(const QString& ruta)
{
    struct stat s{};
    if (::lstat(QFile::encodeName(ruta).constData(), &s) != 0)
        return {};
    return {true, s.st_ino};
}

} // namespace

TEST(CanalInstanciaQt, AlTerminarSeBorraElSocketSoloSiSigueSiendoSuyo)
{
    for (const bool sustituido : {false, true}) {
        SCOPED_TRACE(sustituido ? "sustituido" : "suyo");
        const std::string nombre = nombrePrueba(sustituido ? "fin-sustituido" : "fin-suyo");
        PlataformaQt plataforma(nombre);
        ASSERT_FALSE(plataforma.otraInstancia());
        const QString ruta = plataforma.rutaCanal();
        ASSERT_TRUE(estadoDe(ruta).existe);
        int otro = -1;
        if (sustituido) {
            // Another socket at the name: not this process's to remove.
            QFile::remove(ruta);
            otro = socketEn(ruta);
            ASSERT_GE(otro, 0);
        }
        const EstadoSocket antes = estadoDe(ruta);
        // The game ends through termina, without running destructors.
        EXPECT_EXIT(plataforma.termina(0), testing::ExitedWithCode(0), "");
        const EstadoSocket despues = estadoDe(ruta);
        if (sustituido) {
            EXPECT_TRUE(despues.existe);
            EXPECT_EQ(despues.inodo, antes.inodo);
            ::close(otro);
            QFile::remove(ruta);
        } else {
            EXPECT_FALSE(despues.existe);
        }
    }
}
