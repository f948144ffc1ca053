// SPDX-License-Identifier: GPL-3.0-or-later
#include "FotosPrueba.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace tes::prueba {

QImage fotoSintetica(int ancho, int alto, std::uint32_t semilla)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    // xorshift32 never leaves zero, so a seed of 0 is replaced by 1. A given seed and size always
    // produce the same picture.
    std::uint32_t x32 = semilla ? semilla : 1;
    auto azar = [&x32] {
        x32 ^= x32 << 13;
        x32 ^= x32 >> 17;
        x32 ^= x32 << 5;
        return x32;
    };
    struct Disco { double cx, cy, r; int R, G, B; };
    std::vector<Disco> discos;
    // There are twelve discs, each with a radius of the larger side / 20 plus up to ancho / 8 - 1.
    // For 200 by 100 that is 10 plus 0 to 24 pixels, with a random colour.
    for (int i = 0; i < 12; ++i)
        discos.push_back({static_cast<double>(azar() % ancho), static_cast<double>(azar() % alto),
                          static_cast<double>(std::max(ancho, alto) / 20 + azar() % std::max(1, ancho / 8)),
                          static_cast<int>(azar() % 256), static_cast<int>(azar() % 256),
                          static_cast<int>(azar() % 256)});
    for (int y = 0; y < alto; ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double fy = static_cast<double>(y) / alto;
        for (int x = 0; x < ancho; ++x) {
            const double fx = static_cast<double>(x) / ancho;
            int r = static_cast<int>(120 + 90 * std::sin(6.0 * fx + 2.0 * fy));
            int g = static_cast<int>(110 + 80 * std::sin(4.0 * fy - 3.0 * fx + 1.0));
            int b = static_cast<int>(130 + 70 * std::cos(5.0 * (fx + fy)));
            for (const Disco& d : discos) {
                const double dx = x - d.cx;
                const double dy = y - d.cy;
                // Each disc covering the pixel averages its colour into the gradient in turn, so
                // overlapping discs blend with the later ones weighing more.
                if (dx * dx + dy * dy < d.r * d.r) {
                    r = (r + d.R) / 2;
                    g = (g + d.G) / 2;
                    b = (b + d.B) / 2;
                }
            }
            // The same noise, from -12 to 12, is added to all three channels of the pixel before
            // clamping to 0..255.
            const int ruido = static_cast<int>(azar() % 25) - 12;
            fila[x] = qRgb(std::clamp(r + ruido, 0, 255), std::clamp(g + ruido, 0, 255), std::clamp(b + ruido, 0, 255));
        }
    }
    return img;
}

namespace {

/// libjpeg compressing into a new file: the file opened, the compressor
/// created, pointed at it and told the picture's size and colours, with
/// libjpeg's defaults set. termina() finishes the file; a writer that is
/// not finished still lets its file and compressor go.
struct EscritorJPEG
{
    FILE* f = nullptr;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};

    EscritorJPEG(const QString& ruta, int ancho, int alto, int componentes, J_COLOR_SPACE espacio)
        : f(std::fopen(QFile::encodeName(ruta).constData(), "wb"))
    {
        // The compressor is created even when fopen failed, so the destructor can always call
        // jpeg_destroy_compress. The standard error manager's error_exit ends the process on a
        // libjpeg error rather than returning.
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        if (!f)
            return;
        jpeg_stdio_dest(&c, f);
        c.image_width = static_cast<JDIMENSION>(ancho);
        c.image_height = static_cast<JDIMENSION>(alto);
        c.input_components = componentes;
        c.in_color_space = espacio;
        // jpeg_set_defaults needs in_color_space already set. Callers change settings after it,
        // since it would overwrite them.
        jpeg_set_defaults(&c);
    }
    ~EscritorJPEG()
    {
        jpeg_destroy_compress(&c);
        if (f)
            std::fclose(f);
    }
    EscritorJPEG(const EscritorJPEG&) = delete;
    EscritorJPEG& operator=(const EscritorJPEG&) = delete;

    bool abierto() const { return f != nullptr; }
    /// Ends the compression and closes the file; false when it could not
    /// be written whole.
    bool termina()
    {
        // jpeg_finish_compress flushes libjpeg's buffer into the FILE before fclose. The pointer
        // is cleared so the destructor does not close it a second time.
        jpeg_finish_compress(&c);
        const bool bien = std::fclose(f) == 0;
        f = nullptr;
        return bien;
    }
};

} // namespace

bool guardaJPEG(const QImage& imagen, const QString& ruta, int calidad)
{
    QImageWriter w(ruta, "jpeg");
    w.setQuality(calidad);
    return w.write(imagen);
}

bool guardaJPEGConOpciones(const QImage& imagen, const QString& ruta, const OpcionesJPEG& o)
{
    const int ancho = imagen.width();
    const int alto = imagen.height();
    // Both conversions are made whatever the sampling; only the one matching the chosen colour
    // space is read below.
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB888);
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    const bool unaComponente = o.muestreo == MuestreoJPEG::Gris;
    const bool tintas = o.muestreo == MuestreoJPEG::CMYK || o.muestreo == MuestreoJPEG::YCCK;

    EscritorJPEG e(ruta, ancho, alto, unaComponente ? 1 : tintas ? 4 : 3,
                   unaComponente ? JCS_GRAYSCALE : tintas ? JCS_CMYK : JCS_RGB);
    if (!e.abierto())
        return false;
    jpeg_compress_struct& c = e.c;
    // This uses libjpeg's default tables, scaled, with the final TRUE limiting values to baseline
    // range.
    jpeg_set_quality(&c, o.calidad, TRUE);
    switch (o.muestreo) {
    // The cases set component 0's (luma's) sampling against the chroma's 1 by 1. The defaults are
    // 2 by 2; 4:2:2 becomes 2 by 1, 4:4:0 becomes 1 by 2, and 4:4:4 becomes 1 by 1.
    case MuestreoJPEG::Y420: break;  // libjpeg's default
    case MuestreoJPEG::Y422:
        c.comp_info[0].v_samp_factor = 1;
        break;
    case MuestreoJPEG::Y440:
        c.comp_info[0].h_samp_factor = 1;
        break;
    case MuestreoJPEG::Y444:
        c.comp_info[0].h_samp_factor = 1;
        c.comp_info[0].v_samp_factor = 1;
        break;
    case MuestreoJPEG::Gris: break;
    case MuestreoJPEG::CMYK:
    case MuestreoJPEG::YCCK:
        // JFIF is turned off and the Adobe marker on, which tells readers the colour transform of
        // a four-component file.
        jpeg_set_colorspace(&c, o.muestreo == MuestreoJPEG::CMYK ? JCS_CMYK : JCS_YCCK);
        c.write_JFIF_header = FALSE;
        c.write_Adobe_marker = TRUE;
        break;
    }
    // In libjpeg a nonzero restart_in_rows takes precedence, and the interval is computed from it
    // when compression starts.
    c.restart_in_rows = o.filasPorReinicio;
    c.restart_interval = static_cast<unsigned int>(o.mcusPorReinicio);
    c.arith_code = o.aritmetica ? TRUE : FALSE;
    if (o.progresiva)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> tinta(static_cast<std::size_t>(ancho) * 4);
    while (c.next_scanline < c.image_height) {
        const int y = static_cast<int>(c.next_scanline);
        JSAMPROW fila = nullptr;
        if (unaComponente) {
            fila = const_cast<JSAMPLE*>(gris.constScanLine(y));
        } else if (tintas) {
            // Stored inverted, as Adobe's files do: the colour itself, and
            // a black that grows in the dark parts.
            const uchar* p = rgb.constScanLine(y);
            for (int x = 0; x < ancho; ++x) {
                const int r = p[3 * x];
                const int g = p[3 * x + 1];
                const int b = p[3 * x + 2];
                tinta[4 * x] = static_cast<JSAMPLE>(r);
                tinta[4 * x + 1] = static_cast<JSAMPLE>(g);
                tinta[4 * x + 2] = static_cast<JSAMPLE>(b);
                // The inverted storage means 255 is no ink. For a pixel of (200, 100, 50) the
                // stored inks are 200, 100, 50, with K = 255 - 25 = 230, which is little black; a
                // black pixel gets K = 255 - 0 = 255 in this formula.
                tinta[4 * x + 3] = static_cast<JSAMPLE>(255 - std::min({r, g, b}) / 2);
            }
            fila = tinta.data();
        } else {
            fila = const_cast<JSAMPLE*>(rgb.constScanLine(y));
        }
        jpeg_write_scanlines(&c, &fila, 1);
    }
    return e.termina();
}

bool guardaJPEGCMYK(int ancho, int alto, const QString& ruta)
{
    // The toolkit cannot write CMYK: libjpeg writes it.
    EscritorJPEG e(ruta, ancho, alto, 4, JCS_CMYK);
    if (!e.abierto())
        return false;
    jpeg_compress_struct& c = e.c;
    jpeg_set_colorspace(&c, JCS_CMYK);
    jpeg_set_quality(&c, 90, TRUE);
    c.write_JFIF_header = FALSE;
    c.write_Adobe_marker = TRUE;
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> fila(static_cast<std::size_t>(ancho) * 4);
    for (int x = 0; x < ancho; ++x) {
        // Adobe CMYK JPEGs store the inks inverted: 255 means no ink.
        const bool cian = x < ancho / 2;
        fila[x * 4 + 0] = cian ? 0 : 255;    // cyan
        fila[x * 4 + 1] = 255;               // magenta
        fila[x * 4 + 2] = cian ? 255 : 0;    // yellow
        fila[x * 4 + 3] = 255;               // black
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = fila.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    return e.termina();
}

int guardaJPEGMuchosBarridos(int ancho, int alto, const QString& ruta)
{
    // Successive approximation from bit 10 down to bit 0: eleven scans for
    // the DC of all three components, eleven for each AC coefficient of
    // each component.
    constexpr int bitAlto = 10;
    std::vector<jpeg_scan_info> guion;
    auto barrido = [&guion](int componentes, int c, int ss, int ah, int al) {
        jpeg_scan_info s{};
        s.comps_in_scan = componentes;
        for (int k = 0; k < componentes; ++k)
            s.component_index[k] = componentes == 1 ? c : k;
        s.Ss = ss;
        s.Se = ss;
        s.Ah = ah;
        s.Al = al;
        guion.push_back(s);
    };
    // The first DC scan sends all but the low 10 bits, and the loop adds one refinement bit per
    // scan from bit 10 down to 0, making 11 DC scans. Each of 3 components times 63 AC
    // coefficients takes 11 more, for 2090 scans in all.
    barrido(3, 0, 0, 0, bitAlto);
    for (int ah = bitAlto; ah > 0; --ah)
        barrido(3, 0, 0, ah, ah - 1);
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k) {
            barrido(1, c, k, 0, bitAlto);
            for (int ah = bitAlto; ah > 0; --ah)
                barrido(1, c, k, ah, ah - 1);
        }

    const QImage foto = fotoSintetica(ancho, alto, 11).convertToFormat(QImage::Format_RGB888);
    EscritorJPEG e(ruta, ancho, alto, 3, JCS_RGB);
    if (!e.abierto())
        return 0;
    jpeg_compress_struct& c = e.c;
    jpeg_set_quality(&c, 90, TRUE);
    // libjpeg reads the script from guion during compression, so guion must outlive
    // jpeg_write_scanlines and termina, which it does inside this function.
    c.scan_info = guion.data();
    c.num_scans = static_cast<int>(guion.size());
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        auto* fila = const_cast<JSAMPLE*>(foto.constScanLine(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &fila, 1);
    }
    // The scan count is returned only when the file was written whole, with 0 for any failure.
    return e.termina() ? static_cast<int>(guion.size()) : 0;
}

bool anadeColaDeVideo(const QString& ruta, int largo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::Append))
        return false;
    // The appended bytes begin with a 24-byte box typed ftyp, followed by a patterned filler up to
    // largo. A largo under 24 still appends those 24 bytes.
    QByteArray cola("\0\0\0\x18" "ftypmp42" "\0\0\0\0" "isommp42", 24);
    for (int i = 0; cola.size() < largo; ++i)
        cola.append(static_cast<char>((i * 131 + i / 256) & 0xFF));
    return f.write(cola) == cola.size();
}

QImage cuadrantes()
{
    // Each 48 by 32 quadrant has its own colour. Each of the eight EXIF orientations puts the four
    // colours in a different arrangement of corners.
    QImage imagen(96, 64, QImage::Format_RGB32);
    QPainter p(&imagen);
    p.fillRect(0, 0, 48, 32, Qt::red);
    p.fillRect(48, 0, 48, 32, Qt::green);
    p.fillRect(0, 32, 48, 32, Qt::blue);
    p.fillRect(48, 32, 48, 32, Qt::yellow);
    return imagen;
}

bool anadeOrientacion(const QString& ruta, int orientacion)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray datos = f.readAll();
    f.close();
    // APP1 "Exif": a big-endian TIFF header and one IFD entry.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2);                                 // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);         // Orientation, SHORT, 1
    tiff += static_cast<char>(0);
    tiff += static_cast<char>(orientacion);
    tiff += QByteArray("\x00\x00", 2);
    tiff += QByteArray("\x00\x00\x00\x00", 4);                         // no next IFD
    QByteArray app1 = QByteArray("Exif\x00\x00", 6) + tiff;
    // The JPEG segment length counts its own two bytes: 6 bytes of "Exif" plus padding, 26 of
    // TIFF, plus 2, gives 34.
    const int largo = app1.size() + 2;
    QByteArray segmento("\xFF\xE1", 2);
    segmento += static_cast<char>(largo >> 8);
    segmento += static_cast<char>(largo & 0xFF);
    segmento += app1;
    // The segment goes right after the 2-byte start-of-image marker, ahead of any segment the file
    // already had.
    datos.insert(2, segmento);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(datos) == datos.size();
}

namespace {

void anadeDos(QByteArray& b, unsigned v)
{
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}

void anadeCuatro(QByteArray& b, std::uint32_t v)
{
    anadeDos(b, v & 0xFFFF);
    anadeDos(b, v >> 16);
}

/// One IFD entry, little-endian, of one SHORT or LONG value.
void anadeEntrada(QByteArray& b, unsigned etiqueta, unsigned tipo, std::uint32_t valor)
{
    anadeDos(b, etiqueta);
    anadeDos(b, tipo);
    anadeCuatro(b, 1);
    // A SHORT sits left-aligned in the 4-byte value field with a zero pad; a LONG fills the field.
    if (tipo == 3) {
        anadeDos(b, valor);
        anadeDos(b, 0);
    } else {
        anadeCuatro(b, valor);
    }
}

} // namespace

bool anadeMiniaturaExif(const QString& ruta, const QByteArray& miniatura, int orientacion)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray datos = f.readAll();
    f.close();
    // The TIFF header, the first IFD (the orientation, if any), the second
    // IFD (a JPEG thumbnail: where it starts and how long it is), then the
    // thumbnail's bytes.
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    // Offsets count from the TIFF header. With an orientation, the second IFD is at 8 + 2 + 12 + 4
    // = 26 and the thumbnail at 26 + 2 + 36 + 4 = 68. With none, the first IFD has no entries, so
    // these are 14 and 56.
    const int enPrimera = orientacion > 0 ? 1 : 0;
    const std::uint32_t segunda = 8 + 2 + 12 * enPrimera + 4;
    const std::uint32_t inicio = segunda + 2 + 12 * 3 + 4;
    anadeDos(tiff, static_cast<unsigned>(enPrimera));
    if (orientacion > 0)
        anadeEntrada(tiff, 0x0112, 3, static_cast<std::uint32_t>(orientacion));
    anadeCuatro(tiff, segunda);
    anadeDos(tiff, 3);
    anadeEntrada(tiff, 0x0103, 3, 6);  // Compression: JPEG
    anadeEntrada(tiff, 0x0201, 4, inicio);
    anadeEntrada(tiff, 0x0202, 4, static_cast<std::uint32_t>(miniatura.size()));
    anadeCuatro(tiff, 0);  // no third IFD
    tiff += miniatura;
    const QByteArray app1 = QByteArray("Exif\x00\x00", 6) + tiff;
    const qsizetype largo = app1.size() + 2;
    // The segment length field is 16 bits, so a thumbnail that would overflow it fails before the
    // file is opened for writing.
    if (largo > 0xFFFF)
        return false;
    QByteArray segmento("\xFF\xE1", 2);
    segmento += static_cast<char>(largo >> 8);
    segmento += static_cast<char>(largo & 0xFF);
    segmento += app1;
    datos.insert(2, segmento);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(datos) == datos.size();
}

QByteArray bytesJPEG(const QImage& imagen, int calidad)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setQuality(calidad);
    return w.write(imagen) ? bytes : QByteArray();
}

QString uriMiniatura(const QString& archivo)
{
    // This is the absolute path as a percent-encoded file URL, the string the freedesktop
    // thumbnail scheme hashes and stores as Thumb::URI.
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(archivo).absoluteFilePath()).toEncoded());
}

QString mtimeMiniatura(const QString& archivo)
{
    return QString::number(QFileInfo(archivo).lastModified().toSecsSinceEpoch());
}

QString rutaEntradaCache(const QString& cache, const QString& carpeta, const QString& archivo)
{
    // The entry is named by the hex MD5 of that URI under thumbnails/<carpeta>, with a .png
    // ending.
    const QByteArray md5 = QCryptographicHash::hash(uriMiniatura(archivo).toLatin1(), QCryptographicHash::Md5).toHex();
    return cache + QStringLiteral("/thumbnails/") + carpeta + QLatin1Char('/') + QString::fromLatin1(md5)
           + QStringLiteral(".png");
}

// It records whether the variable was set at all, apart from its value, so the destructor can tell
// an empty value from an absent one. It then points it at dir_'s path for the object's lifetime.
CacheTemporal::CacheTemporal()
    : habia_(qEnvironmentVariableIsSet("XDG_CACHE_HOME"))
    , antes_(qgetenv("XDG_CACHE_HOME"))
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir_.path()));
}

CacheTemporal::~CacheTemporal()
{
    // When it was set, even to an empty string, the old value is put back; when it was not, the
    // variable is removed.
    if (habia_)
        qputenv("XDG_CACHE_HOME", antes_);
    else
        qunsetenv("XDG_CACHE_HOME");
}

bool guardaEntradaCache(const QImage& imagen, const QString& destino, const QString& uri, const QString& mtime)
{
    if (!QDir().mkpath(QFileInfo(destino).path()))
        return false;
    QImage conClaves = imagen;
    // An empty uri or mtime leaves that key out of the PNG entirely.
    if (!uri.isEmpty())
        conClaves.setText(QStringLiteral("Thumb::URI"), uri);
    if (!mtime.isEmpty())
        conClaves.setText(QStringLiteral("Thumb::MTime"), mtime);
    return conClaves.save(destino, "png");
}

bool falsificaTamano(const QString& ruta, int ancho, int alto)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray d = f.readAll();
    // The walk starts after the start-of-image marker and moves from segment to segment by their
    // length fields. It stops and fails at any byte that is not 0xFF where a marker should start,
    // or when the data runs out.
    for (int i = 2; i + 9 < d.size();) {
        if (static_cast<unsigned char>(d[i]) != 0xFF)
            return false;
        const auto marca = static_cast<unsigned char>(d[i + 1]);
        const int largo = (static_cast<unsigned char>(d[i + 2]) << 8) | static_cast<unsigned char>(d[i + 3]);
        // In a baseline (0xC0) or progressive (0xC2) frame header, the height follows the 2-byte
        // marker, 2-byte length and 1-byte precision at i + 5, with the width at i + 7. Each is 16
        // bits, big-endian.
        if (marca == 0xC0 || marca == 0xC2) {
            d[i + 5] = static_cast<char>(alto >> 8);
            d[i + 6] = static_cast<char>(alto & 0xFF);
            d[i + 7] = static_cast<char>(ancho >> 8);
            d[i + 8] = static_cast<char>(ancho & 0xFF);
            // The data keeps its length, so writing it from the start overwrites the file exactly.
            f.seek(0);
            return f.write(d) == d.size();
        }
        i += 2 + largo;
    }
    return false;
}

bool escribe(const QString& ruta, const QByteArray& bytes)
{
    // The result of mkpath is not checked; a directory that could not be made shows up as the open
    // failing.
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray leeTodo(const QString& ruta)
{
    QFile f(ruta);
    // An unreadable file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tes::prueba
