// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/F_carga_grafico.h"

#include "platform/Disco.h"
#include "picture/ArchivoTrabajo.h"
#include "picture/PictureClip.h"
#include "engine/Tablero.h"

#include <algorithm>
#include <utility>

namespace tes {

namespace {

DisenoVentana disenoCargaGrafico()
{
    DisenoVentana d;
    d.titulo = "CARGAR GRAFICO";
    d.icono = IconoVentana::Juego;
    d.mostrarEnBarraTareas = false;
    d.fondo = {212, 208, 200};
    d.anchoInterior = 7905;
    d.altoInterior = 5280;
    return d;
}

} // namespace

template <class F>
auto F_carga_grafico::resultado(F f)
{
    return [this, vivo = std::weak_ptr<int>(vivo_), f = std::move(f)](auto&& r) {
        if (vivo.expired())
            return;
        evento_([&] { f(r); });
    };
}

F_carga_grafico::F_carga_grafico(Plataforma& plataforma, PictureClip& recorte, ArchivoTrabajo& archivoTrabajo,
                                 Evento evento, std::function<void()> alCerrar)
    : plataforma_(plataforma)
    , recorte_(recorte)
    , archivoTrabajo_(archivoTrabajo)
    , evento_(std::move(evento))
    , ventana_(plataforma.creaVentana(disenoCargaGrafico()))
{
    Ventana& v = *ventana_;
    // Design: the lists in tab order, the button, the two images.
    Drive1_ = plataforma.creaListaUnidades(v);
    Drive1_->coloca({120, 120, 3495, 315});
    Dir1_ = plataforma.creaListaCarpetas(v);
    Dir1_->coloca({120, 480, 3495, 1440});
    File1_ = plataforma.creaListaArchivos(v);
    File1_->coloca({120, 1920, 3495, 2820});
    File1_->patron("*.jpg");
    Command1_ = plataforma.creaBoton(v);
    Command1_->coloca({3720, 4560, 1935, 495});
    Command1_->caption("CARGAR");
    Command1_->visible(false);
    Imagen_a_cargar_ = v.creaImagen(AjusteImagen::Estirada);
    Imagen_a_cargar_->coloca({3840, 120, 3135, 1935});
    Imagen_a_cargar_->visible(true);
    Imagen_oculta_ = v.creaImagen(AjusteImagen::Natural);
    Imagen_oculta_->coloca({6480, 3240, 1335, 1215});
    Imagen_oculta_->visible(false);

    Drive1_->alCambiar([this] { evento_([this] { Drive1_Change(); }); });
    Dir1_->alCambiar([this] { evento_([this] { Dir1_Change(); }); });
    File1_->alClic([this] { evento_([this] { File1_Click(); }); });
    File1_->alDobleClic([this] { evento_([this] { File1_DblClick(); }); });
    Command1_->alClic([this] { evento_([this] { Command1_Click(); }); });
    ventana_->alCerrar(std::move(alCerrar));

    Form_Load();
}

F_carga_grafico::~F_carga_grafico()
{
    // Results still on their way find this window gone; the work itself
    // must not outlive the objects it writes to.
    vivo_.reset();
    abandonoClic_->store(true);
    abandonoVista_->store(true);
    // The working file being written uses the working file's object, which
    // may go right after this window.
    if (ocupado() || cargandoArchivo() || escribiendo())
        plataforma_.esperaTrabajos();
}

void F_carga_grafico::Form_Load()
{
    Unidad_guardada_ = Drive1_->unidad();
}

void F_carga_grafico::Drive1_Change()
{
    try {
        Dir1_->ruta(Drive1_->unidad());
    } catch (const ErrorPlataforma&) {
        plataforma_.mensaje("Error unidad no preparada", "Error", IconoMensaje::Exclamacion);
        // Back to the drive of the window's load. When that one is not
        // ready either, its own message is the last one.
        if (volviendoUnidad_)
            return;
        volviendoUnidad_ = true;
        try {
            Drive1_->unidad(Unidad_guardada_);
        } catch (...) {
            volviendoUnidad_ = false;
            throw;
        }
        volviendoUnidad_ = false;
    }
}

void F_carga_grafico::Dir1_Change()
{
    File1_->ruta(Dir1_->ruta());
    File1_->patron("*.jpg");
}

void F_carga_grafico::File1_Click()
{
    const std::string nombre = File1_->seleccionado();
    if (nombre.empty() || cargaPedida_ || cargando_)
        return;
    // Only the name is put together here: the file is opened, looked at
    // and decoded off the user-interface thread, where a file that is no
    // regular file or no whole JPEG is refused.
    const std::string P = uneRuta(Dir1_->ruta(), nombre);
    if (decodificando()) {
        // The earlier click's decodes are of no use any more.
        abandonoClic_->store(true);
        abandonoVista_->store(true);
    } else {
        // What the browser showed before, should this picture fail.
        previo_ = {Imagen_a_cargar_->picture(), Imagen_a_cargar_->ancho(), Imagen_a_cargar_->alto(),
                   Command1_->visible()};
    }
    // The preview box and the button follow the preview.
    const std::uint64_t g = ++generacion_;
    abandonoClic_ = std::make_shared<std::atomic<bool>>(false);
    abandonoVista_ = std::make_shared<std::atomic<bool>>(false);
    vistaPendiente_ = true;
    completoPendiente_ = true;
    // The picture in play and a quick preview are decoded side by side;
    // whichever comes first fills the preview box. "CARGAR" waits only for
    // the picture in play.
    plataforma_.cargaMiniaturaAsincrona(
        P, LadoMayorVista, resultado([this, g](const DibujoCargado& r) { vistaCargada(g, r); }), abandonoVista_);
    plataforma_.cargaEnJuegoAsincrona(P, plataforma_.pixelesDispositivo(),
                                      resultado([this, g](const DibujoCargado& r) { completoCargado(g, r); }),
                                      abandonoClic_);
}

void F_carga_grafico::vistaCargada(std::uint64_t generacion, const DibujoCargado& r)
{
    // No thumbnail (or the picture in play came first): the picture in play
    // brings the preview.
    if (generacion != generacion_ || !vistaPendiente_ || !r.error.empty() || r.dibujo.vacio())
        return;
    vistaPendiente_ = false;
    muestraVista(r.dibujo, r.anchoOriginal > r.altoOriginal);
}

void F_carga_grafico::completoCargado(std::uint64_t generacion, const DibujoCargado& r)
{
    if (generacion != generacion_)
        return;
    completoPendiente_ = false;
    if (!r.error.empty()) {
        falloClic(r.error);
        return;
    }
    Imagen_oculta_->picture(r.dibujo);
    enJuego_ = r;
    if (vistaPendiente_) {
        // The preview box stretches the picture in play itself: no copy.
        vistaPendiente_ = false;
        abandonoVista_->store(true);
        muestraVista(r.dibujo, r.anchoOriginal > r.altoOriginal);
    }
    // The click went well: what the browser showed before is not needed
    // any more (after a load at once it is the last photo's picture in play).
    previo_ = {};
    // With the same grid as the board now (same orientation), its pieces
    // are scaled ahead while the player looks at the preview; not when
    // "CARGAR" is already waiting, as the board's own first paint comes
    // first then.
    const Dibujo& actual = recorte_.Picture();
    if (!cargaPedida_ && !actual.vacio()
        && orientacionDe(static_cast<std::int16_t>(std::min(r.dibujo.ancho(), 32767)),
                         static_cast<std::int16_t>(std::min(r.dibujo.alto(), 32767)))
               == orientacionDe(recorte_.Width(), recorte_.Height()))
        plataforma_.preparaCeldasComo(r.dibujo, actual, recorte_.Cols(), recorte_.Rows());
    siguePedido();
}

void F_carga_grafico::falloClic(const std::string& error)
{
    // The other half of this click is of no use any more.
    ++generacion_;
    abandonoClic_->store(true);
    abandonoVista_->store(true);
    vistaPendiente_ = false;
    completoPendiente_ = false;
    cargaPedida_ = false;
    Imagen_a_cargar_->picture(previo_.vista);
    Imagen_a_cargar_->ancho(previo_.ancho);
    Imagen_a_cargar_->alto(previo_.alto);
    Command1_->visible(previo_.boton);
    bloquea(false);
    avisa(error);
}

void F_carga_grafico::File1_DblClick()
{
    Cargar_imagen();
}

void F_carga_grafico::Command1_Click()
{
    Cargar_imagen();
}

void F_carga_grafico::Cargar_imagen()
{
    if (cargando_ || cargaPedida_)
        return;
    if (decodificando()) {
        // The clicked picture is still decoding: load it when it is there.
        // Its preview is of no use now, and would only take a processor
        // from it.
        abandonoVista_->store(true);
        cargaPedida_ = true;
        bloquea(true);
        return;
    }
    if (dibujoCompleto().vacio())
        return;
    iniciaCarga();
}

void F_carga_grafico::siguePedido()
{
    if (cargaPedida_ && !decodificando()) {
        cargaPedida_ = false;
        iniciaCarga();
    }
}

void F_carga_grafico::iniciaCarga()
{
    cargando_ = true;
    bloquea(true);
    // "CARGAR" again with no click since: the picture in play, from the
    // same photo.
    if (!(enJuego_.dibujo == dibujoCompleto()))
        enJuego_ = DibujoCargado{dibujoCompleto(), dibujoCompleto().ancho(), dibujoCompleto().alto(), {}, {}};
    guardaComoTrabajo(enJuego_,
                      [this](const std::string& error, const Dibujo& enJuego) { cargaTerminada(error, enJuego); });
}

void F_carga_grafico::guardaComoTrabajo(const DibujoCargado& foto,
                                        std::function<void(const std::string& error, const Dibujo& enJuego)> alTerminar)
{
    // The working file lives in the program's folder.
    try {
        plataforma_.cambiaCarpeta(plataforma_.carpetaPrograma());
    } catch (const ErrorPlataforma& e) {
        alTerminar(e.what(), {});
        return;
    }
    // The game takes the picture in play now; the whole photo goes to the
    // working file behind the player's back.
    escribeTrabajo(foto);
    alTerminar({}, foto.dibujo);
}

void F_carga_grafico::escribeTrabajo(const DibujoCargado& foto)
{
    auto escritura = std::make_shared<Preparacion>();
    const std::shared_ptr<Preparacion> anterior = std::exchange(escritura_, escritura);
    ArchivoTrabajo* t = &archivoTrabajo_;
    Plataforma* p = &plataforma_;
    auto lanza = [this, vivo = std::weak_ptr<int>(vivo_), t, p, escritura, foto] {
        if (vivo.expired()) {
            escritura->termina();
            return;
        }
        plataforma_.enSegundoPlano(
            // Off the user-interface thread: the whole photo saved as the
            // working file (or in the cache folder) and read back; once
            // this job is over, nothing holds its full pixels any more.
            [t, p, foto] {
                // The load's last step: what its decoding and writing
                // freed goes back to the system, whatever happens here.
                struct AlFinal
                {
                    Plataforma* p;
                    ~AlFinal() { p->devuelveMemoriaLibre(); }
                } alFinal{p};
                // "CARGAR" again with the picture in play: the file already
                // holds the whole photo behind it.
                if (t->contiene(foto.dibujo))
                    return;
                const Dibujo& enJuego = foto.dibujo;
                if (!foto.ruta.empty()
                    && (foto.anchoOriginal != enJuego.ancho() || foto.altoOriginal != enJuego.alto())) {
                    // Written straight from the photo's file. A photo gone
                    // or changed since it was clicked leaves the picture in
                    // play: that is what the game shows.
                    try {
                        t->guardaDeFoto(foto.ruta, {foto.anchoOriginal, foto.altoOriginal});
                        t->anotaContenido(enJuego);
                        return;
                    } catch (const FotoNoDisponible&) {
                    }
                }
                t->guarda(enJuego);
                if (!(p->releeDibujo(t->ruta(), enJuego) == enJuego))
                    throw ErrorPlataforma("La imagen de trabajo " + t->ruta() + " no coincide con la imagen cargada");
                t->anotaContenido(enJuego);
            },
            // Straight on the user-interface thread, even once this window
            // is gone: a later write or the close may be waiting for it.
            [this, vivo = std::weak_ptr<int>(vivo_), escritura](const std::string& error) {
                escritura->termina();
                if (!error.empty() && !vivo.expired())
                    evento_([&] { avisa(error); });
            });
    };
    // One write at a time, in the order of the loads: the last one asked
    // for is what the file holds.
    if (anterior && !anterior->listo)
        anterior->alEstarListo.push_back(std::move(lanza));
    else
        lanza();
}

void F_carga_grafico::cargaArchivo(const std::string& ruta, std::function<void(bool cargado)> alTerminar)
{
    // Decoded for play and checked as a clicked file is; the rest as
    // "CARGAR".
    ++archivosEnCurso_;
    plataforma_.cargaEnJuegoAsincrona(ruta, plataforma_.pixelesDispositivo(),
                                      resultado([this, alTerminar = std::move(alTerminar)](const DibujoCargado& r) {
                                          --archivosEnCurso_;
                                          cargaDecodificado(r, alTerminar);
                                      }));
}

void F_carga_grafico::cargaDecodificado(const DibujoCargado& foto, std::function<void(bool cargado)> alTerminar)
{
    if (!foto.error.empty() || foto.dibujo.vacio()) {
        avisa(foto.error.empty() ? "No se puede cargar la imagen." : foto.error);
        alTerminar(false);
        return;
    }
    ++archivosEnCurso_;
    guardaComoTrabajo(foto, [this, alTerminar = std::move(alTerminar)](const std::string& error,
                                                                              const Dibujo& enJuego) {
        if (!error.empty()) {
            avisa(error);
            archivoTerminado(false, alTerminar);
            return;
        }
        recorte_.Picture(enJuego);
        archivoTerminado(true, alTerminar);
    });
}

void F_carga_grafico::archivoTerminado(bool cargado, const std::function<void(bool)>& alTerminar)
{
    --archivosEnCurso_;
    alTerminar(cargado);
}

void F_carga_grafico::cargaTerminada(const std::string& error, const Dibujo& enJuego)
{
    cargando_ = false;
    bloquea(false);
    if (!error.empty()) {
        avisa(error);
        return;
    }
    // The picture in play goes to the slicing control; the browser keeps
    // it as its picture too (the same pixels, shared).
    recorte_.Picture(enJuego);
    Imagen_oculta_->picture(enJuego);
    ventana_->oculta();
}

void F_carga_grafico::muestraVista(const Dibujo& vista, bool apaisada)
{
    Imagen_a_cargar_->picture(vista);
    // Landscape: a 4:3 box; portrait and square: 3:4. Pixels.
    if (apaisada) {
        Imagen_a_cargar_->ancho(pixeles(LadoMayorVista));
        Imagen_a_cargar_->alto(pixeles(LadoMenorVista));
    } else {
        Imagen_a_cargar_->ancho(pixeles(LadoMenorVista));
        Imagen_a_cargar_->alto(pixeles(LadoMayorVista));
    }
    Command1_->visible(true);
}

void F_carga_grafico::esperaCarga()
{
    while (cargaPedida_ || cargando_)
        plataforma_.esperaTrabajos();
}

void F_carga_grafico::bloquea(bool b)
{
    Drive1_->habilitado(!b);
    Dir1_->habilitado(!b);
    File1_->habilitado(!b);
    Command1_->habilitado(!b);
}

void F_carga_grafico::avisa(const std::string& texto)
{
    plataforma_.mensaje(texto, "Teselario", IconoMensaje::Exclamacion);
}

} // namespace tes
