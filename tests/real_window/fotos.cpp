// SPDX-License-Identifier: GPL-3.0-or-later
// Photos in the other formats for the real-window checks:
//   teselario-fotos ENTRADA SALIDA FORMATO [ORIENTACION]
// reads the picture ENTRADA (a JPEG made by the check) and writes it to
// SALIDA as FORMATO (png, webp, heic or avif), stored as it is and marked
// with the EXIF ORIENTACION (1..8; HEIF's rotation and mirroring for heic
// and avif). Ends with status 0, 1 on failure, 3 when this system cannot
// write the format (the reason on standard error).
#include "tests/picture/FotosFormatos.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    using namespace tes::prueba;
    QGuiApplication aplicacion(argc, argv);
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "uso: teselario-fotos ENTRADA SALIDA png|webp|heic|avif [ORIENTACION]\n");
        return 1;
    }
    const std::string nombre = argv[3];
    FormatoPrueba formato{};
    bool conocido = false;
    for (FormatoPrueba f : formatosPrueba)
        if (nombre == extension(f)) {
            formato = f;
            conocido = true;
        }
    if (!conocido) {
        std::fprintf(stderr, "teselario-fotos: formato desconocido: %s\n", argv[3]);
        return 1;
    }
    if (const std::string sin = sinCodificador(formato); !sin.empty()) {
        std::fprintf(stderr, "teselario-fotos: %s\n", sin.c_str());
        return 3;
    }
    const QImage imagen(QString::fromLocal8Bit(argv[1]));
    const int orientacion = argc == 5 ? std::atoi(argv[4]) : 1;
    if (imagen.isNull() || orientacion < 1 || orientacion > 8) {
        std::fprintf(stderr, "teselario-fotos: no se puede leer %s, o la orientación no es de 1 a 8\n", argv[1]);
        return 1;
    }
    return guardaFoto(imagen, formato, QString::fromLocal8Bit(argv[2]), orientacion) ? 0 : 1;
}
