// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DecodificaJPEG.h"

#include "qt/AnticipaPaginas.h"
#include "qt/ArchivosDibujo.h"
#include "qt/UnidadesQt.h"
#include "app/plataforma/Carpetas.h"
#include "app/plataforma/RevisionJPEG.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace tes {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return. It jumps back to the step that called the library; only plain C
// frames lie in between, so nothing that needs a destructor is skipped.
// The progress monitor jumps back the same way to stop a decode.
struct ErrorJPEG
{
    enum class Parada { Error, Barridos, Abandono };

    jpeg_error_mgr gestor;
    jpeg_progress_mgr progreso;
    std::jmp_buf salto;
    Parada parada = Parada::Error;
    const std::atomic<bool>* abandono = nullptr;
    bool finPrematuro = false;
};

ErrorJPEG& errorDe(j_common_ptr c)
{
    return *reinterpret_cast<ErrorJPEG*>(c->err);
}

void saleConError(j_common_ptr c)
{
    errorDe(c).parada = ErrorJPEG::Parada::Error;
    std::longjmp(errorDe(c).salto, 1);
}

// Damaged data decode as well as they can, quietly; only the decoder's own
// word that the data ended early (it then fills the rest with grey) is kept.
void anotaAviso(j_common_ptr c, int nivel)
{
    if (nivel < 0 && c->err->msg_code == JWRN_JPEG_EOF)
        errorDe(c).finPrematuro = true;
}

// Called between scans and rows: a file that keeps starting new scans, or a
// decode nobody waits for any more, stops here.
void vigilaProgreso(j_common_ptr c)
{
    ErrorJPEG& e = errorDe(c);
    const auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > maximoBarridosJPEG) {
        e.parada = ErrorJPEG::Parada::Barridos;
        std::longjmp(e.salto, 1);
    }
    if (e.abandono && e.abandono->load(std::memory_order_relaxed)) {
        e.parada = ErrorJPEG::Parada::Abandono;
        std::longjmp(e.salto, 1);
    }
}

/// Owns one decompressor for the length of a decode.
struct Descompresor
{
    jpeg_decompress_struct d{};
    ErrorJPEG error{};

    explicit Descompresor(const std::atomic<bool>* abandono)
    {
        d.err = jpeg_std_error(&error.gestor);
        error.gestor.error_exit = saleConError;
        error.gestor.emit_message = anotaAviso;
        error.abandono = abandono;
        jpeg_create_decompress(&d);
        error.progreso.progress_monitor = vigilaProgreso;
        d.progress = &error.progreso;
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

/// Inks as stored by Adobe's CMYK JPEGs (inverted: 255 is no ink), as the
/// toolkit's reader turns them into colours, in place.
void tintasARGB(uchar* fila, JDIMENSION ancho)
{
    auto* pixel = reinterpret_cast<QRgb*>(fila);
    for (JDIMENSION x = 0; x < ancho; ++x) {
        const uchar* t = fila + 4 * static_cast<std::size_t>(x);
        const int k = t[3];
        pixel[x] = qRgb(k * t[0] / 255, k * t[1] / 255, k * t[2] / 255);
    }
}

bool decodifica(Descompresor& j, uchar* base, qsizetype paso, bool tintas)
{
    if (setjmp(j.error.salto))
        return false;
    jpeg_start_decompress(&j.d);
    JSAMPROW filas[16];
    while (j.d.output_scanline < j.d.output_height) {
        const JDIMENSION primera = j.d.output_scanline;
        const JDIMENSION quedan = j.d.output_height - primera;
        const int n = static_cast<int>(quedan < 16 ? quedan : 16);
        for (int k = 0; k < n; ++k)
            filas[k] = base + paso * static_cast<qsizetype>(primera + k);
        const JDIMENSION leidas = jpeg_read_scanlines(&j.d, filas, static_cast<JDIMENSION>(n));
        if (leidas == 0)
            return false;
        if (tintas)
            for (JDIMENSION k = 0; k < leidas; ++k)
                tintasARGB(filas[k], j.d.output_width);
    }
    // Reads on to the end marker, never past it: what a phone stores after
    // the picture is left unread. Data that stop before it are reported
    // by the decoder (finPrematuro).
    jpeg_finish_decompress(&j.d);
    return true;
}

[[noreturn]] void detiene(ErrorJPEG::Parada parada, const std::string& ruta)
{
    if (parada == ErrorJPEG::Parada::Abandono)
        throw DecodificacionAbandonada();
    throw ErrorPlataforma(textoNoSeCarga(ruta, causaDemasiadosBarridos()));
}

} // namespace

std::optional<JPEGDecodificado> decodificaJPEG(const QByteArray& datos, const std::string& ruta, int ladoMinimo,
                                               const std::atomic<bool>* abandono)
{
    Descompresor j(abandono);
    if (!leeCabecera(j, datos))
        return std::nullopt;
    const bool tintas = j.d.jpeg_color_space == JCS_CMYK || j.d.jpeg_color_space == JCS_YCCK;
    if (!tintas && j.d.jpeg_color_space != JCS_GRAYSCALE && j.d.jpeg_color_space != JCS_YCbCr
        && j.d.jpeg_color_space != JCS_RGB)
        return std::nullopt;
    const QSize guardado(static_cast<int>(j.d.image_width), static_cast<int>(j.d.image_height));
    compruebaTamanoDibujo(guardado, aQString(nombreLegible(ruta)));

    if (tintas) {
        j.d.out_color_space = JCS_CMYK;  // four bytes a pixel, turned into colours row by row
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        j.d.out_color_space = JCS_EXT_BGRX;  // Format_RGB32's byte order; X is written as 0xFF
#else
        j.d.out_color_space = JCS_EXT_XRGB;
#endif
    }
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
        throw ErrorPlataforma("No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta));
    uchar* pixeles = imagen.bits();
    const AnticipaPaginas anticipa(pixeles, static_cast<std::size_t>(imagen.sizeInBytes()));
    if (!decodifica(j, pixeles, imagen.bytesPerLine(), tintas)) {
        if (j.error.parada != ErrorJPEG::Parada::Error)
            detiene(j.error.parada, ruta);
        return std::nullopt;
    }
    // The EXIF block, read by the toolkit from the bytes already in memory.
    QBuffer bytes;
    bytes.setData(datos);
    bytes.open(QIODevice::ReadOnly);
    QImageReader exif(&bytes, "jpeg");
    exif.setAutoTransform(true);
    return JPEGDecodificado{std::move(imagen), guardado, exif.transformation(), j.error.finPrematuro};
}

std::optional<JPEGDecodificado> decodificaJPEG(const QString& ruta, int ladoMinimo)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() <= 0 || archivo.size() > maximoBytesArchivo)
        return std::nullopt;
    const QByteArray datos = archivo.readAll();
    if (datos.size() != archivo.size())
        return std::nullopt;
    return decodificaJPEG(datos, aTexto(ruta), ladoMinimo);
}

} // namespace tes
