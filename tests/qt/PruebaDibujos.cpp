// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: loading, refusing huge pictures, EXIF orientation, BMP.
#include "Ayudas.h"

#include "qt/ArchivosDibujo.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/TrabajosQt.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>


using namespace tes;
using namespace tes::prueba;

namespace {

void escribe(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Only the headers of a 24-bit BMP claiming the given size.
QByteArray cabeceraBMP(qint32 ancho, qint32 alto)
{
    QByteArray b(54, '\0');
    auto pon32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto pon16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    pon32(2, 54);
    pon32(10, 54);
    pon32(14, 40);
    pon32(18, static_cast<quint32>(ancho));
    pon32(22, static_cast<quint32>(alto));
    pon16(26, 1);
    pon16(28, 24);
    return b;
}

// A JPEG with an EXIF block saying "rotate 90 degrees clockwise to show".
QByteArray jpegGirado(const QImage& img)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "jpeg");
    w.setQuality(95);
    EXPECT_TRUE(w.write(img));
    const QByteArray exif = QByteArray::fromHex("FFE10022"            // APP1, 34 bytes
                                                "457869660000"        // "Exif\0\0"
                                                "4D4D002A00000008"    // big-endian TIFF, IFD at 8
                                                "0001"                // one entry
                                                "011200030000000100060000"  // Orientation = 6
                                                "00000000");          // no next IFD
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// A small real JPEG whose frame header claims another size.
QByteArray jpegFalso(quint16 ancho, quint16 alto)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "jpeg");
    EXPECT_TRUE(w.write(imagenRuidosa(16, 16, 3)));
    const qsizetype sof = jpeg.indexOf(QByteArray::fromHex("FFC0"));
    EXPECT_GT(sof, 0);
    qToBigEndian(alto, jpeg.data() + sof + 5);
    qToBigEndian(ancho, jpeg.data() + sof + 7);
    return jpeg;
}

} // namespace

TEST(DibujosQt, UnaImagenDemasiadoGrandeSeRechazaPorSuCabecera)
{
    QTemporaryDir dir;
    PlataformaQt p;
    struct Caso
    {
        QString nombre;
        QByteArray bytes;
        bool grande;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("falsa.jpg"), jpegFalso(60000, 60000), true},
        {QStringLiteral("alta.jpg"), jpegFalso(12000, 9000), true},
        {QStringLiteral("ancha.bmp"), cabeceraBMP(20000, 6000), true},
        {QStringLiteral("cabe.bmp"), cabeceraBMP(12000, 8000), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        const QString ruta = dir.filePath(c.nombre);
        escribe(ruta, c.bytes);
        try {
            p.cargaDibujo(ruta.toStdString());
            ADD_FAILURE() << "una cabecera sin datos no puede cargarse";
        } catch (const ErrorPlataforma& e) {
            const std::string texto = e.what();
            // Refused from the header, or (small enough) tried and found short.
            EXPECT_EQ(texto.rfind("La imagen es demasiado grande", 0) == 0, c.grande) << texto;
            if (!c.grande) {
                EXPECT_EQ(texto.rfind("No se puede cargar la imagen", 0), 0u) << texto;
            }
        }
    }
}

// Damaged copies of a real JPEG, bytes changed anywhere after its start
// marker (headers, tables, compressed data): each one loads, whole or as a
// preview, as a picture of a sane size or is refused with a message, and
// nothing is read or written out of bounds (the sanitizer build runs this).
TEST(DibujosQt, UnJPEGDanadoSeCargaOSeRechazaSinRomperNada)
{
    QTemporaryDir dir;
    PlataformaQt p;
    QByteArray bueno;
    QBuffer buffer(&bueno);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(imagenRuidosa(80, 60, 5)));
    std::uint32_t semilla = 12345;
    const auto azar = [&semilla](std::uint32_t n) {
        semilla = semilla * 1664525u + 1013904223u;
        return (semilla >> 8) % n;
    };
    const QString ruta = dir.filePath(QStringLiteral("danado.jpg"));
    int cargadas = 0;
    for (int caso = 0; caso < 150; ++caso) {
        QByteArray danado = bueno;
        // The first cases hit the headers and tables, the rest anywhere.
        const auto zona = static_cast<std::uint32_t>(caso < 50 ? std::min<qsizetype>(danado.size(), 700) : danado.size());
        for (int k = 0; k < 3; ++k)
            danado[2 + azar(zona - 2)] = static_cast<char>(azar(256));
        escribe(ruta, danado);
        SCOPED_TRACE(caso);
        try {
            const Dibujo d = p.cargaDibujo(ruta.toStdString());
            EXPECT_GT(d.ancho(), 0);
            EXPECT_LE(static_cast<long long>(d.ancho()) * d.alto(), maximoPixelesDibujo);
            ++cargadas;
        } catch (const ErrorPlataforma& e) {
            EXPECT_EQ(std::string(e.what()).rfind("No se puede cargar", 0) == 0
                          || std::string(e.what()).rfind("La imagen es demasiado grande", 0) == 0,
                      true)
                << e.what();
        }
        const DibujoCargado vista = cargaDibujoEscalado(ruta.toStdString(), 16);
        EXPECT_NE(vista.dibujo.vacio(), vista.error.empty());
    }
    // Most damage inside the compressed data still decodes, as viewers show it.
    EXPECT_GT(cargadas, 50);
}

TEST(DibujosQt, LosFallosDicenLaCausaEnCastellano)
{
    QTemporaryDir dir;
    PlataformaQt p;
    const QString basura = dir.filePath(QStringLiteral("basura.jpg"));
    escribe(basura, QByteArray(100, 'x'));
    const std::vector<std::pair<std::string, std::string>> casos = {
        {dir.filePath(QStringLiteral("no-existe.jpg")).toStdString(), "no se encuentra el archivo"},
        {basura.toStdString(), "el formato de la imagen no se reconoce"},
    };
    for (const auto& [ruta, causa] : casos) {
        try {
            p.cargaDibujo(ruta);
            ADD_FAILURE() << ruta;
        } catch (const ErrorPlataforma& e) {
            EXPECT_NE(std::string(e.what()).find(causa), std::string::npos) << e.what();
        }
    }
}

TEST(DibujosQt, UnJpegGiradoSeCargaDerecho)
{
    QTemporaryDir dir;
    PlataformaQt p;
    // 64 x 32: left half red, right half blue.
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    const QString ruta = dir.filePath(QStringLiteral("girado.jpg"));
    escribe(ruta, jpegGirado(img));

    const Dibujo d = p.cargaDibujo(ruta.toStdString());
    ASSERT_EQ(d.ancho(), 32);
    ASSERT_EQ(d.alto(), 64);
    // Turned clockwise, the left (red) half is now on top.
    const QImage& q = FuenteDibujoQt::de(d)->imagen();
    EXPECT_GT(qRed(q.pixel(16, 8)), 200);
    EXPECT_LT(qBlue(q.pixel(16, 8)), 60);
    EXPECT_GT(qBlue(q.pixel(16, 56)), 200);
    EXPECT_LT(qRed(q.pixel(16, 56)), 60);
}

TEST(DibujosQt, GuardaLaVistaComoBMPDe32BitsQueCualquierLectorLee)
{
    QTemporaryDir dir;
    PlataformaQt p;
    const QImage fuente = imagenRuidosa(50, 30, 9);
    const Dibujo vista = FuenteDibujoQt::crea(fuente).vista({10, 5, 21, 13});
    const QString ruta = dir.filePath(QStringLiteral("Imagen_temporal.bmp"));
    // Over a larger file of that name: written in place and cut to size.
    escribe(ruta, QByteArray(100000, 'x'));
    p.guardaBMP(vista, ruta.toStdString());

    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 54 + 21 * 13 * 4);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 18), 21);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 22), 13);
    EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 28), 32);

    // The game's own reader and the toolkit's general one see the same pixels.
    const Dibujo leida = p.cargaDibujo(ruta.toStdString());
    ASSERT_EQ(leida.ancho(), 21);
    ASSERT_EQ(leida.alto(), 13);
    EXPECT_EQ(diferenciaMedia(FuenteDibujoQt::de(leida)->imagen(), fuente.copy(10, 5, 21, 13)), 0.0);
    QImage general(ruta, "bmp");
    ASSERT_EQ(general.size(), QSize(21, 13));
    EXPECT_EQ(diferenciaMedia(general.convertToFormat(QImage::Format_RGB32), fuente.copy(10, 5, 21, 13)), 0.0);
}

TEST(DibujosQt, ReleerDaLosMismosPixelesSinCopiaSoloSiElArchivoLosTiene)
{
    QTemporaryDir dir;
    PlataformaQt p;
    const Dibujo d = FuenteDibujoQt::crea(imagenRuidosa(40, 24, 3));
    const QString ruta = dir.filePath(QStringLiteral("Imagen_temporal.bmp"));
    p.guardaBMP(d, ruta.toStdString());
    // Unchanged file: the same pixels, not a second copy.
    EXPECT_EQ(p.releeDibujo(ruta.toStdString(), d).fuente(), d.fuente());

    // One byte changed behind the game's back: the file's picture, read anew.
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(54 + 4 * (40 * (24 - 1 - 10) + 7));  // rows stored bottom up
        f.putChar(static_cast<char>(0x5A));
    }
    const Dibujo leida = p.releeDibujo(ruta.toStdString(), d);
    EXPECT_NE(leida.fuente(), d.fuente());
    EXPECT_EQ(qBlue(FuenteDibujoQt::de(leida)->imagen().pixel(7, 10)), 0x5A);

    // A file that is not that picture at all: the file is what counts.
    const Dibujo otra = FuenteDibujoQt::crea(imagenRuidosa(12, 12, 4));
    p.guardaBMP(otra, ruta.toStdString());
    const Dibujo distinta = p.releeDibujo(ruta.toStdString(), d);
    EXPECT_EQ(distinta.ancho(), 12);
    EXPECT_EQ(diferenciaMedia(FuenteDibujoQt::de(distinta)->imagen(), FuenteDibujoQt::de(otra)->imagen()), 0.0);
}

TEST(DibujosQt, SinRecursosLosDibujosIncorporadosEstanVacios)
{
    PlataformaQt p;
    // The test program embeds no pictures: a missing one is an empty picture.
    EXPECT_TRUE(p.dibujoIncorporado(DibujoIncorporado::CaraRisa).vacio());
    EXPECT_TRUE(p.dibujoIncorporado(DibujoIncorporado::Presentacion).vacio());
}

