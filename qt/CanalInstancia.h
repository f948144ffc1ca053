// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace tes {

/// The channel through which a second start of the game hands a photo's
/// path to the running copy: a local socket in the user's runtime folder.
/// Only the same user may hand a path in: the socket is user-only and the
/// peer's uid is checked too. A message is one path, bounded in size; it is
/// never taken as anything but a path. Everything on the receiving side is
/// driven by socket signals: the user-interface thread never waits on it.
class CanalInstancia final : public QObject
{
public:
    /// Longest message taken, in bytes: a path and its newline.
    static constexpr qint64 MaximoMensaje = 8192;
    /// How long a connection may take to send its path, in ms.
    static constexpr int PlazoMensaje = 2000;

    /// `ruta`: the socket's file. Only the holder of the single-instance lock
    /// listens, so a socket file left by a crashed copy is removed first.
    explicit CanalInstancia(QString ruta);
    ~CanalInstancia() override;

    /// Starts listening; false when the socket cannot be made.
    bool escucha();
    /// Paths received before this call are handed over now.
    void alRecibir(std::function<void(const std::string&)> manejador);

    /// Sends a path to the copy listening at `ruta`, retrying the
    /// connection for a while (that copy may be starting). Blocking: call
    /// it off the user-interface thread only. True when it was sent whole.
    static bool envia(const QString& ruta, const std::string& ruta_archivo);

    /// Whether the process at the other end of a connected local socket
    /// runs as the same user as this one.
    static bool mismoUsuario(qintptr descriptor);

private:
    void nuevaConexion();
    void lee(QLocalSocket* conexion);
    void entrega(const std::string& rutaArchivo);

    QString ruta_;
    QLocalServer* servidor_ = nullptr;
    std::function<void(const std::string&)> manejador_;
    std::vector<std::string> enEspera_;
};

} // namespace tes
