// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DecodificaFoto.h"

#include "qt/ArchivosDibujo.h"
#include "qt/DecodificaHEIF.h"
#include "qt/DecodificaJPEG.h"
#include "qt/UnidadesQt.h"
#include "platform/Carpetas.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace tes {

namespace {

bool abandonada(const std::atomic<bool>* abandono)
{
    return abandono && abandono->load(std::memory_order_relaxed);
}

/// The file's bytes as a toolkit reader reads them, a part at a time; once
/// the decode is abandoned every read fails, which stops the reader.
class BytesAbandonables : public QBuffer
{
public:
    BytesAbandonables(const QByteArray& datos, const std::atomic<bool>* abandono)
        : abandono_(abandono)
    {
        setData(datos);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* destino, qint64 maximo) override
    {
        if (abandonada(abandono_))
            return -1;
        return QBuffer::readData(destino, maximo);
    }

private:
    const std::atomic<bool>* abandono_;
};

/// The pixels in the game's format: a picture with transparency is laid
/// over white, one without is converted as it is.
QImage opaca(const QImage& imagen)
{
    if (!imagen.hasAlphaChannel())
        return imagen.convertToFormat(QImage::Format_RGB32);
    QImage r(imagen.size(), QImage::Format_RGB32);
    if (r.isNull())
        return r;
    r.fill(Qt::white);
    QPainter pintor(&r);
    pintor.drawImage(0, 0, imagen);
    return r;
}

/// A PNG or a WebP through the toolkit's reader for it, as stored.
QImage decodificaConQt(const QByteArray& datos, FormatoFoto formato, const std::string& ruta,
                       const std::atomic<bool>* abandono)
{
    if (formato != FormatoFoto::PNG && formato != FormatoFoto::WebP)
        throw ErrorPlataforma(textoNoSeCarga(ruta, causaDatosNoValidos));
    const QByteArray nombre = formato == FormatoFoto::PNG ? QByteArrayLiteral("png") : QByteArrayLiteral("webp");
    if (!QImageReader::supportedImageFormats().contains(nombre))
        throw ErrorPlataforma(textoNoSeCarga(ruta, std::string("este sistema no tiene con qué decodificar imágenes ")
                                                       + nombreFormato(formato) + "."));
    BytesAbandonables bytes(datos, abandono);
    QImageReader lector(&bytes, nombre);
    // The orientation is read from the file's EXIF block here: the
    // toolkit's PNG and WebP readers do not read it.
    lector.setAutoTransform(false);
    compruebaTamanoDibujo(lector.size(), aQString(nombreLegible(ruta)));  // from the header only
    QImage imagen;
    const bool leida = lector.read(&imagen);
    if (abandonada(abandono))
        throw DecodificacionAbandonada();
    if (!leida || imagen.isNull()) {
        if (lector.error() == QImageReader::UnsupportedFormatError)
            throw ErrorPlataforma(textoNoSeCarga(
                ruta, std::string("este sistema no tiene con qué decodificar imágenes ") + nombreFormato(formato) + "."));
        throw ErrorPlataforma(textoNoSeCarga(ruta, causaDatosNoValidos));
    }
    QImage r = opaca(imagen);
    if (r.isNull())
        throw ErrorPlataforma("No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta));
    return r;
}

} // namespace

QImageIOHandler::Transformations transformacionExif(int orientacion)
{
    switch (orientacion) {
    case 2: return QImageIOHandler::TransformationMirror;
    case 3: return QImageIOHandler::TransformationRotate180;
    case 4: return QImageIOHandler::TransformationFlip;
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;
    case 6: return QImageIOHandler::TransformationRotate90;
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8: return QImageIOHandler::TransformationRotate270;
    default: return QImageIOHandler::TransformationNone;
    }
}

FotoDecodificada decodificaFoto(const std::string& bytes, FormatoFoto formato, const std::string& ruta,
                                const std::atomic<bool>* abandono)
{
    if (abandonada(abandono))
        throw DecodificacionAbandonada();
    const EstructuraFoto estructura = recorreFoto(bytes, formato);
    if (!estructura.valida)
        throw ErrorPlataforma(textoNoSeCarga(ruta, causaDatosNoValidos));
    compruebaTamanoDibujo(QSize(estructura.ancho, estructura.alto), aQString(nombreLegible(ruta)));
    if (!estructura.completa)
        throw ErrorPlataforma(textoNoSeCarga(ruta, causaIncompleta));
    const QByteArray datos = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    FotoDecodificada r;
    if (esHEIF(formato)) {
        r.imagen = decodificaHEIF(datos, ruta, abandono);
    } else {
        r.imagen = decodificaConQt(datos, formato, ruta, abandono);
        r.orientacion = transformacionExif(estructura.orientacionExif);
    }
    return r;
}

} // namespace tes
