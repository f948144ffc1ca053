// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CanalInstancia.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace tes {

CanalInstancia::CanalInstancia(QString ruta)
    : ruta_(std::move(ruta))
{
}

CanalInstancia::~CanalInstancia()
{
    if (servidor_)
        servidor_->close();  // removes the socket file
}

bool CanalInstancia::escucha()
{
    if (servidor_)
        return servidor_->isListening();
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the single-instance lock: any socket file there was left by a
    // copy that crashed, and would make listen fail.
    QLocalServer::removeServer(ruta_);
    connect(servidor_, &QLocalServer::newConnection, this, [this] { nuevaConexion(); });
    return servidor_->listen(ruta_);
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
        connect(conexion, &QLocalSocket::disconnected, conexion, &QObject::deleteLater);
        if (!mismoUsuario(conexion->socketDescriptor())) {
            conexion->abort();
            conexion->deleteLater();
            continue;
        }
        conexion->setReadBufferSize(MaximoMensaje + 1);
        // A peer that never finishes its message is dropped.
        QTimer::singleShot(PlazoMensaje, conexion, [conexion] { conexion->abort(); });
        connect(conexion, &QLocalSocket::readyRead, this, [this, conexion] { lee(conexion); });
        if (conexion->bytesAvailable() > 0)
            lee(conexion);
    }
}

void CanalInstancia::lee(QLocalSocket* conexion)
{
    if (!conexion->canReadLine()) {
        if (conexion->bytesAvailable() > MaximoMensaje)
            conexion->abort();
        return;
    }
    const QByteArray linea = conexion->readLine(MaximoMensaje + 1);
    conexion->disconnectFromServer();
    if (linea.size() > MaximoMensaje || !linea.endsWith('\n'))
        return;
    const QByteArray texto = linea.chopped(1);
    // Only a full path is taken; what it names is checked by the picture load.
    if (texto.isEmpty() || !texto.startsWith('/') || texto.contains('\0'))
        return;
    entrega(texto.toStdString());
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
    QByteArray mensaje = QByteArray::fromStdString(rutaArchivo);
    if (mensaje.contains('\n') || mensaje.size() + 1 > MaximoMensaje)
        return false;
    mensaje.append('\n');
    // The running copy may still be starting: try for a few seconds.
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(ruta);
        if (socket.waitForConnected(1000)) {
            if (!mismoUsuario(socket.socketDescriptor()))
                return false;
            socket.write(mensaje);
            if (!socket.waitForBytesWritten(PlazoMensaje))
                return false;
            // The other end closes once it has read the line.
            socket.waitForDisconnected(PlazoMensaje);
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace tes
