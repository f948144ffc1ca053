// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CanalInstancia.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tes {

namespace {

// The receiver's answers, one line each.
constexpr char Tomada[] = "ok";
constexpr char Rechazada[] = "no";
constexpr char Ocupado[] = "ocupado";

/// Closes a connection now; its object goes at the next turn of the loop.
void cierra(QLocalSocket* conexion)
{
    conexion->abort();
    conexion->deleteLater();
}

} // namespace

CanalInstancia::CanalInstancia(QString ruta)
    : ruta_(std::move(ruta))
    , rutaBytes_(QFile::encodeName(ruta_))
{
}

CanalInstancia::~CanalInstancia()
{
    // The server's own close would not touch our name: it was bound under
    // a private folder and renamed (see abre).
    delete servidor_;
    retira();
}

bool CanalInstancia::escucha()
{
    if (!vigilancia_) {
        vigilancia_ = new QTimer(this);
        vigilancia_->setInterval(IntervaloVigilancia);
        connect(vigilancia_, &QTimer::timeout, this, [this] { vigila(); });
        vigilancia_->start();
    }
    if (servidor_ && servidor_->isListening() && esNuestro())
        return true;
    return abre();
}

bool CanalInstancia::abre()
{
    if (servidor_) {
        servidor_->close();
        servidor_->deleteLater();
        servidor_ = nullptr;
    }
    // Bound under a private folder beside the name, made user-only there
    // and then renamed over the name: nobody else can reach it before its
    // mode is set, and whatever stood at the name (a socket left by a copy
    // that crashed) is replaced in one step. We hold the single-instance
    // lock, so the name is ours to take.
    QByteArray carpeta = rutaBytes_ + ".XXXXXX";
    if (!::mkdtemp(carpeta.data()))
        return false;
    const QByteArray temporal = carpeta + "/s";
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    bool hecho = false;
    int descriptor = -1;
    if (static_cast<std::size_t>(temporal.size()) < sizeof direccion.sun_path
        && static_cast<std::size_t>(rutaBytes_.size()) < sizeof direccion.sun_path) {
        std::memcpy(direccion.sun_path, temporal.constData(), static_cast<std::size_t>(temporal.size()));
        descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        hecho = descriptor >= 0 && ::bind(descriptor, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0
                && ::chmod(temporal.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(descriptor, 64) == 0
                && ::rename(temporal.constData(), rutaBytes_.constData()) == 0;
    }
    ::unlink(temporal.constData());
    ::rmdir(carpeta.constData());
    struct stat estado{};
    hecho = hecho && ::lstat(rutaBytes_.constData(), &estado) == 0 && S_ISSOCK(estado.st_mode);
    if (!hecho) {
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    dispositivo_ = estado.st_dev;
    inodo_ = estado.st_ino;
    hecho_ = true;
    servidor_ = new QLocalServer(this);
    connect(servidor_, &QLocalServer::newConnection, this, [this] { nuevaConexion(); });
    if (!servidor_->listen(descriptor)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

bool CanalInstancia::esNuestro() const
{
    struct stat estado{};
    return hecho_ && ::lstat(rutaBytes_.constData(), &estado) == 0 && S_ISSOCK(estado.st_mode)
           && estado.st_dev == dispositivo_ && estado.st_ino == inodo_;
}

void CanalInstancia::retira() const
{
    if (esNuestro())
        ::unlink(rutaBytes_.constData());
}

void CanalInstancia::vigila()
{
    // The toolkit closes a server whose accept failed (out of descriptors,
    // say) without a word, and a socket file may be removed from outside:
    // either way later starts could no longer hand anything in.
    if (!servidor_ || !servidor_->isListening() || !esNuestro())
        abre();
}

void CanalInstancia::alRecibir(std::function<void(const std::string&)> manejador)
{
    manejador_ = std::move(manejador);
    auto enEspera = std::move(enEspera_);
    enEspera_.clear();
    for (const auto& r : enEspera)
        entrega(r);
}

bool CanalInstancia::mismoUsuario(qintptr descriptor)
{
    ucred credenciales{};
    socklen_t largo = sizeof credenciales;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credenciales, &largo) != 0
        || largo != sizeof credenciales)
        return false;
    return credenciales.uid == getuid();
}

void CanalInstancia::nuevaConexion()
{
    while (QLocalSocket* conexion = servidor_->nextPendingConnection()) {
        const int descriptor = static_cast<int>(conexion->socketDescriptor());
        if (!mismoUsuario(descriptor)) {
            cierra(conexion);
            continue;
        }
        if (conexiones_ >= MaximoConexiones) {
            // The sender tries again shortly. Written straight to the
            // socket, never waiting: the connection is closed right after.
            const QByteArray linea = QByteArray(Ocupado) + '\n';
            [[maybe_unused]] const ssize_t escritos =
                ::send(descriptor, linea.constData(), static_cast<std::size_t>(linea.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
            cierra(conexion);
            continue;
        }
        // Kept by the channel, not the server: a server made again does
        // not take the open connections with it.
        conexion->setParent(this);
        ++conexiones_;
        connect(conexion, &QObject::destroyed, this, [this] { --conexiones_; });
        connect(conexion, &QLocalSocket::disconnected, conexion, &QObject::deleteLater);
        conexion->setReadBufferSize(MaximoMensaje + 1);
        // A peer that never finishes its message is dropped.
        QTimer::singleShot(PlazoMensaje, conexion, [conexion] { cierra(conexion); });
        connect(conexion, &QLocalSocket::readyRead, this, [this, conexion] { lee(conexion); });
        if (conexion->bytesAvailable() > 0)
            lee(conexion);
    }
}

void CanalInstancia::lee(QLocalSocket* conexion)
{
    if (!conexion->canReadLine()) {
        if (conexion->bytesAvailable() > MaximoMensaje)
            cierra(conexion);
        return;
    }
    const QByteArray linea = conexion->readLine(MaximoMensaje + 1);
    QByteArray ruta;
    if (linea.size() <= MaximoMensaje && linea.endsWith('\n'))
        ruta = QByteArray::fromPercentEncoding(linea.chopped(1));
    // Only a full path is taken; what it names is checked by the picture load.
    const bool buena = !ruta.isEmpty() && ruta.startsWith('/') && !ruta.contains('\0');
    // A sender that has already gone gets no answer; its path still counts.
    if (conexion->state() == QLocalSocket::ConnectedState) {
        conexion->write(QByteArray(buena ? Tomada : Rechazada) + '\n');
        conexion->disconnectFromServer();
    }
    if (buena)
        entrega(ruta.toStdString());
}

void CanalInstancia::entrega(const std::string& rutaArchivo)
{
    if (manejador_)
        manejador_(rutaArchivo);
    else
        enEspera_.push_back(rutaArchivo);
}

bool CanalInstancia::envia(const QString& ruta, const std::string& rutaArchivo)
{
    // Every byte but the unreserved ones and "/" escaped: a newline in a
    // name cannot end the message early.
    QByteArray mensaje = QByteArray::fromStdString(rutaArchivo).toPercentEncoding("/");
    if (rutaArchivo.empty() || mensaje.size() + 1 > MaximoMensaje)
        return false;
    mensaje.append('\n');
    // The running copy may still be starting, or busy: try for a few seconds.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(ruta);
        if (socket.waitForConnected(1000)) {
            if (!mismoUsuario(socket.socketDescriptor()))
                return false;
            socket.write(mensaje);
            socket.waitForBytesWritten(PlazoMensaje);
            // The answer may already be there when the other end closed.
            while (!socket.canReadLine() && socket.waitForReadyRead(PlazoMensaje)) {
            }
            const QByteArray respuesta = socket.canReadLine() ? socket.readLine().trimmed() : QByteArray();
            if (respuesta == Tomada)
                return true;
            if (respuesta == Rechazada)
                return false;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace tes
