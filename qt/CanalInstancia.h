// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace tes {

/// The channel through which a second start of the game hands a photo's
/// path to the running copy: a local socket in the user's runtime folder.
/// Only the same user may hand a path in: the socket is user-only and the
/// peer's uid is checked too. A message is one path, percent-encoded so
/// that any byte of a name travels (a newline too), bounded in size; it is
/// never taken as anything but a path, and the receiver answers whether it
/// took it. Everything on the receiving side is driven by socket signals
/// and a timer: the user-interface thread never waits on it.
///
/// The channel outlives what could end it: only a few connections are kept
/// at once (more are answered "busy" and closed, so the process never runs
/// out of descriptors through it), a connection that does not send its path
/// soon is dropped, and a server that stopped listening or whose socket
/// file is gone or replaced is made again.
class CanalInstancia final : public QObject
{
public:
    /// Longest message taken, in bytes: a path percent-encoded and its newline.
    static constexpr qint64 MaximoMensaje = 3 * 4096 + 1;
    /// How long a connection may take to send its path, in ms.
    static constexpr int PlazoMensaje = 2000;
    /// Connections kept open at once; more are refused at once.
    static constexpr int MaximoConexiones = 8;
    /// How often the server and its socket file are looked at, in ms.
    static constexpr int IntervaloVigilancia = 500;

    /// `ruta`: the socket's file. Only the holder of the single-instance lock
    /// listens, so a socket file left by a crashed copy is replaced.
    explicit CanalInstancia(QString ruta);
    /// Removes the socket file if it is still the one this channel made.
    ~CanalInstancia() override;

    /// Starts listening; false when the socket cannot be made now (it is
    /// tried again while the channel lives).
    bool escucha();
    /// Paths received before this call are handed over now.
    void alRecibir(std::function<void(const std::string&)> manejador);
    /// Removes the socket file if it is still the one this channel made,
    /// without touching the toolkit: also right before the process ends.
    void retira() const;
    /// Connections open now (for the tests).
    int conexiones() const { return conexiones_; }

    /// Sends a path (its bytes, whatever they are) to the copy listening at
    /// `ruta`, retrying for a while while that copy is starting or busy.
    /// Blocking: call it off the user-interface thread only. True when the
    /// other copy answered that it took the path.
    static bool envia(const QString& ruta, const std::string& ruta_archivo);

    /// Whether the process at the other end of a connected local socket
    /// runs as the same user as this one.
    static bool mismoUsuario(qintptr descriptor);

private:
    /// (Re)makes the listening socket at ruta_.
    bool abre();
    /// The timer's look: listening, and our socket file still at its name.
    void vigila();
    bool esNuestro() const;
    void nuevaConexion();
    void lee(QLocalSocket* conexion);
    void entrega(const std::string& rutaArchivo);

    QString ruta_;
    QByteArray rutaBytes_;
    QLocalServer* servidor_ = nullptr;
    QTimer* vigilancia_ = nullptr;
    bool hecho_ = false;  // our socket file stands at ruta_ (as far as we know)
    dev_t dispositivo_ = 0;
    ino_t inodo_ = 0;
    int conexiones_ = 0;
    std::function<void(const std::string&)> manejador_;
    std::vector<std::string> enEspera_;
};

} // namespace tes
