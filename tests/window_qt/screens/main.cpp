// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the screen tests on the offscreen platform with the screen given as
// --pantalla=ANCHOxALTO@PROPORCION (device pixels and device pixel ratio;
// 1920x1080@1 when left out).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char* argv[])
{
    // The default applies unless some --pantalla= is given; when there are several, the last one
    // wins.
    QByteArray pantalla = "1920x1080@1";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pantalla=", 11) == 0)
            pantalla = argv[i] + 11;
    const QRegularExpression forma(QStringLiteral("^(\\d+)x(\\d+)@(\\d+(?:\\.\\d+)?)$"));
    const auto partes = forma.match(QString::fromLatin1(pantalla));
    if (!partes.hasMatch()) {
        fprintf(stderr, "--pantalla=%s no es ANCHOxALTO@PROPORCION\n", pantalla.constData());
        return 2;
    }

    // One configuration file and one runtime folder (the game's instance
    // lock) per process.
    const QByteArray carpeta = QByteArray("/tmp/teselario-prueba-pantallas-qt-") + QByteArray::number(getpid());
    mkdir(carpeta.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", carpeta);
    const QString config = QString::fromLatin1(carpeta) + QStringLiteral("/pantalla.json");
    QFile archivo(config);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    // One screen at the origin. The captures fill %1, %2 and %3 as text, so "1.5" reaches the JSON
    // as a number.
    archivo.write(QStringLiteral(R"({"synchronousWindowSystemEvents":false,"windowFrameMargins":true,)"
                                 R"("screens":[{"name":"S","x":0,"y":0,"width":%1,"height":%2,)"
                                 R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":%3}]})")
                      .arg(partes.captured(1), partes.captured(2), partes.captured(3))
                      .toUtf8());
    archivo.close();
    // Must be set before QApplication is built, since the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());

    int resultado = 0;
    {
        QApplication aplicacion(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Teselario"));
        QApplication::setQuitOnLastWindowClosed(false);
        testing::InitGoogleTest(&argc, argv);
        resultado = RUN_ALL_TESTS();
    }
    // Removes the lock folder together with the configuration file.
    QDir(QString::fromLatin1(carpeta)).removeRecursively();
    return resultado;
}
