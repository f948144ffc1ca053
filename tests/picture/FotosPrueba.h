// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made by the tests themselves: photo-like JPEGs, greyscale, CMYK,
// a camera's orientation tag and thumbnail, broken copies, and entries of
// the desktop's shared thumbnail cache.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace tes::prueba {

/// A photo-like picture: slow waves of colour, a few discs and fine noise
/// (seeded), so that it compresses like a photo and not like a flat area.
QImage fotoSintetica(int ancho, int alto, std::uint32_t semilla);

/// Writes a JPEG with the toolkit's writer; false on failure.
bool guardaJPEG(const QImage& imagen, const QString& ruta, int calidad = 90);

/// How guardaJPEGConOpciones stores a picture's colours.
enum class MuestreoJPEG
{
    Y420,  // chroma halved across and down (a camera's usual choice)
    Y422,  // chroma halved across
    Y440,  // chroma halved down
    Y444,  // chroma whole
    Gris,  // one component
    CMYK,  // four inks, Adobe's inverted storage
    YCCK,  // the inks' colour part as YCbCr, the first and last components halved
};

/// What libjpeg's writer is asked for beyond its defaults.
struct OpcionesJPEG
{
    MuestreoJPEG muestreo = MuestreoJPEG::Y420;
    /// A restart marker every so many rows of MCUs (0: none, unless by MCUs).
    int filasPorReinicio = 0;
    /// A restart marker every so many MCUs, when not by rows (0: none).
    int mcusPorReinicio = 0;
    bool progresiva = false;
    bool aritmetica = false;
    int calidad = 90;
};

/// Writes a JPEG with libjpeg itself, for what the toolkit's writer cannot
/// ask: restart markers, a choice of sampling, inks. Greyscale is taken from
/// the picture's luminance; inks from its colours. False on failure.
bool guardaJPEGConOpciones(const QImage& imagen, const QString& ruta, const OpcionesJPEG& opciones);

/// Writes a CMYK JPEG: the left half cyan, the right half yellow. False on
/// failure.
bool guardaJPEGCMYK(int ancho, int alto, const QString& ruta);

/// Writes a progressive colour JPEG of a photo-like picture whose scan
/// script sends every coefficient of every component on its own, one bit
/// at a time: 2090 scans, nearly all of them empty. A valid file that makes
/// a decoder go over the whole picture once for each scan. Returns the
/// number of scans written, 0 on failure.
int guardaJPEGMuchosBarridos(int ancho, int alto, const QString& ruta);

/// Appends what a phone stores after a photo's end marker (a video's box
/// header, then bytes of every value); false on failure.
bool anadeColaDeVideo(const QString& ruta, int largo);

/// Puts an EXIF block with this orientation (1..8) right after the start
/// marker of a JPEG file.
bool anadeOrientacion(const QString& ruta, int orientacion);

/// A 96 × 64 picture of four coloured quadrants (red, green / blue,
/// yellow): any turn or mirroring shows in it.
QImage cuadrantes();

/// Puts an EXIF block right after the start marker of a JPEG file, as a
/// camera writes it (little-endian): the orientation (1..8; 0 leaves it
/// out) in the first IFD, and `miniatura` (the bytes of a JPEG) as the
/// thumbnail of the second. False on failure or when the thumbnail does
/// not fit in the block (about 64 KB).
bool anadeMiniaturaExif(const QString& ruta, const QByteArray& miniatura, int orientacion);

/// A picture as the bytes of a JPEG; empty on failure.
QByteArray bytesJPEG(const QImage& imagen, int calidad = 90);

/// The keys a thumbnailer writes for a file: its URI ("file://" and the
/// absolute path, percent-encoded) and its modification time in whole
/// seconds.
QString uriMiniatura(const QString& archivo);
QString mtimeMiniatura(const QString& archivo);

/// Where the desktop's thumbnail cache under `cache` (what XDG_CACHE_HOME
/// names) keeps the entry of `archivo` in its folder `carpeta` ("normal",
/// "large", "x-large", "xx-large", or "fail/<program>"): the MD5 of the
/// file's URI, in hex, and ".png".
QString rutaEntradaCache(const QString& cache, const QString& carpeta, const QString& archivo);

/// Writes `imagen` as a PNG at `destino` (making its folder) with the
/// keys Thumb::URI and Thumb::MTime; an empty key is left out. False on
/// failure.
bool guardaEntradaCache(const QImage& imagen, const QString& destino, const QString& uri, const QString& mtime);

/// XDG_CACHE_HOME names a fresh folder while the object lasts.
class CacheTemporal
{
public:
    CacheTemporal();
    ~CacheTemporal();
    CacheTemporal(const CacheTemporal&) = delete;
    CacheTemporal& operator=(const CacheTemporal&) = delete;

    QString path() const { return dir_.path(); }
    /// rutaEntradaCache in this cache.
    QString entrada(const QString& carpeta, const QString& foto) const
    {
        return rutaEntradaCache(dir_.path(), carpeta, foto);
    }

private:
    QTemporaryDir dir_;
    bool habia_;
    QByteArray antes_;
};

/// Writes `bytes` as the whole file at `ruta`, making its folder. False on
/// failure.
bool escribe(const QString& ruta, const QByteArray& bytes);

/// A file's whole content; empty when it cannot be read.
QByteArray leeTodo(const QString& ruta);

/// Rewrites the frame header's size of a JPEG file (a forged header).
bool falsificaTamano(const QString& ruta, int ancho, int alto);

} // namespace tes::prueba
