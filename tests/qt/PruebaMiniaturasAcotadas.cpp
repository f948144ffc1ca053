// SPDX-License-Identifier: GPL-3.0-or-later
// A thumbnail is a shortcut to a photo's preview: a cache entry or an EXIF
// thumbnail made to cost more than the photo (texts that inflate to
// megabytes, many texts, more pixels or scans than any camera writes) is
// given up before it is decoded, and the photo's own decode gives the
// preview. The same entry or thumbnail without the bomb is used.
#include "tests/picture/FotosPrueba.h"

#include "qt/FuenteDibujoQt.h"
#include "qt/MiniaturaJPEG.h"
#include "qt/TrabajosQt.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <string>

using namespace tes;
using namespace tes::prueba;

namespace {

constexpr int lado = 256;  // the browser's preview

QByteArray cuatroBE(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

/// One PNG chunk, its check included.
QByteArray chunk(const char* tipo, const QByteArray& datos)
{
    const QByteArray cuerpo = QByteArray(tipo, 4) + datos;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(cuerpo.constData()), static_cast<uInt>(cuerpo.size()));
    return cuatroBE(static_cast<quint32>(datos.size())) + cuerpo + cuatroBE(static_cast<quint32>(crc));
}

/// `n` bytes of one value as a zlib stream (about a thousandth of it).
QByteArray comprimidos(qsizetype n)
{
    const QByteArray claro(n, 'a');
    uLongf largo = compressBound(static_cast<uLong>(claro.size()));
    QByteArray salida(static_cast<qsizetype>(largo), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(salida.data()), &largo, reinterpret_cast<const Bytef*>(claro.constData()),
                  static_cast<uLong>(claro.size()), 9)
        != Z_OK)
        return {};
    salida.truncate(static_cast<qsizetype>(largo));
    return salida;
}

constexpr qsizetype ochoMegas = qsizetype(8) << 20;

QByteArray zTXt(const QByteArray& clave, qsizetype inflado)
{
    return chunk("zTXt", clave + '\0' + '\0' + comprimidos(inflado));
}

QByteArray iTXtComprimido(const QByteArray& clave, qsizetype inflado)
{
    return chunk("iTXt", clave + '\0' + '\1' + '\0' + "es" + '\0' + '\0' + comprimidos(inflado));
}

/// Puts chunks right after a PNG file's header chunk.
bool anadeChunks(const QString& ruta, const QByteArray& chunks)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray d = f.readAll();
    f.close();
    constexpr qsizetype trasCabecera = 8 + 12 + 13;
    if (d.size() < trasCabecera)
        return false;
    d.insert(trasCabecera, chunks);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(d) == d.size();
}

/// The first `n` scans of a JPEG, then its end marker.
QByteArray primerosBarridos(const QByteArray& jpeg, int n)
{
    int vistos = 0;
    for (qsizetype i = 0; (i = jpeg.indexOf("\xFF\xDA", i)) >= 0; i += 2)
        if (++vistos == n + 1)
            return jpeg.left(i) + QByteArray("\xFF\xD9", 2);
    return {};
}

QByteArray leeTodo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A photo, and what a case puts beside it: a cache entry with extra
/// chunks, or an EXIF thumbnail.
struct CasoBomba
{
    const char* nombre;
    QSize foto;
    /// The chunks put into the photo's cache entry (none: no entry).
    std::function<QByteArray()> chunks;
    /// The photo's EXIF thumbnail (none: no thumbnail).
    std::function<QByteArray(const QTemporaryDir&)> miniatura;
    bool usada;
};

std::ostream& operator<<(std::ostream& o, const CasoBomba& c)
{
    return o << c.nombre;
}

class Bomba : public testing::TestWithParam<CasoBomba>
{
};

QByteArray muchosTextos(int n)
{
    QByteArray r;
    for (int k = 0; k < n; ++k)
        r += chunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray::number(k));
    return r;
}

QByteArray miniaturaMuchosBarridos(const QTemporaryDir& dir, int barridos)
{
    const QString ruta = dir.filePath(QStringLiteral("barridos.jpg"));
    if (guardaJPEGMuchosBarridos(320, 240, ruta) <= barridos)
        return {};
    return primerosBarridos(leeTodo(ruta), barridos);
}

QByteArray miniaturaLisa(int ancho, int alto)
{
    QImage gris(ancho, alto, QImage::Format_Grayscale8);
    gris.fill(128);
    return bytesJPEG(gris, 50);
}

const CasoBomba casosBomba[] = {
    {"entradaSinBomba", {640, 480}, [] { return muchosTextos(4); }, nullptr, true},
    {"textoComprimidoDeOchoMegas", {640, 480}, [] { return zTXt("Comment", ochoMegas); }, nullptr, false},
    {"textoInternacionalDeOchoMegas", {640, 480}, [] { return iTXtComprimido("Description", ochoMegas); }, nullptr,
     false},
    {"variosTextosDeOchoMegas", {640, 480},
     [] { return zTXt("Comment", ochoMegas) + zTXt("Author", ochoMegas) + zTXt("Software", ochoMegas); }, nullptr,
     false},
    {"cuarentaTextos", {640, 480}, [] { return muchosTextos(40); }, nullptr, false},
    {"exifSinBomba", {640, 480}, nullptr, [](const QTemporaryDir& d) { return miniaturaMuchosBarridos(d, 10); }, true},
    {"exifDeCienBarridos", {640, 480}, nullptr,
     [](const QTemporaryDir& d) { return miniaturaMuchosBarridos(d, 100); }, false},
    {"exifDeMasDeCuatroMegapixeles", {2400, 1800}, nullptr,
     [](const QTemporaryDir&) { return miniaturaLisa(2400, 1800); }, false},
};

TEST_P(Bomba, SoloSeUsaLaMiniaturaQueCuestaPoco)
{
    const CasoBomba& c = GetParam();
    QTemporaryDir fotos;
    const CacheTemporal cache;
    const QString foto = fotos.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(guardaJPEG(fotoSintetica(c.foto.width(), c.foto.height(), 7), foto, 85));
    if (c.miniatura) {
        const QByteArray miniatura = c.miniatura(fotos);
        ASSERT_FALSE(miniatura.isEmpty());
        ASSERT_TRUE(anadeMiniaturaExif(foto, miniatura, 1));
    }
    if (c.chunks) {
        const QString entrada = cache.entrada(QStringLiteral("large"), foto);
        QImage pequena(256, 192, QImage::Format_RGB32);
        pequena.fill(Qt::blue);
        ASSERT_TRUE(guardaEntradaCache(pequena, entrada, uriMiniatura(foto), mtimeMiniatura(foto)));
        ASSERT_TRUE(anadeChunks(entrada, c.chunks()));
    }

    const std::optional<DibujoCargado> vista = vistaDeMiniatura(foto.toStdString(), lado, nullptr);
    EXPECT_EQ(vista.has_value(), c.usada);
    // Given up or not, the preview comes: from the photo itself otherwise.
    const DibujoCargado r = cargaDibujoEscalado(foto.toStdString(), lado);
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(QSize(r.anchoOriginal, r.altoOriginal), c.foto);
}

INSTANTIATE_TEST_SUITE_P(Miniaturas, Bomba, testing::ValuesIn(casosBomba),
                         [](const testing::TestParamInfo<CasoBomba>& i) { return std::string(i.param.nombre); });

} // namespace
