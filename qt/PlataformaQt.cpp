// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PlataformaQt.h"

#include "qt/ArchivosDibujo.h"
#include "qt/BMPRapido.h"
#include "qt/CacheEscalado.h"
#include "qt/CajaMensaje.h"
#include "qt/DecodificaJPEG.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/ListasQt.h"
#include "qt/Manejadores.h"
#include "qt/TemporizadorQt.h"
#include "qt/UnidadesQt.h"
#include "qt/VentanaQt.h"
#include "qt/WidgetVentana.h"

#include "platform/RevisionFoto.h"
#include "music/device/MMControl1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {

namespace {

Twips calculaTwipsPorPixel()
{
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const double dpi = pantalla ? pantalla->logicalDotsPerInch() : 96.0;
    return static_cast<Twips>(dpi > 0 ? 1440.0 / dpi : 15.0);
}

QSize pixelesPantalla()
{
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->geometry().size() : QSize(0, 0);
}

QString nombreUsuario()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    if (u.isEmpty())
        u = QStringLiteral("usuario");
    return u;
}

} // namespace

PlataformaQt::PlataformaQt(std::string nombreInstancia)
    : tpp_(calculaTwipsPorPixel())
    , nombreInstancia_(std::move(nombreInstancia))
{
    preparaLecturaDibujos();
}

PlataformaQt::~PlataformaQt()
{
    if (candadoProbado_ && !otra_)
        registraCandado(nullptr);
    if (canal_)
        registraCanal(nullptr);
}

Tamano PlataformaQt::tamanoPantalla() const
{
    const QSize s = pixelesPantalla();
    return {aTwips(s.width(), tpp_), aTwips(s.height(), tpp_)};
}

void PlataformaQt::preparaCeldasComo(const Dibujo& nuevo, const Dibujo& actual, int columnas, int filas)
{
    const FuenteDibujoQt* fuente = FuenteDibujoQt::de(nuevo);
    if (!fuente || actual.vacio() || columnas < 1 || filas < 1)
        return;
    // The sizes the current picture's cells are drawn at (a cell may be a
    // pixel wider than another: the grid's edges fall on whole pixels).
    const int anchoActual = actual.ancho() / columnas;
    const int altoActual = actual.alto() / filas;
    std::vector<QSize> destinos;
    for (const CacheEscalado::Destino& d : CacheEscalado::destinosDe(actual))
        if (std::abs(d.parte.width() - anchoActual) <= 1 && std::abs(d.parte.height() - altoActual) <= 1)
            destinos.push_back(d.dispositivo);
    const int ancho = nuevo.ancho() / columnas;
    const int alto = nuevo.alto() / filas;
    if (destinos.empty() || ancho < 1 || alto < 1 || nuevo.recorte() != RectPixeles{0, 0, fuente->ancho(), fuente->alto()})
        return;
    struct Copia
    {
        double sx, sy;
        QImage imagen;
    };
    auto hechas = std::make_shared<std::vector<Copia>>();
    trabajos_->lanza(
        [nuevo, destinos, ancho, alto, hechas] {
            const QImage& imagen = FuenteDibujoQt::de(nuevo)->imagen();
            for (const QSize& d : destinos) {
                const double sx = static_cast<double>(d.width()) / ancho;
                const double sy = static_cast<double>(d.height()) / alto;
                const int w = static_cast<int>(std::lround(imagen.width() * sx));
                const int h = static_cast<int>(std::lround(imagen.height() * sy));
                // Only ever smaller: a cell drawn larger than it is scales as today.
                if (w < 1 || h < 1 || w >= imagen.width() || h >= imagen.height())
                    continue;
                hechas->push_back({sx, sy, imagen.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
            }
        },
        [nuevo, hechas] {
            for (Copia& c : *hechas)
                CacheEscalado::siembra(nuevo, c.sx, c.sy, std::move(c.imagen));
        });
}

TamanoPixeles PlataformaQt::pixelesDispositivo() const
{
    // Every screen counts: a window may be moved to any of them.
    TamanoPixeles mayor;
    for (const QScreen* pantalla : QGuiApplication::screens()) {
        const QSize s = pantalla->geometry().size() * pantalla->devicePixelRatio();
        mayor.ancho = std::max(mayor.ancho, s.width());
        mayor.alto = std::max(mayor.alto, s.height());
    }
    return mayor;
}

std::string PlataformaQt::carpetaPrograma() const
{
    return aTexto(QCoreApplication::applicationDirPath());
}

std::string PlataformaQt::carpetaCache() const
{
    return aTexto(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

namespace {

/// A folder only this user may use: it exists (made here if not), is a
/// folder and not a link, belongs to this user and nobody else may enter
/// it. A folder anybody could have made in the shared temporary folder
/// must prove all that before a lock in it is believed.
bool carpetaPropia(const QString& carpeta)
{
    const QByteArray ruta = QFile::encodeName(carpeta);
    if (::mkdir(ruta.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat estado{};
    return ::lstat(ruta.constData(), &estado) == 0 && S_ISDIR(estado.st_mode) && estado.st_uid == ::getuid()
           && (estado.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

/// Where the lock and the channel of this user's session live: the
/// session's runtime folder, or without one a folder of this user's own in
/// the temporary folder, named by the user's number. Empty when neither
/// can be trusted.
QString carpetaSesion()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // The toolkit checks the folder's owner and mode itself.
        const QString sesion = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!sesion.isEmpty())
            return sesion;
    }
    const QString propia = QDir::tempPath() + QStringLiteral("/teselario-") + QString::number(::getuid());
    return carpetaPropia(propia) ? propia : QString();
}

/// Whether another process holds the lock at `ruta`, taking it when not.
/// A lock that cannot be made (a folder the player cannot write) says
/// nothing: false, and `candado` stays unlocked.
bool tomadoPorOtro(std::unique_ptr<QLockFile>& candado, const QString& ruta)
{
    // The lock reads what stands at its name: a pipe or a device there
    // would be waited on, on the user-interface thread. It is no lock.
    struct stat estado{};
    if (::lstat(QFile::encodeName(ruta).constData(), &estado) == 0 && !S_ISREG(estado.st_mode)) {
        candado.reset();
        return false;
    }
    candado = std::make_unique<QLockFile>(ruta);
    return !candado->tryLock(0) && candado->error() == QLockFile::LockFailedError;
}

} // namespace

bool PlataformaQt::otraInstancia()
{
    // The locks are taken at the first question and held for the life of
    // the process; a crashed holder's lock counts as stale.
    if (!candadoProbado_) {
        candadoProbado_ = true;
        const QString nombre = QLatin1Char('.') + aQString(nombreInstancia_) + QStringLiteral(".lock");
        // Beside the working file: copies of other sessions (another
        // XDG_RUNTIME_DIR, another display) would share it, and closing one
        // would delete the file the other plays with. The working file goes
        // beside the program, or to the cache folder where the program's
        // cannot be written.
        bool otra = tomadoPorOtro(candadoTrabajo_, aQString(carpetaPrograma()) + QLatin1Char('/') + nombre);
        if (!otra && !(candadoTrabajo_ && candadoTrabajo_->isLocked())) {
            const QString cache = aQString(carpetaCache());
            QDir().mkpath(cache);
            otra = tomadoPorOtro(candadoTrabajo_, cache + QLatin1Char('/') + nombre);
        }
        // In the session's folder: the copy later starts of this session
        // hand their photos to.
        const QString sesion = carpetaSesion();
        if (!otra && !sesion.isEmpty())
            otra = tomadoPorOtro(candado_, sesion + QLatin1Char('/') + aQString(nombreInstancia_) + QLatin1Char('-')
                                               + nombreUsuario() + QStringLiteral(".lock"));
        otra_ = otra;
        if (otra_) {
            // A second copy holds nothing: the first keeps both places.
            if (candadoTrabajo_)
                candadoTrabajo_->unlock();
        } else {
            registraCandado(candado_ && candado_->isLocked() ? candado_.get() : nullptr, candadoTrabajo_.get());
        }
        if (!otra_ && candado_ && candado_->isLocked()) {
            // The holder of the lock takes the photos later starts hand in.
            canal_ = std::make_unique<CanalInstancia>(rutaCanal());
            canal_->escucha();
            registraCanal(canal_.get());
        }
    }
    return otra_;
}

QString PlataformaQt::rutaCanal() const
{
    const QString carpeta = carpetaSesion();
    if (carpeta.isEmpty())
        return {};
    return carpeta + QLatin1Char('/') + aQString(nombreInstancia_) + QLatin1Char('-') + nombreUsuario()
           + QStringLiteral(".socket");
}

void PlataformaQt::entregaAOtraInstancia(const std::string& ruta, std::function<void(bool entregada)> alTerminar)
{
    // Connecting and writing may wait: off the user-interface thread.
    auto entregada = std::make_shared<bool>(false);
    trabajos_->lanza(
        [entregada, canal = rutaCanal(), ruta] { *entregada = !canal.isEmpty() && CanalInstancia::envia(canal, ruta); },
                     [entregada, alTerminar = std::move(alTerminar)] { alTerminar(*entregada); });
}

void PlataformaQt::alRecibirRuta(std::function<void(const std::string& ruta)> alRecibir)
{
    if (canal_)
        canal_->alRecibir(std::move(alRecibir));
}

bool PlataformaQt::hayModalAbierta() const
{
    return QApplication::activeModalWidget() != nullptr;
}

void PlataformaQt::cambiaCarpeta(const std::string& carpeta)
{
    if (!QDir::setCurrent(aQString(carpeta)))
        throw ErrorPlataforma("No se encuentra la ruta de acceso: " + carpeta);
}

std::string PlataformaQt::carpetaActual() const
{
    return aTexto(QDir::currentPath());
}

void PlataformaQt::termina(int codigo)
{
    terminaAhora(codigo);
}

void PlataformaQt::alPedirFin(std::function<void()> alPedir)
{
    senalesFin_.reset();
    senalesFin_ = std::make_unique<SenalesFin>(std::move(alPedir));
}

double PlataformaQt::segundosDelDia() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

std::unique_ptr<Ventana> PlataformaQt::creaVentana(const DisenoVentana& diseno)
{
    return std::make_unique<VentanaQt>(diseno, tpp_);
}

std::unique_ptr<Temporizador> PlataformaQt::creaTemporizador()
{
    return std::make_unique<TemporizadorQt>();
}

namespace {

QMessageBox::Icon iconoCaja(IconoMensaje icono)
{
    switch (icono) {
    case IconoMensaje::Ninguno: return QMessageBox::NoIcon;
    case IconoMensaje::Exclamacion: return QMessageBox::Warning;
    case IconoMensaje::Critico: return QMessageBox::Critical;
    case IconoMensaje::Informacion: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Without a title the box carries the program's name.
QString tituloCaja(const std::string& titulo)
{
    return titulo.empty() ? QCoreApplication::applicationName() : aQString(titulo);
}

} // namespace

void PlataformaQt::mensaje(const std::string& texto, const std::string& titulo, IconoMensaje icono)
{
    QMessageBox caja(iconoCaja(icono), tituloCaja(titulo), textoCaja(aQString(texto)), QMessageBox::Ok);
    caja.setWindowModality(Qt::ApplicationModal);
    WidgetVentana::delanteDe(&caja, WidgetVentana::ventanaAlFrente(&caja));
    caja.exec();
}

bool PlataformaQt::preguntaReintentar(const std::string& texto, const std::string& titulo, IconoMensaje icono)
{
    QMessageBox caja(iconoCaja(icono), tituloCaja(titulo), textoCaja(aQString(texto)),
                     QMessageBox::Retry | QMessageBox::Cancel);
    // The game's own words, whatever translations the toolkit has.
    caja.button(QMessageBox::Retry)->setText(QStringLiteral("Reintentar"));
    caja.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    caja.setDefaultButton(QMessageBox::Retry);
    caja.setEscapeButton(QMessageBox::Cancel);
    caja.setWindowModality(Qt::ApplicationModal);
    WidgetVentana::delanteDe(&caja, WidgetVentana::ventanaAlFrente(&caja));
    return caja.exec() == QMessageBox::Retry;
}

std::optional<std::string> PlataformaQt::dialogoAbrirArchivo(const AjustesDialogoArchivo& ajustes)
{
    QFileDialog dialogo;
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name may be typed; whether the file exists is the caller's matter.
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(aQString(ajustes.descripcionFiltro) + QStringLiteral(" (") + aQString(ajustes.patronFiltro)
                          + QStringLiteral(")"));
    if (!ajustes.extensionDefecto.empty())
        dialogo.setDefaultSuffix(aQString(ajustes.extensionDefecto));
    if (!ajustes.nombreInicial.empty())
        dialogo.selectFile(aQString(ajustes.nombreInicial));
    dialogo.setWindowModality(Qt::ApplicationModal);
    WidgetVentana::delanteDe(&dialogo, WidgetVentana::ventanaAlFrente(&dialogo));
    while (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
        const QString elegido = dialogo.selectedFiles().constFirst();
        if (ajustes.rutaDebeExistir && !QFileInfo(elegido).absoluteDir().exists()) {
            QMessageBox::warning(&dialogo, dialogo.windowTitle(),
                                 textoCaja(QStringLiteral("La carpeta no existe:\n%1").arg(QFileInfo(elegido).absolutePath())));
            continue;
        }
        return aTexto(elegido);
    }
    return std::nullopt;
}

Dibujo PlataformaQt::cargaDibujo(const std::string& ruta)
{
    return cargaDibujoArchivo(ruta);
}

Dibujo PlataformaQt::releeDibujo(const std::string& ruta, const Dibujo& guardado)
{
    // Read through and compared with the picture saved: the same pixels need
    // no second copy of a photo's hundred megabytes.
    if (const auto* fuente = FuenteDibujoQt::de(guardado)) {
        const RectPixeles& r = guardado.recorte();
        if (mismoBMP32(aQString(ruta), fuente->imagen(), QRect(r.x, r.y, r.ancho, r.alto)))
            return guardado;
    }
    return cargaDibujoArchivo(ruta);
}

void PlataformaQt::guardaBMP(const Dibujo& dibujo, const std::string& ruta)
{
    guardaDibujoBMP(dibujo, ruta);
}

Dibujo PlataformaQt::dibujoIncorporado(DibujoIncorporado cual)
{
    return dibujoDeRecursos(cual);
}

std::unique_ptr<ControlMultimedia> PlataformaQt::creaControlMultimedia()
{
    return creaMMControl1(*this);
}

namespace {

QWidget* superficieDe(Ventana& padre)
{
    auto* v = dynamic_cast<VentanaQt*>(&padre);
    if (!v || !v->superficie())
        throw ErrorPlataforma("La ventana ya no existe");
    return v->superficie();
}

} // namespace

std::unique_ptr<ListaUnidades> PlataformaQt::creaListaUnidades(Ventana& padre)
{
    return std::make_unique<ListaUnidadesQt>(superficieDe(padre), tpp_);
}

std::unique_ptr<ListaCarpetas> PlataformaQt::creaListaCarpetas(Ventana& padre)
{
    return std::make_unique<ListaCarpetasQt>(superficieDe(padre), tpp_);
}

std::unique_ptr<ListaArchivos> PlataformaQt::creaListaArchivos(Ventana& padre)
{
    return std::make_unique<ListaArchivosQt>(superficieDe(padre), tpp_);
}

std::unique_ptr<BotonComando> PlataformaQt::creaBoton(Ventana& padre)
{
    return std::make_unique<BotonQt>(superficieDe(padre), tpp_);
}

void PlataformaQt::cargaMiniaturaAsincrona(const std::string& ruta, int ladoMaximo,
                                           std::function<void(DibujoCargado)> alTerminar, Abandono abandono)
{
    auto r = std::make_shared<DibujoCargado>();
    trabajos_->lanza([r, ruta, ladoMaximo, abandono] { *r = cargaMiniatura(ruta, ladoMaximo, abandono.get()); },
                     [r, alTerminar = std::move(alTerminar)] { alTerminar(std::move(*r)); });
}

void PlataformaQt::cargaEnJuegoAsincrona(const std::string& ruta, TamanoPixeles pantalla,
                                         std::function<void(DibujoCargado)> alTerminar, Abandono abandono)
{
    auto r = std::make_shared<DibujoCargado>();
    trabajos_->lanza([r, ruta, pantalla, abandono] { *r = cargaDibujoEscalado(ruta, 0, abandono.get(), pantalla); },
                     [r, alTerminar = std::move(alTerminar)] { alTerminar(std::move(*r)); });
}

void PlataformaQt::cargaEnJuegoSinPrisa(const std::string& ruta, TamanoPixeles pantalla,
                                       std::function<void(DibujoCargado)> alTerminar)
{
    auto r = std::make_shared<DibujoCargado>();
    trabajos_->lanzaTrasPrimerPintado([r, ruta, pantalla] { *r = cargaDibujoEscalado(ruta, 0, nullptr, pantalla); },
                             [r, alTerminar = std::move(alTerminar)] { alTerminar(std::move(*r)); });
}

DibujoCargado PlataformaQt::cargaDibujoEntero(const std::string& ruta)
{
    return cargaDibujoEscalado(ruta, 0);
}

void PlataformaQt::devuelveMemoriaLibre()
{
    malloc_trim(0);
}

void PlataformaQt::guardaBMPDeFoto(const std::string& foto, TamanoPixeles tamano, const std::string& ruta)
{
    // A JPEG goes straight from the file to the bitmap, a band of rows at a
    // time: the photo's whole pixels are never held. A JPEG stored turned,
    // one the streaming decode does not take, and a photo of any other
    // format (whose decoders give the whole picture at once) are decoded
    // whole the usual way.
    std::string bytes;
    if (std::string defecto = leeArchivoFoto(foto, bytes); !defecto.empty())
        throw FotoNoDisponible(defecto);
    if (formatoFoto(bytes) != FormatoFoto::JPEG) {
        std::string().swap(bytes);
        Plataforma::guardaBMPDeFoto(foto, tamano, ruta);
        return;
    }
    if (recorreJPEG(bytes).barridos > maximoBarridosJPEG)
        throw FotoNoDisponible(textoNoSeCarga(foto, causaDemasiadosBarridos()));
    const QByteArray datos = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString error = guardaBMP32EnFranjas(
        tamano.ancho, tamano.alto, aQString(ruta),
        [&](const std::function<bool(const uchar*, int, int, qsizetype)>& entrega) {
            return decodificaJPEGEnFranjas(datos, foto, QSize(tamano.ancho, tamano.alto), entrega);
        });
    if (error == QLatin1String("-")) {
        Plataforma::guardaBMPDeFoto(foto, tamano, ruta);
        return;
    }
    if (!error.isEmpty())
        throw ErrorPlataforma(
            QStringLiteral("No se puede guardar la imagen en %1: %2").arg(aQString(ruta), error).toStdString());
}

namespace {
/// How long work nobody waits for leaves the new frame alone, at the least:
/// a load's board is painted well within it.
constexpr int EsperaSinPrisa = 200;
} // namespace

void PlataformaQt::enSegundoPlano(std::function<void()> trabajo, std::function<void(std::string error)> alTerminar)
{
    auto error = std::make_shared<std::string>();
    trabajos_->lanzaTrasPintado(
        [error, trabajo = std::move(trabajo)] {
            try {
                trabajo();
            } catch (const std::exception& e) {
                *error = e.what();
                if (error->empty())
                    *error = "Error desconocido";
            }
        },
        [error, alTerminar = std::move(alTerminar)] { alTerminar(*error); }, EsperaSinPrisa);
}

void PlataformaQt::esperaTrabajos()
{
    trabajos_->espera();
}

void PlataformaQt::publica(std::function<void()> funcion)
{
    QMetaObject::invokeMethod(
        qApp, [f = std::move(funcion)] { protege(f); }, Qt::QueuedConnection);
}

void PlataformaQt::procesaEventos()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace tes
