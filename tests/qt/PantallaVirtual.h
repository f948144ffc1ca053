// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace tes::prueba {

/// Sets the offscreen platform up with a known screen, before the
/// application object exists: 1920 × 1080 at 96 dpi, with the platform's
/// 2-pixel window frames. Returns the configuration file written (one per
/// process: several run at once, and a file being rewritten while another
/// process reads it would abort that one), for the caller to remove.
inline QString usaPantallaVirtual(const QString& nombre)
{
    const QString config = QDir::temp().filePath(
        QStringLiteral("%1-pantalla-%2.json").arg(nombre).arg(QCoreApplication::applicationPid()));
    QFile archivo(config);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return {};
    }
    archivo.write(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":true,)"
                  R"("screens":[{"name":"S","x":0,"y":0,"width":1920,"height":1080,)"
                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1.0}]})");
    archivo.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    return config;
}

} // namespace tes::prueba
