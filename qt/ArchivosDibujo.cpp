// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ArchivosDibujo.h"

#include "qt/BMPRapido.h"
#include "qt/DecodificaFoto.h"
#include "qt/DecodificaJPEG.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/UnidadesQt.h"

#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {

namespace {

QString causa(QImageReader::ImageReaderError e)
{
    switch (e) {
    case QImageReader::FileNotFoundError: return QStringLiteral("no se encuentra el archivo");
    case QImageReader::DeviceError: return QStringLiteral("no se puede leer el archivo");
    case QImageReader::UnsupportedFormatError: return QStringLiteral("el formato de la imagen no se reconoce");
    case QImageReader::InvalidDataError: return QStringLiteral("los datos de la imagen no son válidos");
    default: return QStringLiteral("error desconocido");
    }
}

[[noreturn]] void falla(const QString& texto)
{
    throw ErrorPlataforma(texto.toStdString());
}

QString rutaRecurso(DibujoIncorporado cual)
{
    switch (cual) {
    case DibujoIncorporado::Presentacion: return QStringLiteral(":/teselario/presentacion.jpg");
    case DibujoIncorporado::CaraSeria: return QStringLiteral(":/teselario/cara0.png");
    case DibujoIncorporado::CaraSonrisa: return QStringLiteral(":/teselario/cara1.png");
    case DibujoIncorporado::CaraRisa: return QStringLiteral(":/teselario/cara2.png");
    case DibujoIncorporado::CaraRisaNariz: return QStringLiteral(":/teselario/cara3.png");
    case DibujoIncorporado::AcercaIcono: return QStringLiteral(":/teselario/acerca_icono.png");
    case DibujoIncorporado::AcercaMarca: return QStringLiteral(":/teselario/acerca_marca.bmp");
    }
    return {};
}

} // namespace

void preparaLecturaDibujos()
{
    // Pictures are large blocks. Each gets its own mapping, handed back to
    // the system when freed: by default the C library raises this threshold
    // after the first such block is freed and then keeps later photos'
    // memory in its heaps, so that a player who loads photo after photo
    // would hold the space of the largest ones for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Room for the largest accepted picture as 32-bit pixels, plus margin.
    const long long megas = maximoPixelesDibujo * 4 / (1024 * 1024) + 64;
    if (QImageReader::allocationLimit() < megas)
        QImageReader::setAllocationLimit(static_cast<int>(megas));
}

void compruebaTamanoDibujo(QSize tamano, const QString& nombre)
{
    if (tamano.isValid() && static_cast<long long>(tamano.width()) * tamano.height() > maximoPixelesDibujo)
        falla(QStringLiteral("La imagen es demasiado grande (%1 × %2 puntos; el máximo son %3 megapíxeles): %4")
                  .arg(tamano.width())
                  .arg(tamano.height())
                  .arg(maximoPixelesDibujo / (1024 * 1024))
                  .arg(nombre));
}

QImage derecha(QImage imagen, QImageIOHandler::Transformations t)
{
    if (t == QImageIOHandler::TransformationNone)
        return imagen;
    // A quarter turn one way is not a mirroring followed by the other turn.
    if (t == QImageIOHandler::TransformationRotate270)
        return imagen.transformed(QTransform().rotate(270));
    if (t & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        imagen = std::move(imagen).mirrored(t & QImageIOHandler::TransformationMirror,
                                            t & QImageIOHandler::TransformationFlip);
    if (t & QImageIOHandler::TransformationRotate90)
        imagen = imagen.transformed(QTransform().rotate(90));
    return imagen;
}

Dibujo cargaDibujoArchivo(const std::string& ruta)
{
    preparaLecturaDibujos();
    const QString nombre = aQString(ruta);
    if (!QFile::exists(nombre))
        falla(QStringLiteral("No se puede cargar la imagen %1: no se encuentra el archivo").arg(nombre));
    // Opened by the readers below with a plain, waiting open: whatever is
    // at the name must be a regular file, looked at without waiting (a
    // pipe put there would otherwise hold the reading thread for good).
    if (!nombre.startsWith(QLatin1Char(':'))) {
        const int fd = ::open(QFile::encodeName(nombre).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st{};
        const bool corriente = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (fd >= 0)
            ::close(fd);
        if (!corriente)
            falla(QStringLiteral("No se puede cargar la imagen %1: no es un archivo corriente").arg(nombre));
    }

    // The working file: a plain 32-bit bitmap, read straight into pixels.
    if (auto directa = leeBMP(nombre, maximoPixelesDibujo))
        return FuenteDibujoQt::crea(std::move(*directa));

    // Colour and greyscale JPEGs: libjpeg straight into 32-bit pixels.
    if (auto jpeg = decodificaJPEG(nombre, 0))
        return FuenteDibujoQt::crea(derecha(std::move(jpeg->imagen), jpeg->orientacion));

    // PNG, WebP, HEIC and AVIF photos, told by their bytes: as a photo
    // from outside the browser is decoded, turned upright.
    if (!nombre.startsWith(QLatin1Char(':'))) {
        std::string bytes;
        if (leeArchivoFoto(ruta, bytes).empty()) {
            const FormatoFoto formato = formatoFoto(bytes);
            if (formato != FormatoFoto::JPEG) {
                FotoDecodificada foto = decodificaFoto(bytes, formato, ruta);
                return FuenteDibujoQt::crea(derecha(std::move(foto.imagen), foto.orientacion));
            }
        }
    }

    QImageReader lector(nombre);
    lector.setAutoTransform(true);
    compruebaTamanoDibujo(lector.size(), nombre);  // from the header only

    QImage imagen;
    if (!lector.read(&imagen))
        falla(QStringLiteral("No se puede cargar la imagen %1: %2").arg(nombre, causa(lector.error())));
    return FuenteDibujoQt::crea(std::move(imagen));
}

void guardaDibujoBMP(const Dibujo& dibujo, const std::string& ruta)
{
    const QString nombre = aQString(ruta);
    // Every Qt picture holds 32-bit pixels: they go out as they lie in memory.
    const auto* fuente = FuenteDibujoQt::de(dibujo);
    if (!fuente)
        falla(QStringLiteral("No hay imagen que guardar en %1").arg(nombre));
    const RectPixeles& r = dibujo.recorte();
    if (const QString error = guardaBMP32(fuente->imagen(), QRect(r.x, r.y, r.ancho, r.alto), nombre);
        !error.isEmpty())
        falla(QStringLiteral("No se puede guardar la imagen en %1: %2").arg(nombre, error));
}

Dibujo dibujoDeRecursos(DibujoIncorporado cual)
{
    QImageReader lector(rutaRecurso(cual));
    QImage imagen;
    if (!lector.read(&imagen))
        return {};
    return FuenteDibujoQt::crea(std::move(imagen));
}

QIcon iconoVentana(IconoVentana cual)
{
    QString ruta;
    switch (cual) {
    case IconoVentana::Ninguno: return {};
    case IconoVentana::Juego: ruta = QStringLiteral(":/teselario/icono.png"); break;
    case IconoVentana::Muestra: ruta = QStringLiteral(":/teselario/icono_muestra.png"); break;
    case IconoVentana::Acerca: ruta = QStringLiteral(":/teselario/icono_acerca.png"); break;
    }
    if (!QFile::exists(ruta))
        return {};
    QIcon icono(ruta);
    if (cual == IconoVentana::Juego) {
        // The game's icon also comes drawn at the sizes desktops ask for.
        for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
            const QString tamano = QStringLiteral(":/teselario/icons/teselario-%1.png").arg(lado);
            if (QFile::exists(tamano))
                icono.addFile(tamano, QSize(lado, lado));
        }
    }
    return icono;
}

} // namespace tes
