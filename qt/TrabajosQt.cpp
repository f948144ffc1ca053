// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/TrabajosQt.h"

#include "qt/ArchivosDibujo.h"
#include "qt/DecodificaFoto.h"
#include "qt/DecodificaJPEG.h"
#include "qt/FuenteDibujoQt.h"
#include "qt/Manejadores.h"
#include "qt/MiniaturaJPEG.h"
#include "qt/UnidadesQt.h"
#include "platform/Carpetas.h"
#include "platform/RevisionFoto.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <variant>

namespace tes {

TrabajosQt::TrabajosQt()
{
    // A preview and a whole picture decode side by side.
    hilos_.setMaxThreadCount(2);
}

/// Once armed, waits for a paint of any window and for `minimo` ms to pass,
/// then runs `alPintar` once that paint is over.
class VigiaPintado : public QObject
{
public:
    void arma(std::function<void()> alPintar, int minimo)
    {
        alPintar_ = std::move(alPintar);
        pintado_ = false;
        const std::uint64_t vuelta = ++vuelta_;
        listo_ = minimo <= 0;
        if (!listo_)
            QTimer::singleShot(minimo, this, [this, vuelta] {
                if (vuelta != vuelta_)
                    return;
                listo_ = true;
                if (pintado_)
                    dispara();
            });
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && alPintar_ && !pintado_) {
            pintado_ = true;
            if (listo_)
                QTimer::singleShot(0, this, [this, vuelta = vuelta_] {
                    if (vuelta == vuelta_)
                        dispara();
                });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    void dispara()
    {
        if (alPintar_)
            std::exchange(alPintar_, {})();
    }

    std::function<void()> alPintar_;
    std::uint64_t vuelta_ = 0;
    bool pintado_ = false;
    bool listo_ = false;
};

namespace {

/// How long a job waits for a paint that does not come (no screen, nothing
/// left to draw).
constexpr int EsperaMaximaPintado = 500;

} // namespace

TrabajosQt::~TrabajosQt()
{
    if (vigia_)
        qApp->removeEventFilter(vigia_.get());
    hilos_.waitForDone();
}

void TrabajosQt::lanzaTrasPrimerPintado(std::function<void()> trabajo, std::function<void()> entrega)
{
    if (pintado_ || !qApp) {
        lanza(std::move(trabajo), std::move(entrega));
        return;
    }
    lanzaTrasPintado(std::move(trabajo), std::move(entrega), 0);
}

void TrabajosQt::lanzaTrasPintado(std::function<void()> trabajo, std::function<void()> entrega, int minimo)
{
    if (!qApp) {
        lanza(std::move(trabajo), std::move(entrega));
        return;
    }
    ++pendientes_;
    enEspera_.emplace_back(std::move(trabajo), std::move(entrega));
    if (enEspera_.size() > 1)
        return;  // already watching
    if (!vigia_)
        vigia_ = std::make_unique<VigiaPintado>();
    const std::uint64_t vuelta = ++vueltaEspera_;
    vigia_->arma(
        [this, vuelta] {
            if (vuelta == vueltaEspera_)
                sueltaEnEspera();
        },
        minimo);
    qApp->installEventFilter(vigia_.get());
    QTimer::singleShot(std::max(minimo, 0) + EsperaMaximaPintado, vigia_.get(), [this, vuelta] {
        if (vuelta == vueltaEspera_)
            sueltaEnEspera();
    });
}

void TrabajosQt::sueltaEnEspera()
{
    pintado_ = true;
    if (enEspera_.empty())
        return;
    ++vueltaEspera_;  // the watch of this batch is over
    vigia_->arma({}, 0);
    qApp->removeEventFilter(vigia_.get());
    for (auto& [trabajo, entrega] : std::exchange(enEspera_, {})) {
        --pendientes_;
        lanza(std::move(trabajo), std::move(entrega));
    }
}

void TrabajosQt::lanza(std::function<void()> trabajo, std::function<void()> entrega)
{
    ++pendientes_;
    hilos_.start([this, trabajo = std::move(trabajo), entrega = std::move(entrega)]() mutable {
        trabajo();
        QMetaObject::invokeMethod(
            qApp,
            [this, entrega = std::move(entrega)] {
                --pendientes_;
                protege(entrega);
            },
            Qt::QueuedConnection);
    });
}

void TrabajosQt::espera()
{
    // Whoever waits for the jobs wants them done, painted frame or not.
    sueltaEnEspera();
    while (pendientes_ > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

namespace {

/// A picture the decoder already brought near the size, finished smoothly.
QImage aLado(QImage imagen, QSize guardado, int ladoMaximo)
{
    const QSize escalado = tamanoEscalado(guardado, ladoMaximo);
    if (imagen.size() == escalado)
        return imagen;
    return imagen.scaled(escalado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

namespace {

/// A photo decoded off the user-interface thread, before its last steps:
/// its pixels as stored (possibly scaled down by the decoder), its size as
/// stored, and the turn and mirroring it still needs.
struct Decodificada
{
    QImage imagen;
    QSize guardado;
    QImageIOHandler::Transformations orientacion = QImageIOHandler::TransformationNone;
};

/// A JPEG through libjpeg, at the decoder's own scale; the message for the
/// player when it cannot be used.
std::variant<Decodificada, std::string> decodificaComoJPEG(const std::string& bytes, const std::string& ruta,
                                                           int ladoMaximo, const std::atomic<bool>* abandono,
                                                           TamanoPixeles pantallaEnJuego)
{
    // Scans counted over the bytes before any decoding: a hostile file is
    // refused in a few milliseconds rather than after a thousand passes
    // over its picture (the decoder's own limit stays as well).
    if (recorreJPEG(bytes).barridos > maximoBarridosJPEG)
        return textoNoSeCarga(ruta, causaDemasiadosBarridos());
    const QByteArray datos = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    auto jpeg = decodificaJPEG(datos, ruta, ladoMaximo, abandono, 0, pantallaEnJuego);
    if (!jpeg)
        return textoNoSeCarga(ruta, causaDatosNoValidos);
    // Told by the decoder itself: the data stop before the last scan is
    // whole. Anything after the end marker does not matter.
    if (jpeg->incompleto)
        return textoNoSeCarga(ruta, causaIncompleta);
    return Decodificada{std::move(jpeg->imagen), jpeg->guardado, jpeg->orientacion};
}

/// A PNG, WebP, HEIC or AVIF, whole (its parts walked first).
Decodificada decodificaOtra(const std::string& bytes, FormatoFoto formato, const std::string& ruta,
                            const std::atomic<bool>* abandono)
{
    FotoDecodificada foto = decodificaFoto(bytes, formato, ruta, abandono);
    const QSize guardado = foto.imagen.size();
    return Decodificada{std::move(foto.imagen), guardado, foto.orientacion};
}

/// Where a picture of a photo may come from.
enum class Origen {
    /// A smaller picture already made of the photo when one will do (for a
    /// preview), else the photo decoded.
    MiniaturaOFoto,
    /// A JPEG decoded, scaling down as it decodes; other formats, whose
    /// decoders cannot, are left undecoded (an empty picture, no error).
    SoloJPEG,
};

/// cargaDibujoEscalado, taking its picture only from `origen`.
DibujoCargado cargaDesde(Origen origen, const std::string& ruta, int ladoMaximo, const std::atomic<bool>* abandono,
                         TamanoPixeles pantallaEnJuego)
{
    DibujoCargado r;
    try {
        if (abandono && abandono->load())
            throw DecodificacionAbandonada();
        // A preview from a smaller picture already made of the photo, when
        // there is one: the whole picture's decode beside it checks the file.
        if (origen == Origen::MiniaturaOFoto)
            if (std::optional<DibujoCargado> vista = vistaDeMiniatura(ruta, ladoMaximo, abandono))
                return std::move(*vista);
        // Opened without waiting and refused unless it is a regular file
        // holding the signature of a photo the game takes; its format is
        // told by those bytes, whatever its name says.
        std::string bytes;
        if (std::string defecto = leeArchivoFoto(ruta, bytes); !defecto.empty()) {
            r.error = std::move(defecto);
            return r;
        }
        const FormatoFoto formato = formatoFoto(bytes);
        if (origen == Origen::SoloJPEG && formato != FormatoFoto::JPEG)
            return r;
        std::variant<Decodificada, std::string> decodificada =
            formato == FormatoFoto::JPEG ? decodificaComoJPEG(bytes, ruta, ladoMaximo, abandono, pantallaEnJuego)
                                         : decodificaOtra(bytes, formato, ruta, abandono);
        if (auto* error = std::get_if<std::string>(&decodificada)) {
            r.error = std::move(*error);
            return r;
        }
        Decodificada& foto = std::get<Decodificada>(decodificada);
        std::string().swap(bytes);  // the file's bytes are not needed any more
        if (abandono && abandono->load())
            throw DecodificacionAbandonada();
        // Scaled as stored, then turned upright: the box follows the
        // picture as shown, and the turn has the fewest pixels to move.
        const QImageIOHandler::Transformations t = foto.orientacion;
        const bool gira = t & QImageIOHandler::TransformationRotate90;
        const QSize erguido = gira ? foto.guardado.transposed() : foto.guardado;
        r.anchoOriginal = erguido.width();
        r.altoOriginal = erguido.height();
        QImage imagen = std::move(foto.imagen);
        if (ladoMaximo > 0) {
            imagen = aLado(std::move(imagen), foto.guardado, ladoMaximo);
        } else if (pantallaEnJuego.ancho > 0 && pantallaEnJuego.alto > 0) {
            r.ruta = ruta;
            // The size a JPEG of this size plays at: a JPEG comes at it
            // straight from its decoder (or at a half, far larger than the
            // screens); the rest of the way smoothly, kept as decoded should
            // that fail.
            const TamanoPixeles enJuego = tamanoFotoEnJuego({r.anchoOriginal, r.altoOriginal}, pantallaEnJuego);
            const QSize destino = gira ? QSize(enJuego.alto, enJuego.ancho) : QSize(enJuego.ancho, enJuego.alto);
            if (imagen.width() > destino.width() || imagen.height() > destino.height()) {
                QImage escalada = imagen.scaled(destino, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                if (!escalada.isNull())
                    imagen = std::move(escalada);
            }
        }
        imagen = derecha(std::move(imagen), t);
        r.dibujo = FuenteDibujoQt::crea(std::move(imagen));
    } catch (const ErrorPlataforma& e) {
        r = DibujoCargado{};
        r.error = e.what();
    } catch (const std::bad_alloc&) {
        r = DibujoCargado{};
        r.error = "No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta);
    }
    return r;
}

} // namespace

DibujoCargado cargaMiniatura(const std::string& ruta, int ladoMaximo, const std::atomic<bool>* abandono)
{
    try {
        if (std::optional<DibujoCargado> vista = vistaDeMiniatura(ruta, ladoMaximo, abandono))
            return std::move(*vista);
        // No thumbnail: a JPEG decoded at the smallest of its decoder's
        // scales that still fills the preview. At an eighth the decoder
        // skips most of its work on each block, so this preview comes well
        // before the picture in play decoded beside it.
        DibujoCargado r = cargaDesde(Origen::SoloJPEG, ruta, ladoMaximo, abandono, {});
        if (r.error.empty())
            return r;
    } catch (const ErrorPlataforma&) {  // abandoned, or of no use
    } catch (const std::bad_alloc&) {
    }
    return {};
}

DibujoCargado cargaDibujoEscalado(const std::string& ruta, int ladoMaximo, const std::atomic<bool>* abandono,
                                  TamanoPixeles pantallaEnJuego)
{
    return cargaDesde(Origen::MiniaturaOFoto, ruta, ladoMaximo, abandono, pantallaEnJuego);
}

} // namespace tes
