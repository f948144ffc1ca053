// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's pictures into the folder given as the only argument.
// Everything is drawn by code, with no fonts and no outside files, and the
// same build writes the same bytes every time.
#include "Caras.h"
#include "Iconos.h"
#include "Paisaje.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// Quality is set only when given, as with JPEG 90 for the landscape. On a failed write it prints
// the path and the writer's reason, and returns false so the caller can go on to the other images.
bool guarda(const QImage& imagen, const QString& ruta, const char* formato, int calidad = -1)
{
    QImageWriter escritor(ruta, formato);
    if (calidad >= 0) escritor.setQuality(calidad);
    if (!escritor.write(imagen)) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", qPrintable(ruta), qPrintable(escritor.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the user chose another, so images are made with no
    // display. It must be set before QGuiApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacion(argc, argv);
    // Exit code 2 means wrong usage; 1 means the folder or any image could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARPETA_DE_SALIDA\n", argv[0]);
        return 2;
    }
    const QDir salida(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the output folder and its icons subfolder in one call.
    if (!salida.mkpath("icons")) return 1;
    auto ruta = [&](const QString& nombre) { return salida.filePath(nombre); };

    bool bien = guarda(tes::arte::dibujaPaisaje(), ruta("presentacion.jpg"), "jpg", 90);
    // The call comes before && bien, so every image is still attempted after a failure. Writing
    // bien && guarda would skip the rest.
    bien = guarda(tes::arte::dibujaIcono(256), ruta("icono.png"), "png") && bien;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        bien = guarda(tes::arte::dibujaIcono(lado), ruta(QString("icons/teselario-%1.png").arg(lado)), "png") && bien;
    bien = guarda(tes::arte::dibujaIconoMuestra(64), ruta("icono_muestra.png"), "png") && bien;
    bien = guarda(tes::arte::dibujaIconoAcerca(64), ruta("icono_acerca.png"), "png") && bien;
    for (int i = 0; i < 4; ++i) bien = guarda(tes::arte::dibujaCara(i), ruta(QString("cara%1.png").arg(i)), "png") && bien;
    bien = guarda(tes::arte::dibujaIconoAcercaImagen(32), ruta("acerca_icono.png"), "png") && bien;
    bien = guarda(tes::arte::dibujaMarca(), ruta("acerca_marca.bmp"), "bmp") && bien;
    return bien ? 0 : 1;
}
