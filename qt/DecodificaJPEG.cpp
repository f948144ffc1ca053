// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DecodificaJPEG.h"

#include "qt/AnticipaPaginas.h"
#include "qt/ArchivosDibujo.h"
#include "qt/DecodificaFranjas.h"
#include "qt/UnidadesQt.h"
#include "platform/Carpetas.h"
#include "platform/Disco.h"
#include "platform/RevisionJPEG.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <mutex>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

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
    /// Why a decode stopped: an error in the data, too many scans, nobody
    /// waits for it any more, or a strip beside it went wrong.
    enum class Parada { Error, Barridos, Abandono, Detenida };

    jpeg_error_mgr gestor;
    jpeg_progress_mgr progreso;
    std::jmp_buf salto;
    Parada parada = Parada::Error;
    const std::atomic<bool>* abandono = nullptr;
    const std::atomic<bool>* basta = nullptr;
    bool finPrematuro = false;
    int avisos = 0;
    /// A whole picture's decode, which lets previews in strips go first.
    bool cedeAVistas = false;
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
// A strip is only kept when its decoder had nothing to say.
void anotaAviso(j_common_ptr c, int nivel)
{
    if (nivel >= 0)
        return;
    ++errorDe(c).avisos;
    if (c->err->msg_code == JWRN_JPEG_EOF)
        errorDe(c).finPrematuro = true;
}

// A click decodes the preview and the whole picture side by side. A preview
// in strips takes every processor, and a whole picture decoding meanwhile
// waits at its next rows until no such preview is left: the preview shows
// sooner, and the whole picture then has every processor, so that it is
// ready no later than if both had shared them.
std::mutex cerrojoVistas;
std::condition_variable finVistas;
int vistasEnFranjas = 0;

class VistaEnFranjas
{
public:
    VistaEnFranjas()
    {
        const std::lock_guard<std::mutex> l(cerrojoVistas);
        ++vistasEnFranjas;
    }
    ~VistaEnFranjas()
    {
        {
            const std::lock_guard<std::mutex> l(cerrojoVistas);
            --vistasEnFranjas;
        }
        finVistas.notify_all();
    }
    VistaEnFranjas(const VistaEnFranjas&) = delete;
    VistaEnFranjas& operator=(const VistaEnFranjas&) = delete;
};

bool sigue(const std::atomic<bool>* bandera)
{
    return !bandera || !bandera->load(std::memory_order_relaxed);
}

/// Waits while a preview decodes in strips; looks at `abandono` and
/// `basta` every few milliseconds, as nobody tells the waiting of them.
void esperaVistas(const ErrorJPEG& e)
{
    std::unique_lock<std::mutex> l(cerrojoVistas);
    while (vistasEnFranjas > 0 && sigue(e.abandono) && sigue(e.basta))
        finVistas.wait_for(l, std::chrono::milliseconds(5));
}

// Called between scans and rows: a file that keeps starting new scans, or a
// decode nobody waits for any more, stops here.
void vigilaProgreso(j_common_ptr c)
{
    ErrorJPEG& e = errorDe(c);
    if (e.cedeAVistas)
        esperaVistas(e);
    const auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > maximoBarridosJPEG) {
        e.parada = ErrorJPEG::Parada::Barridos;
        std::longjmp(e.salto, 1);
    }
    if (e.abandono && e.abandono->load(std::memory_order_relaxed)) {
        e.parada = ErrorJPEG::Parada::Abandono;
        std::longjmp(e.salto, 1);
    }
    if (e.basta && e.basta->load(std::memory_order_relaxed)) {
        e.parada = ErrorJPEG::Parada::Detenida;
        std::longjmp(e.salto, 1);
    }
}

/// Owns one decompressor for the length of a decode.
struct Descompresor
{
    jpeg_decompress_struct d{};
    ErrorJPEG error{};

    explicit Descompresor(const std::atomic<bool>* abandono, const std::atomic<bool>* basta = nullptr)
    {
        d.err = jpeg_std_error(&error.gestor);
        error.gestor.error_exit = saleConError;
        error.gestor.emit_message = anotaAviso;
        error.abandono = abandono;
        error.basta = basta;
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

/// What a decode asks of the decoder beyond the file: the pixels' format
/// and, for a preview, the scale and the quicker filters.
struct Ajustes
{
    bool tintas = false;
    bool vista = false;
    int denominador = 1;
    /// Eighths to decode at for play (8: whole).
    int octavos = 8;
};

void aplica(jpeg_decompress_struct& d, const Ajustes& a)
{
    if (a.tintas) {
        d.out_color_space = JCS_CMYK;  // four bytes a pixel, turned into colours row by row
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        d.out_color_space = JCS_EXT_BGRX;  // Format_RGB32's byte order; X is written as 0xFF
#else
        d.out_color_space = JCS_EXT_XRGB;
#endif
    }
    if (a.octavos < 8) {
        // The picture in play: the decoder's own scaling, the usual filters.
        d.scale_num = static_cast<unsigned int>(a.octavos);
        d.scale_denom = 8;
    }
    if (a.vista) {
        d.scale_num = 1;
        d.scale_denom = static_cast<unsigned int>(a.denominador);
        // A small preview cannot show the finer filters' difference.
        d.dct_method = JDCT_IFAST;
        d.do_fancy_upsampling = FALSE;
    }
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

// ---- Strips ----------------------------------------------------------------

// A picture smaller than this decodes in one pass: the strips' threads and
// headers would cost more than they save.
constexpr qint64 pixelesParaFranjas = qint64(1) << 20;
constexpr int maximoFranjas = 8;

int franjasPorOmision(QSize guardado)
{
    if (qint64(guardado.width()) * guardado.height() < pixelesParaFranjas)
        return 1;
    return std::clamp(QThread::idealThreadCount(), 1, maximoFranjas);
}

/// The one picture the strips fill, and how their rows fall in it.
struct DestinoFranjas
{
    uchar* base = nullptr;
    qsizetype paso = 0;
    JDIMENSION ancho = 0;
    JDIMENSION alto = 0;
    JDIMENSION filasPorMCU = 0;  // output rows of one MCU row
    Ajustes ajustes;
};

enum class FinFranja { Bien, Fallo, Abandono, Detenida };

FinFranja finSegun(const Descompresor& j)
{
    switch (j.error.parada) {
    case ErrorJPEG::Parada::Abandono: return FinFranja::Abandono;
    case ErrorJPEG::Parada::Detenida: return FinFranja::Detenida;
    default: return FinFranja::Fallo;
    }
}

/// Decodes a strip's stream up to the last row it keeps: the rows above
/// the strip go to `descarte` (16 rows), the kept ones straight into the
/// picture. The rows below are never asked for: only their first rows,
/// decoded for the smoothing of the strip's last rows, are read.
bool leeFranja(Descompresor& j, const FranjaJPEG& f, const DestinoFranjas& p, JDIMENSION saltar, JDIMENSION final,
               uchar* descarte)
{
    if (setjmp(j.error.salto))
        return false;
    jpeg_start_decompress(&j.d);
    const JDIMENSION inicio = static_cast<JDIMENSION>(f.desde) * p.filasPorMCU;
    const qsizetype fila = static_cast<qsizetype>(p.ancho) * 4;
    JSAMPROW filas[16];
    while (j.d.output_scanline < final) {
        const JDIMENSION primera = j.d.output_scanline;
        const int n = static_cast<int>(std::min<JDIMENSION>(final - primera, 16));
        for (int k = 0; k < n; ++k) {
            const JDIMENSION y = primera + static_cast<JDIMENSION>(k);
            filas[k] = y < saltar ? descarte + fila * (y % 16)
                                  : p.base + p.paso * static_cast<qsizetype>(inicio + (y - saltar));
        }
        const JDIMENSION leidas = jpeg_read_scanlines(&j.d, filas, static_cast<JDIMENSION>(n));
        if (leidas == 0)
            return false;
        if (p.ajustes.tintas)
            for (JDIMENSION k = 0; k < leidas; ++k)
                if (primera + k >= saltar)
                    tintasARGB(filas[k], p.ancho);
    }
    return true;
}

FinFranja decodificaFranja(const FranjaJPEG& f, bool ultima, const DestinoFranjas& p,
                           const std::atomic<bool>* abandono, const std::atomic<bool>* basta)
{
    Descompresor j(abandono, basta);
    j.error.cedeAVistas = !p.ajustes.vista;
    if (!leeCabecera(j, f.flujo))
        return finSegun(j);
    aplica(j.d, p.ajustes);
    if (!calculaSalida(j))
        return finSegun(j);
    const JDIMENSION saltar = static_cast<JDIMENSION>(f.desde - f.primera) * p.filasPorMCU;
    const JDIMENSION inicio = static_cast<JDIMENSION>(f.desde) * p.filasPorMCU;
    const JDIMENSION fin = ultima ? p.alto : static_cast<JDIMENSION>(f.hasta) * p.filasPorMCU;
    if (j.d.output_width != p.ancho || j.d.output_components != 4 || fin <= inicio
        || j.d.output_height < saltar + (fin - inicio))
        return FinFranja::Fallo;
    std::vector<uchar> descarte(saltar > 0 ? static_cast<std::size_t>(p.ancho) * 4 * 16 : 0);
    if (!leeFranja(j, f, p, saltar, saltar + (fin - inicio), descarte.data()))
        return finSegun(j);
    // A warning means damaged data: the strip is not trusted to give what
    // one pass would.
    return j.error.avisos == 0 ? FinFranja::Bien : FinFranja::Fallo;
}

/// The header as the decoder read it, when it is one the strips can follow:
/// sequential Huffman coding, one scan with every component in it.
std::optional<CabeceraFranjas> cabeceraParaFranjas(const jpeg_decompress_struct& d)
{
    if (d.progressive_mode || d.arith_code || d.restart_interval == 0 || d.data_precision != 8
        || d.comps_in_scan != d.num_components)
        return std::nullopt;
    if (d.num_components == 1 && (d.comp_info[0].h_samp_factor != 1 || d.comp_info[0].v_samp_factor != 1))
        return std::nullopt;
    CabeceraFranjas c;
    c.ancho = static_cast<int>(d.image_width);
    c.alto = static_cast<int>(d.image_height);
    const int anchoMCU = 8 * d.max_h_samp_factor;
    c.altoMCU = 8 * d.max_v_samp_factor;
    c.mcusPorFila = (c.ancho + anchoMCU - 1) / anchoMCU;
    c.intervalo = d.restart_interval;
    return c;
}

/// Decodes the picture in strips side by side, into `imagen`. Returns how
/// many, or 1 when it was not cut or a strip went wrong (the caller then
/// decodes it in one pass). Throws DecodificacionAbandonada when a strip
/// saw that nobody waits for the result.
int decodificaEnFranjas(const jpeg_decompress_struct& d, const QByteArray& datos, const Ajustes& ajustes,
                        QImage& imagen, int pedidas, const std::atomic<bool>* abandono)
{
    const std::optional<CabeceraFranjas> cabecera = cabeceraParaFranjas(d);
    if (!cabecera)
        return 1;
    // Each MCU row must give a whole number of output rows, as the decoder
    // scales it.
    const JDIMENSION escalado = static_cast<JDIMENSION>(cabecera->altoMCU) * d.scale_num;
    if (d.scale_denom == 0 || escalado % d.scale_denom != 0
        || d.output_height != (d.image_height * d.scale_num + d.scale_denom - 1) / d.scale_denom)
        return 1;
    const std::vector<FranjaJPEG> franjas = cortaEnFranjas(datos, *cabecera, pedidas);
    const std::size_t n = franjas.size();
    if (n < 2)
        return 1;

    std::optional<VistaEnFranjas> vista;
    if (ajustes.vista)
        vista.emplace();
    DestinoFranjas p;
    p.base = imagen.bits();
    p.paso = imagen.bytesPerLine();
    p.ancho = d.output_width;
    p.alto = d.output_height;
    p.filasPorMCU = escalado / d.scale_denom;
    p.ajustes = ajustes;
    std::atomic<bool> basta{false};
    std::vector<FinFranja> fines(n, FinFranja::Fallo);
    const auto trabajo = [&](std::size_t s) {
        try {
            fines[s] = decodificaFranja(franjas[s], s + 1 == n, p, abandono, &basta);
        } catch (...) {
            fines[s] = FinFranja::Fallo;
        }
        if (fines[s] != FinFranja::Bien)
            basta = true;  // the others stop soon: the picture goes to one pass
    };
    // The caller is a worker and takes the first strip itself; on the
    // user-interface thread every strip gets a thread of its own.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool enInterfaz = app && QThread::currentThread() == app->thread();
    std::vector<std::thread> hilos;
    hilos.reserve(n);
    try {
        for (std::size_t s = enInterfaz ? 0 : 1; s < n; ++s)
            hilos.emplace_back(trabajo, s);
    } catch (const std::system_error&) {
        basta = true;  // no thread to spare: one pass
    }
    if (!enInterfaz && !basta)
        trabajo(0);
    for (std::thread& h : hilos)
        h.join();
    if (std::find(fines.begin(), fines.end(), FinFranja::Abandono) != fines.end())
        throw DecodificacionAbandonada();
    if (std::all_of(fines.begin(), fines.end(), [](FinFranja f) { return f == FinFranja::Bien; }))
        return static_cast<int>(n);
    return 1;
}

/// The turn and mirroring the photo's EXIF block asks for, read by the
/// toolkit from the bytes already in memory.
QImageIOHandler::Transformations orientacionEXIF(const QByteArray& datos)
{
    QBuffer bytes;
    bytes.setData(datos);
    bytes.open(QIODevice::ReadOnly);
    QImageReader exif(&bytes, "jpeg");
    exif.setAutoTransform(true);
    return exif.transformation();
}

/// Inks (CMYK or YCCK), turned into colours row by row.
bool conTintas(const jpeg_decompress_struct& d)
{
    return d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
}

/// Greyscale or colour the decoder gives as 32-bit pixels.
bool colorAdmitido(const jpeg_decompress_struct& d)
{
    return d.jpeg_color_space == JCS_GRAYSCALE || d.jpeg_color_space == JCS_YCbCr || d.jpeg_color_space == JCS_RGB;
}

[[noreturn]] void detiene(ErrorJPEG::Parada parada, const std::string& ruta)
{
    if (parada == ErrorJPEG::Parada::Abandono)
        throw DecodificacionAbandonada();
    throw ErrorPlataforma(textoNoSeCarga(ruta, causaDemasiadosBarridos()));
}

} // namespace

std::optional<JPEGDecodificado> decodificaJPEG(const QByteArray& datos, const std::string& ruta, int ladoMinimo,
                                               const std::atomic<bool>* abandono, int franjas,
                                               TamanoPixeles pantallaEnJuego)
{
    Descompresor j(abandono);
    if (!leeCabecera(j, datos))
        return std::nullopt;
    const bool tintas = conTintas(j.d);
    if (!tintas && !colorAdmitido(j.d))
        return std::nullopt;
    const QSize guardado(static_cast<int>(j.d.image_width), static_cast<int>(j.d.image_height));
    compruebaTamanoDibujo(guardado, aQString(nombreLegible(ruta)));

    Ajustes ajustes;
    ajustes.tintas = tintas;
    if (ladoMinimo > 0) {
        const int lado = std::max(guardado.width(), guardado.height());
        ajustes.vista = true;
        while (ajustes.denominador < 8 && lado / (ajustes.denominador * 2) >= ladoMinimo)
            ajustes.denominador *= 2;
    }
    // The picture in play fits the screens upright.
    const QImageIOHandler::Transformations orientacion = orientacionEXIF(datos);
    if (ladoMinimo <= 0 && pantallaEnJuego.ancho > 0 && pantallaEnJuego.alto > 0) {
        const QSize erguido =
            orientacion & QImageIOHandler::TransformationRotate90 ? guardado.transposed() : guardado;
        const TamanoPixeles dibujo{erguido.width(), erguido.height()};
        const int octavos = octavosEnJuego(dibujo, tamanoEnJuego(dibujo, pantallaEnJuego));
        ajustes.octavos = octavos > 0 ? octavos : 4;
    }
    aplica(j.d, ajustes);
    j.error.cedeAVistas = !ajustes.vista;
    if (!calculaSalida(j) || j.d.output_components != 4)
        return std::nullopt;

    QImage imagen(static_cast<int>(j.d.output_width), static_cast<int>(j.d.output_height), QImage::Format_RGB32);
    if (imagen.isNull())
        throw ErrorPlataforma("No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta));
    uchar* pixeles = imagen.bits();
    paginasGrandes(pixeles, static_cast<std::size_t>(imagen.sizeInBytes()));
    const AnticipaPaginas anticipa(pixeles, static_cast<std::size_t>(imagen.sizeInBytes()));
    const int pedidas = franjas > 0 ? franjas : franjasPorOmision(guardado);
    const int usadas = pedidas > 1 ? decodificaEnFranjas(j.d, datos, ajustes, imagen, pedidas, abandono) : 1;
    if (usadas == 1 && !decodifica(j, pixeles, imagen.bytesPerLine(), tintas)) {
        if (j.error.parada != ErrorJPEG::Parada::Error)
            detiene(j.error.parada, ruta);
        return std::nullopt;
    }
    return JPEGDecodificado{std::move(imagen), guardado, orientacion, j.error.finPrematuro, usadas};
}

namespace {

/// Rows handed over at a time by decodificaJPEGEnFranjas: about 1.5 MB for
/// a 6000-pixel-wide photo.
constexpr int filasPorEntrega = 64;

bool decodificaEntregando(Descompresor& j, uchar* base, qsizetype paso, bool tintas,
                          const std::function<bool(const uchar*, int, int, qsizetype)>& alFranja)
{
    if (setjmp(j.error.salto))
        return false;
    jpeg_start_decompress(&j.d);
    JSAMPROW filas[16];
    while (j.d.output_scanline < j.d.output_height) {
        const auto primera = static_cast<int>(j.d.output_scanline);
        const int n = std::min(filasPorEntrega, static_cast<int>(j.d.output_height) - primera);
        int hechas = 0;
        while (hechas < n) {
            const int pedir = std::min(16, n - hechas);
            for (int k = 0; k < pedir; ++k)
                filas[k] = base + paso * (hechas + k);
            const JDIMENSION leidas = jpeg_read_scanlines(&j.d, filas, static_cast<JDIMENSION>(pedir));
            if (leidas == 0)
                return false;
            if (tintas)
                for (JDIMENSION k = 0; k < leidas; ++k)
                    tintasARGB(filas[k], j.d.output_width);
            hechas += static_cast<int>(leidas);
        }
        if (!alFranja(base, primera, n, paso))
            return false;
    }
    jpeg_finish_decompress(&j.d);
    return true;
}

} // namespace

bool decodificaJPEGEnFranjas(const QByteArray& datos, const std::string& ruta, QSize esperado,
                             const std::function<bool(const uchar* filas, int primera, int n, qsizetype paso)>& alFranja)
{
    Descompresor j(nullptr);
    if (!leeCabecera(j, datos))
        return false;
    const bool tintas = conTintas(j.d);
    if (!tintas && !colorAdmitido(j.d))
        return false;
    const QSize guardado(static_cast<int>(j.d.image_width), static_cast<int>(j.d.image_height));
    compruebaTamanoDibujo(guardado, aQString(nombreLegible(ruta)));
    if (guardado != esperado)
        return false;
    if (orientacionEXIF(datos) != QImageIOHandler::TransformationNone)
        return false;
    Ajustes ajustes;
    ajustes.tintas = tintas;
    aplica(j.d, ajustes);
    if (!calculaSalida(j) || j.d.output_components != 4)
        return false;
    const qsizetype paso = static_cast<qsizetype>(j.d.output_width) * 4;
    std::vector<uchar> franja(static_cast<std::size_t>(paso) * filasPorEntrega);
    if (!decodificaEntregando(j, franja.data(), paso, tintas, alFranja)) {
        if (j.error.parada != ErrorJPEG::Parada::Error)
            detiene(j.error.parada, ruta);
        return false;
    }
    return !j.error.finPrematuro;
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
