// SPDX-License-Identifier: GPL-3.0-or-later
// The browser with a 24-megapixel photo, side by side with a bare libjpeg
// decode of the same file: click to preview, "CARGAR" to a playable
// 192-piece board (decode already done, or pressed at once), and memory.
// Also the same photo with a phone's video after it, a hostile file with
// thousands of empty scans being refused, the preview taken from a
// smaller picture already made of the photo (the desktop's thumbnail
// cache, the photo's EXIF thumbnail), and a camera-like photo with a
// restart marker at every MCU row (decoded in strips side by side), each
// against a bare decode of that same file. And a phone's 12-megapixel photo
// as a tiled HEIC (48 tiles of 512 pixels) and as a JPEG, dropped on the
// window, to the playable board: the HEIC against a bare libheif decode of
// it, the JPEG against a bare libjpeg decode.
// Each span also reports its ratio to a bare decode timed just before it
// (veces_mediana, veces_peor).
#include "DecodificacionDesnuda.h"
#include "tests/picture/FotosFormatos.h"
#include "tests/picture/FotosPrueba.h"

#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "window/Teselario.h"
#include "picture/F_carga_grafico.h"
#include "qt/DecodificaJPEG.h"
#include "qt/ListasQt.h"
#include "qt/PlataformaQt.h"
#include "qt/TrabajosQt.h"
#include "qt/VentanaQt.h"
#include "qt/WidgetVentana.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace tes {
namespace {

QTemporaryDir* carpeta = nullptr;
QString foto;
QString fotoConVideo;    // the photo with 8 MB of video after its end marker
QString muchosBarridos;  // 2090 scans, nearly all empty
QString fotoEnCache;     // the photo's bytes, with an entry in the thumbnail cache
QString fotoConMiniatura;  // the photo with a 320 × 213 EXIF thumbnail
QString fotoReinicios;   // the photo with a restart marker at every MCU row
PlataformaQt* plataforma = nullptr;
std::unique_ptr<Programa> programa;
Teselario* t = nullptr;
double rssInicialMB = 0;
double anonimaInicialMB = 0;

/// A line of /proc/self/status ("VmRSS:", "RssAnon:") in MiB.
double estadoMB(const std::string& clave)
{
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind(clave, 0) == 0)
            return std::stod(linea.substr(clave.size())) / 1024.0;
    return 0;
}

double rssMB()
{
    return estadoMB("VmRSS:");
}

/// Private resident memory: what the program itself holds, without the
/// libraries and files it maps.
double anonimaMB()
{
    return estadoMB("RssAnon:");
}

F_carga_grafico& f() { return t->CargaGrafico(); }

/// Handles events until the condition holds, waking on each posted result.
void hasta(const std::function<bool()>& cond)
{
    while (!cond())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void clicFoto(const QString& nombre = QStringLiteral("foto.jpg"))
{
    QListWidget* l = dynamic_cast<ListaArchivosQt&>(f().File1()).lista();
    const auto items = l->findItems(nombre, Qt::MatchExactly);
    const QPoint p = l->visualItemRect(items.front()).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
}

void pulsaCargar()
{
    QTest::mouseClick(dynamic_cast<BotonQt&>(f().Command1()).boton(), Qt::LeftButton);
}

void pintaBrowser()
{
    dynamic_cast<VentanaQt&>(f().ventana()).widget()->repaint();
}

void pintaTablero()
{
    dynamic_cast<VentanaQt&>(t->ventana()).widget()->repaint();
}

void cierra()
{
    dynamic_cast<VentanaQt&>(f().ventana()).widget()->close();
}

/// Opens a fresh browser (closing the last one) and plays `guion` in it.
void abre(std::function<void()> guion)
{
    // A browser loaded anew starts at the current folder: go to the photo.
    f().Dir1().ruta(carpeta->path().toStdString());
    QTimer::singleShot(0, [guion] { guion(); });
    t->Carga_gráfico_Click();
    hasta([] { return !f().ocupado(); });
}

// The bare decode's output, kept between decodes so that it measures the
// decoder alone; emptied before memory is measured.
std::vector<unsigned char> pixelesDesnudos;

/// One bare decode of the photo (or of `archivo`), in milliseconds: libjpeg
/// into a 32-bit buffer already in memory, the file's bytes already read;
/// `octavo` asks the decoder for 1/8 of the size (the least a preview can
/// cost).
double decodificacionDesnuda(bool octavo = false, const QString& archivo = foto)
{
    static std::map<QString, QByteArray> leidos;
    QByteArray& datos = leidos[archivo];
    if (datos.isEmpty()) {
        QFile a(archivo);
        a.open(QIODevice::ReadOnly);
        datos = a.readAll();
    }
    return banco::decodificacionDesnuda(reinterpret_cast<const unsigned char*>(datos.constData()),
                                        static_cast<std::size_t>(datos.size()), octavo, pixelesDesnudos);
}

/// Each span is timed right after a bare decode, and its ratio to that
/// decode kept: on a busy machine both slow down together.
class Proporcion
{
public:
    void anota(double desnudaMs, double medidaMs)
    {
        desnuda_ += desnudaMs;
        veces_.push_back(medidaMs / desnudaMs);
    }
    void informa(benchmark::State& state) const
    {
        if (veces_.empty())
            return;
        std::vector<double> v = veces_;
        std::sort(v.begin(), v.end());
        state.counters["decodificacion_ms"] = desnuda_ / static_cast<double>(v.size());
        state.counters["veces_mediana"] = v[v.size() / 2];
        state.counters["veces_peor"] = v.back();
    }

private:
    double desnuda_ = 0;
    std::vector<double> veces_;
};

void BM_DecodificacionLibjpeg(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(decodificacionDesnuda() / 1e3);
    }
}

void BM_DecodificacionLibjpegOctavo(benchmark::State& state)
{
    Proporcion p;
    for (auto _ : state) {
        const double completa = decodificacionDesnuda();
        const double octavo = decodificacionDesnuda(true);
        p.anota(completa, octavo);
        state.SetIterationTime(octavo / 1e3);
    }
    p.informa(state);
}

// The pieces of a load, one by one.
void BM_VistaEscalada(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cargaDibujoEscalado(foto.toStdString(), 256));
}

void BM_DecodificacionCompleta(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cargaDibujoEscalado(foto.toStdString(), 0));
}

/// One file decoded at each iteration (lado 256: the preview; 0: the whole
/// picture), timed against a bare decode of `medida` just before it;
/// `falla` says what is wrong with the result, or nothing.
void decodificaContra(benchmark::State& state, const QString& archivo, int lado,
                      const std::function<const char*(const DibujoCargado&)>& falla, const QString& medida = foto)
{
    Proporcion p;
    for (auto _ : state) {
        const double desnuda = decodificacionDesnuda(false, medida);
        QElapsedTimer reloj;
        reloj.start();
        const DibujoCargado r = cargaDibujoEscalado(archivo.toStdString(), lado);
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (const char* error = falla(r))
            state.SkipWithError(error);
        state.SetIterationTime(ms / 1e3);
        p.anota(desnuda, ms);
    }
    p.informa(state);
}

/// The photo with a phone's video after it, whole and as a preview: the
/// bytes after the end marker cost nothing but their reading.
void conVideo(benchmark::State& state, int lado)
{
    decodificaContra(state, fotoConVideo, lado,
                     [](const DibujoCargado& r) { return r.error.empty() ? nullptr : r.error.c_str(); });
}

void BM_VistaConVideoDetras(benchmark::State& state)
{
    conVideo(state, 256);
}

void BM_CompletaConVideoDetras(benchmark::State& state)
{
    conVideo(state, 0);
}

/// The preview from a smaller picture already made of the photo: no
/// decode of the photo at all.
void BM_VistaDesdeCacheDeMiniaturas(benchmark::State& state)
{
    decodificaContra(state, fotoEnCache, 256,
                     [](const DibujoCargado& r) { return r.error.empty() ? nullptr : r.error.c_str(); });
}

void BM_VistaDesdeMiniaturaExif(benchmark::State& state)
{
    decodificaContra(state, fotoConMiniatura, 256,
                     [](const DibujoCargado& r) { return r.error.empty() ? nullptr : r.error.c_str(); });
}

/// The camera-like photo, whole and as a preview, against a bare one-pass
/// decode of the same file; `franjas` counts the strips it was cut into.
void conReinicios(benchmark::State& state, int lado)
{
    const auto franjas = decodificaJPEG(fotoReinicios, lado);
    state.counters["franjas"] = franjas ? franjas->franjas : 0;
    decodificaContra(
        state, fotoReinicios, lado,
        [](const DibujoCargado& r) { return r.error.empty() ? nullptr : r.error.c_str(); }, fotoReinicios);
}

/// The decoder alone on the camera-like photo's bytes already in memory,
/// asked for one pass (`franjas` 1) or left to choose (0), against a bare
/// decode of the same file: what the strips save, apart from reading the
/// file and handing the picture on.
void decodificadorReinicios(benchmark::State& state, int lado, int franjas)
{
    QFile a(fotoReinicios);
    a.open(QIODevice::ReadOnly);
    const QByteArray datos = a.readAll();
    Proporcion p;
    for (auto _ : state) {
        const double desnuda = decodificacionDesnuda(false, fotoReinicios);
        QElapsedTimer reloj;
        reloj.start();
        const auto r = decodificaJPEG(datos, "reinicios.jpg", lado, nullptr, franjas);
        const double ms = reloj.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1e3);
        p.anota(desnuda, ms);
        state.counters["franjas"] = r ? r->franjas : 0;
    }
    p.informa(state);
}

void BM_DecodificadorReiniciosUnaPasada(benchmark::State& state)
{
    decodificadorReinicios(state, 0, 1);
}

void BM_DecodificadorReiniciosEnFranjas(benchmark::State& state)
{
    decodificadorReinicios(state, 0, 0);
}

void BM_DecodificadorReiniciosVistaUnaPasada(benchmark::State& state)
{
    decodificadorReinicios(state, 256, 1);
}

void BM_DecodificadorReiniciosVistaEnFranjas(benchmark::State& state)
{
    decodificadorReinicios(state, 256, 0);
}

void BM_VistaConReinicios(benchmark::State& state)
{
    conReinicios(state, 256);
}

void BM_CompletaConReinicios(benchmark::State& state)
{
    conReinicios(state, 0);
}

/// The file with thousands of scans, refused as a preview or as the whole
/// picture (both run at each click).
void barridos(benchmark::State& state, int lado)
{
    decodificaContra(state, muchosBarridos, lado, [](const DibujoCargado& r) {
        return r.error.find("barridos") == std::string::npos ? "not refused for its scans" : nullptr;
    });
}

void BM_RechazoMuchosBarridosVista(benchmark::State& state)
{
    barridos(state, 256);
}

void BM_RechazoMuchosBarridosCompleta(benchmark::State& state)
{
    barridos(state, 0);
}

/// What the same file costs a decoder without a limit: libjpeg through
/// all its scans, the bytes already in memory.
void BM_MuchosBarridosSinLimite(benchmark::State& state)
{
    QFile a(muchosBarridos);
    a.open(QIODevice::ReadOnly);
    const QByteArray datos = a.readAll();
    Proporcion p;
    for (auto _ : state) {
        const double desnuda = decodificacionDesnuda();
        QElapsedTimer reloj;
        reloj.start();
        jpeg_decompress_struct d{};
        jpeg_error_mgr err{};
        d.err = jpeg_std_error(&err);
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(datos.constData()),
                     static_cast<unsigned long>(datos.size()));
        jpeg_read_header(&d, TRUE);
        d.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&d);
        std::vector<unsigned char> fila(static_cast<std::size_t>(d.output_width) * 4);
        while (d.output_scanline < d.output_height) {
            JSAMPROW f = fila.data();
            jpeg_read_scanlines(&d, &f, 1);
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        const double ms = reloj.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1e3);
        p.anota(desnuda, ms);
    }
    p.informa(state);
}

void BM_GuardaYLeeBMP(benchmark::State& state)
{
    const Dibujo d = plataforma->cargaDibujo(foto.toStdString());
    const std::string bmp = carpeta->filePath(QStringLiteral("prueba.bmp")).toStdString();
    double guardar = 0;
    double leer = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        plataforma->guardaBMP(d, bmp);
        guardar += reloj.nsecsElapsed() / 1e6;
        reloj.restart();
        benchmark::DoNotOptimize(plataforma->cargaDibujo(bmp));
        leer += reloj.nsecsElapsed() / 1e6;
    }
    state.counters["guardar_ms"] = guardar / static_cast<double>(state.iterations());
    state.counters["leer_ms"] = leer / static_cast<double>(state.iterations());
}

void BM_PartidaNueva192(benchmark::State& state)
{
    for (auto _ : state) {
        t->Comenzar_Click();
        pintaTablero();
    }
}

/// A click on `nombre` to its preview painted, against a bare decode of
/// the same file.
void clicHastaVista(benchmark::State& state, const QString& nombre, const QString& archivo)
{
    Proporcion p;
    for (auto _ : state) {
        const double desnuda = decodificacionDesnuda(false, archivo);
        double s = 0;
        abre([&s, &nombre] {
            QElapsedTimer reloj;
            reloj.start();
            clicFoto(nombre);
            hasta([] { return f().Command1().visible(); });
            pintaBrowser();
            s = reloj.nsecsElapsed() / 1e9;
            hasta([] { return !f().ocupado(); });
            cierra();
        });
        state.SetIterationTime(s);
        p.anota(desnuda, s * 1e3);
    }
    p.informa(state);
}

void BM_ClicHastaVista(benchmark::State& state)
{
    clicHastaVista(state, QStringLiteral("foto.jpg"), foto);
}

void BM_ClicHastaVistaDesdeCache(benchmark::State& state)
{
    clicHastaVista(state, QFileInfo(fotoEnCache).fileName(), fotoEnCache);
}

void BM_ClicHastaVistaConReinicios(benchmark::State& state)
{
    clicHastaVista(state, QStringLiteral("reinicios.jpg"), fotoReinicios);
}

/// "CARGAR" pressed once the click's decode has finished, timed to the
/// painted board. `primera`: the working file is first brought back to the
/// size start-up leaves it (the 1024 × 768 built-in picture), so that the
/// photo's file is written into new space, as on a session's first load.
void cargaConDecodificacionHecha(benchmark::State& state, bool primera)
{
    Proporcion p;
    const QString temporal = QString::fromStdString(t->rutaImagenTemporal());
    for (auto _ : state) {
        if (primera)
            QFile::resize(temporal, 54 + 1024 * 768 * 4);
        double desnuda = 0;
        QElapsedTimer reloj;
        abre([&reloj, &desnuda] {
            clicFoto();
            // As after the player's pause: decoded, and what is made while
            // the preview shows made.
            hasta([] { return !f().ocupado() && !f().escribiendo(); });
            desnuda = decodificacionDesnuda();
            reloj.start();
            pulsaCargar();
        });
        pintaTablero();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        p.anota(desnuda, reloj.nsecsElapsed() / 1e6);
        if (t->tablero().Ultima_pieza() != 191)
            state.SkipWithError("not a 192-piece board");
    }
    p.informa(state);
}

void BM_CargarConDecodificacionHecha(benchmark::State& state)
{
    cargaConDecodificacionHecha(state, false);
}

void BM_PrimeraCargaConDecodificacionHecha(benchmark::State& state)
{
    cargaConDecodificacionHecha(state, true);
}

/// A click on `nombre` and "CARGAR" as soon as it shows, to the painted
/// board, against a bare decode of the same file.
void clicYCargarEnSeguida(benchmark::State& state, const QString& nombre, const QString& archivo)
{
    Proporcion p;
    for (auto _ : state) {
        const double desnuda = decodificacionDesnuda(false, archivo);
        QElapsedTimer reloj;
        abre([&reloj, &nombre] {
            reloj.start();
            clicFoto(nombre);
            hasta([] { return f().Command1().visible(); });
            pulsaCargar();
        });
        pintaTablero();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        p.anota(desnuda, reloj.nsecsElapsed() / 1e6);
    }
    p.informa(state);
}

void BM_ClicYCargarEnSeguida(benchmark::State& state)
{
    clicYCargarEnSeguida(state, QStringLiteral("foto.jpg"), foto);
}

void BM_ClicYCargarEnSeguidaConReinicios(benchmark::State& state)
{
    clicYCargarEnSeguida(state, QStringLiteral("reinicios.jpg"), fotoReinicios);
}

// ---- A phone's 12 MP photo, HEIC and JPEG ---------------------------------

/// The phone's photo: 4032 × 3024, made at first use.
const QImage& fotoDoce()
{
    static const QImage doce = prueba::fotoSintetica(4032, 3024, 2025);
    return doce;
}

/// It as a HEIC of 8 × 6 tiles of 512 pixels, coded tile by tile (a minute
/// or so) at first use; empty when this system cannot write HEIC.
const QString& fotoHEIC()
{
    static const QString r = [] {
        if (const std::string sin = prueba::sinCodificador(prueba::FormatoPrueba::HEIC); !sin.empty()) {
            std::fprintf(stderr, "sin foto HEIC: %s\n", sin.c_str());
            return QString();
        }
        QElapsedTimer codificacion;
        codificacion.start();
        const QByteArray heic = prueba::bytesHEICEnTeselas(fotoDoce(), 512, 80);
        const QString ruta = carpeta->filePath(QStringLiteral("doce.heic"));
        if (heic.isEmpty() || !prueba::escribeBytes(ruta, heic))
            return QString();
        std::fprintf(stderr, "foto de 12 MP en HEIC de 8 × 6 teselas: %lld bytes, codificada en %lld ms\n",
                     static_cast<long long>(heic.size()), static_cast<long long>(codificacion.elapsed()));
        return ruta;
    }();
    return r;
}

/// It as a JPEG, at first use.
const QString& fotoJPEG12()
{
    static const QString r = [] {
        const QString ruta = carpeta->filePath(QStringLiteral("doce.jpg"));
        if (!prueba::guardaJPEG(fotoDoce(), ruta, 90))
            return QString();
        std::fprintf(stderr, "foto de 12 MP en JPEG: %lld bytes\n", static_cast<long long>(QFile(ruta).size()));
        return ruta;
    }();
    return r;
}

/// One bare libheif decode of the HEIC, in milliseconds, its bytes already
/// read.
double decodificacionHEIFDesnuda()
{
    static const QByteArray datos = [] {
        QFile a(fotoHEIC());
        a.open(QIODevice::ReadOnly);
        return a.readAll();
    }();
    return banco::decodificacionHEIFDesnuda(reinterpret_cast<const unsigned char*>(datos.constData()),
                                            static_cast<std::size_t>(datos.size()));
}

bool sinHEIC(benchmark::State& state)
{
    if (fotoHEIC().isEmpty())
        state.SkipWithError("no HEVC encoder in this system's libheif: no HEIC photo to measure");
    return fotoHEIC().isEmpty();
}

void BM_DecodificacionLibheif(benchmark::State& state)
{
    if (sinHEIC(state))
        return;
    for (auto _ : state)
        state.SetIterationTime(decodificacionHEIFDesnuda() / 1e3);
}

/// The game's decode for play of the HEIC (libheif, the pixels turned into
/// the game's format, scaled to the size in play), against a bare libheif
/// decode just before it.
void BM_DecodificacionHEICParaJugar(benchmark::State& state)
{
    if (sinHEIC(state))
        return;
    Proporcion p;
    for (auto _ : state) {
        const double desnuda = decodificacionHEIFDesnuda();
        QElapsedTimer reloj;
        reloj.start();
        const DibujoCargado r =
            cargaDibujoEscalado(fotoHEIC().toStdString(), 0, nullptr, plataforma->pixelesDispositivo());
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (!r.error.empty())
            state.SkipWithError(r.error.c_str());
        state.SetIterationTime(ms / 1e3);
        p.anota(desnuda, ms);
    }
    p.informa(state);
}

/// A photo dropped on the window, to its 192-piece board painted, against
/// `desnuda` (a bare decode of the same file) timed just before it. The
/// working file written behind the board is let finish between drops.
void soltadaHastaTablero(benchmark::State& state, const QString& archivo, const std::function<double()>& desnuda)
{
    Proporcion p;
    for (auto _ : state) {
        hasta([] { return !f().ocupado() && !f().escribiendo() && !f().cargandoArchivo(); });
        const double d = desnuda();
        QElapsedTimer reloj;
        reloj.start();
        t->Form_SoltarArchivo(archivo.toStdString());
        hasta([] { return !t->cargandoFoto(); });
        pintaTablero();
        const double ms = reloj.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1e3);
        p.anota(d, ms);
        if (t->tablero().Ultima_pieza() != 191 || t->PictureClip1().Width() <= 0)
            state.SkipWithError("not a 192-piece board of the photo");
    }
    hasta([] { return !f().escribiendo(); });
    p.informa(state);
}

void BM_HEIC12SoltadaHastaTablero(benchmark::State& state)
{
    if (sinHEIC(state))
        return;
    soltadaHastaTablero(state, fotoHEIC(), [] { return decodificacionHEIFDesnuda(); });
}

void BM_JPEG12SoltadaHastaTablero(benchmark::State& state)
{
    if (fotoJPEG12().isEmpty()) {
        state.SkipWithError("the 12 MP JPEG could not be written");
        return;
    }
    soltadaHastaTablero(state, fotoJPEG12(), [] { return decodificacionDesnuda(false, fotoJPEG12()); });
}

void BM_JPEGSoltadaHastaTablero(benchmark::State& state)
{
    soltadaHastaTablero(state, foto, [] { return decodificacionDesnuda(false, foto); });
}

void BM_Memoria(benchmark::State& state)
{
    for (auto _ : state) {
        abre([] {
            clicFoto();
            hasta([] { return !f().ocupado(); });
            pulsaCargar();
        });
        pintaTablero();
    }
    QCoreApplication::processEvents();
    std::vector<unsigned char>().swap(pixelesDesnudos);
    const double ahora = rssMB();
    state.counters["rss_antes_MB"] = rssInicialMB;
    state.counters["rss_despues_MB"] = ahora;
    constexpr double imagenMB = 6000.0 * 4000 * 4 / (1024 * 1024);  // the whole photo, 32-bit pixels
    state.counters["imagen_MB"] = imagenMB;
    state.counters["margen_MB"] = ahora - rssInicialMB - imagenMB;
    // With the photo in a 192-piece game against the built-in picture.
    state.counters["anonima_antes_MB"] = anonimaInicialMB;
    state.counters["anonima_despues_MB"] = anonimaMB();
    state.counters["anonima_mas_MB"] = anonimaMB() - anonimaInicialMB;
}

} // namespace
} // namespace tes

int main(int argc, char* argv[])
{
    using namespace tes;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray runtime = QByteArray("/tmp/teselario-bench-navegador-") + QByteArray::number(getpid());
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    QFile::setPermissions(QString::fromLocal8Bit(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Teselario"));
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    carpeta = &dir;
    foto = dir.filePath(QStringLiteral("foto.jpg"));
    if (!prueba::guardaJPEG(prueba::fotoSintetica(6000, 4000, 2024), foto, 90))
        return 1;
    std::fprintf(stderr, "foto de 24 MP: %lld bytes\n", static_cast<long long>(QFile(foto).size()));
    fotoConVideo = dir.filePath(QStringLiteral("con-video.jpg"));
    if (!QFile::copy(foto, fotoConVideo) || !prueba::anadeColaDeVideo(fotoConVideo, 8 << 20))
        return 1;
    // The desktop's thumbnail cache: the benchmark's own. The entry is
    // made as a file manager makes it: the photo scaled down to 256.
    const QString cache = dir.filePath(QStringLiteral("cache"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    fotoEnCache = dir.filePath(QStringLiteral("foto-en-cache.jpg"));
    QImageReader reducida(foto);
    reducida.setScaledSize(QSize(256, 171));
    if (!QFile::copy(foto, fotoEnCache)
        || !prueba::guardaEntradaCache(reducida.read(), prueba::rutaEntradaCache(cache, QStringLiteral("large"), fotoEnCache),
                                       prueba::uriMiniatura(fotoEnCache), prueba::mtimeMiniatura(fotoEnCache)))
        return 1;
    fotoConMiniatura = dir.filePath(QStringLiteral("foto-con-miniatura.jpg"));
    QImageReader miniatura(foto);
    miniatura.setScaledSize(QSize(320, 213));
    if (!QFile::copy(foto, fotoConMiniatura)
        || !prueba::anadeMiniaturaExif(fotoConMiniatura, prueba::bytesJPEG(miniatura.read(), 85), 1))
        return 1;
    muchosBarridos = dir.filePath(QStringLiteral("barridos.jpg"));
    const int n = prueba::guardaJPEGMuchosBarridos(3000, 2000, muchosBarridos);
    if (n <= 1000)
        return 1;
    std::fprintf(stderr, "archivo de %d barridos (3000 × 2000): %lld bytes\n", n,
                 static_cast<long long>(QFile(muchosBarridos).size()));
    fotoReinicios = dir.filePath(QStringLiteral("reinicios.jpg"));
    prueba::OpcionesJPEG reinicios;
    reinicios.filasPorReinicio = 1;
    if (!prueba::guardaJPEGConOpciones(prueba::fotoSintetica(6000, 4000, 2024), fotoReinicios, reinicios))
        return 1;
    std::fprintf(stderr, "foto de 24 MP con reinicios en cada fila de MCU: %lld bytes\n",
                 static_cast<long long>(QFile(fotoReinicios).size()));
    QDir::setCurrent(dir.path());
    PlataformaQt p;
    plataforma = &p;
    programa = Main(p);
    auto* splash = dynamic_cast<VentanaQt&>(programa->presentacion()->ventana()).superficie();
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    t = programa->teselario();
    t->N_piezas_Click(2);
    QCoreApplication::processEvents();
    rssInicialMB = rssMB();
    anonimaInicialMB = anonimaMB();

    BENCHMARK(BM_DecodificacionLibjpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    BENCHMARK(BM_DecodificacionLibjpegOctavo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    BENCHMARK(BM_VistaEscalada)->Unit(benchmark::kMillisecond)->Iterations(5);
    BENCHMARK(BM_DecodificacionCompleta)->Unit(benchmark::kMillisecond)->Iterations(5);
    BENCHMARK(BM_VistaConVideoDetras)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    BENCHMARK(BM_VistaDesdeCacheDeMiniaturas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_VistaDesdeMiniaturaExif)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_CompletaConVideoDetras)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    BENCHMARK(BM_DecodificadorReiniciosUnaPasada)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
    BENCHMARK(BM_DecodificadorReiniciosEnFranjas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
    BENCHMARK(BM_DecodificadorReiniciosVistaUnaPasada)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
    BENCHMARK(BM_DecodificadorReiniciosVistaEnFranjas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
    BENCHMARK(BM_VistaConReinicios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    BENCHMARK(BM_CompletaConReinicios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    BENCHMARK(BM_RechazoMuchosBarridosVista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    BENCHMARK(BM_RechazoMuchosBarridosCompleta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    BENCHMARK(BM_MuchosBarridosSinLimite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    BENCHMARK(BM_GuardaYLeeBMP)->Unit(benchmark::kMillisecond)->Iterations(3);
    BENCHMARK(BM_ClicHastaVista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_ClicHastaVistaDesdeCache)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_CargarConDecodificacionHecha)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_PrimeraCargaConDecodificacionHecha)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_ClicYCargarEnSeguida)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_ClicHastaVistaConReinicios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_ClicYCargarEnSeguidaConReinicios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_DecodificacionLibheif)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_DecodificacionHEICParaJugar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
    BENCHMARK(BM_HEIC12SoltadaHastaTablero)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
    BENCHMARK(BM_JPEG12SoltadaHastaTablero)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
    BENCHMARK(BM_JPEGSoltadaHastaTablero)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);
    BENCHMARK(BM_PartidaNueva192)->Unit(benchmark::kMillisecond)->Iterations(5);
    BENCHMARK(BM_Memoria)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    plataforma->esperaTrabajos();
    programa.reset();
    QCoreApplication::processEvents();
    return 0;
}
