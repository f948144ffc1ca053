// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DecodificaJPEG.h"

#include "qt/AnticipaPaginas.h"
#include "qt/ArchivosDibujo.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tes {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return. It jumps back to the step that called the library; only plain C
// frames lie in between, so nothing that needs a destructor is skipped.
struct ErrorJPEG
{
    jpeg_error_mgr gestor;
    std::jmp_buf salto;
};

void saleConError(j_common_ptr c)
{
    std::longjmp(reinterpret_cast<ErrorJPEG*>(c->err)->salto, 1);
}

void sinMensajes(j_common_ptr) {}

/// Owns one decompressor for the length of a decode.
struct Descompresor
{
    jpeg_decompress_struct d{};
    ErrorJPEG error{};

    Descompresor()
    {
        d.err = jpeg_std_error(&error.gestor);
        error.gestor.error_exit = saleConError;
        error.gestor.output_message = sinMensajes;  // damaged data decodes as well as it can, quietly
        jpeg_create_decompress(&d);
    }
    ~Descompresor() { jpeg_destroy_decompress(&d); }
    Descompresor(const Descompresor&) = delete;
    Descompresor& operator=(const Descompresor&) = delete;
};

// Files larger than this are left to the toolkit's streaming reader.
constexpr qint64 maximoBytesArchivo = qint64(256) << 20;

bool leeCabecera(Descompresor& j, const QByteArray& datos)
{
    if (setjmp(j.error.salto))
        return false;
    jpeg_mem_src(&j.d, reinterpret_cast<const unsigned char*>(datos.constData()),
                 static_cast<unsigned long>(datos.size()));
    return jpeg_read_header(&j.d, TRUE) == JPEG_HEADER_OK;
}

bool calculaSalida(Descompresor& j)
{
    if (setjmp(j.error.salto))
        return false;
    jpeg_calc_output_dimensions(&j.d);
    return true;
}

bool decodifica(Descompresor& j, uchar* base, qsizetype paso)
{
    if (setjmp(j.error.salto))
        return false;
    jpeg_start_decompress(&j.d);
    JSAMPROW filas[16];
    while (j.d.output_scanline < j.d.output_height) {
        const JDIMENSION quedan = j.d.output_height - j.d.output_scanline;
        const int n = static_cast<int>(quedan < 16 ? quedan : 16);
        for (int k = 0; k < n; ++k)
            filas[k] = base + paso * static_cast<qsizetype>(j.d.output_scanline + k);
        if (jpeg_read_scanlines(&j.d, filas, static_cast<JDIMENSION>(n)) == 0)
            return false;
    }
    jpeg_finish_decompress(&j.d);
    return true;
}

} // namespace

std::optional<JPEGDecodificado> decodificaJPEG(const QString& ruta, int ladoMinimo)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() <= 0 || archivo.size() > maximoBytesArchivo)
        return std::nullopt;
    const QByteArray datos = archivo.readAll();
    if (datos.size() != archivo.size())
        return std::nullopt;

    Descompresor j;
    if (!leeCabecera(j, datos))
        return std::nullopt;
    // CMYK and YCCK need the toolkit's handling of inverted Adobe data.
    if (j.d.jpeg_color_space != JCS_GRAYSCALE && j.d.jpeg_color_space != JCS_YCbCr
        && j.d.jpeg_color_space != JCS_RGB)
        return std::nullopt;
    const QSize guardado(static_cast<int>(j.d.image_width), static_cast<int>(j.d.image_height));
    compruebaTamanoDibujo(guardado, ruta);

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    j.d.out_color_space = JCS_EXT_BGRX;  // Format_RGB32's byte order; X is written as 0xFF
#else
    j.d.out_color_space = JCS_EXT_XRGB;
#endif
    if (ladoMinimo > 0) {
        const int lado = std::max(guardado.width(), guardado.height());
        int denominador = 1;
        while (denominador < 8 && lado / (denominador * 2) >= ladoMinimo)
            denominador *= 2;
        j.d.scale_num = 1;
        j.d.scale_denom = static_cast<unsigned int>(denominador);
        // A small preview cannot show the finer filters' difference.
        j.d.dct_method = JDCT_IFAST;
        j.d.do_fancy_upsampling = FALSE;
    }
    if (!calculaSalida(j) || j.d.output_components != 4)
        return std::nullopt;

    QImage imagen(static_cast<int>(j.d.output_width), static_cast<int>(j.d.output_height), QImage::Format_RGB32);
    if (imagen.isNull())
        throw ErrorPlataforma(
            QStringLiteral("No hay memoria suficiente para cargar la imagen %1").arg(ruta).toStdString());
    uchar* pixeles = imagen.bits();
    const AnticipaPaginas anticipa(pixeles, static_cast<std::size_t>(imagen.sizeInBytes()));
    if (!decodifica(j, pixeles, imagen.bytesPerLine()))
        return std::nullopt;
    // The EXIF block, read by the toolkit from the bytes already in memory.
    QBuffer bytes;
    bytes.setData(datos);
    bytes.open(QIODevice::ReadOnly);
    QImageReader exif(&bytes, "jpeg");
    exif.setAutoTransform(true);
    return JPEGDecodificado{std::move(imagen), guardado, exif.transformation()};
}

} // namespace tes
