// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/F_carga_grafico.h"

#include "app/plataforma/Disco.h"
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

void coloca(Control& c, Twips izquierda, Twips arriba, Twips ancho, Twips alto)
{
    c.izquierda(izquierda);
    c.arriba(arriba);
    c.ancho(ancho);
    c.alto(alto);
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
    Contenedor& c = ventana_->cliente();
    // Design: the lists in tab order, the button, the two images.
    Drive1_ = plataforma.creaListaUnidades(c);
    coloca(*Drive1_, 120, 120, 3495, 315);
    Dir1_ = plataforma.creaListaCarpetas(c);
    coloca(*Dir1_, 120, 480, 3495, 1440);
    File1_ = plataforma.creaListaArchivos(c);
    coloca(*File1_, 120, 1920, 3495, 2820);
    File1_->patron("*.jpg");
    Command1_ = plataforma.creaBoton(c);
    coloca(*Command1_, 3720, 4560, 1935, 495);
    Command1_->caption("CARGAR");
    Command1_->visible(false);
    Imagen_a_cargar_ = c.creaImagen();
    coloca(*Imagen_a_cargar_, 3840, 120, 3135, 1935);
    Imagen_a_cargar_->estirar(true);
    Imagen_a_cargar_->visible(true);
    Imagen_oculta_ = c.creaImagen();
    coloca(*Imagen_oculta_, 6480, 3240, 1335, 1215);
    Imagen_oculta_->estirar(false);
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
    // A copy aside being written uses the working file's object, which
    // may go right after this window.
    if (ocupado() || cargandoArchivo() || preparando())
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
    } else {
        // What the browser showed before, should this picture fail.
        previo_ = {Imagen_a_cargar_->picture(), Imagen_a_cargar_->ancho(), Imagen_a_cargar_->alto(),
                   Command1_->visible()};
    }
    // The preview and the whole picture decode side by side; the preview
    // box and the button follow the preview.
    const std::uint64_t g = ++generacion_;
    abandonoClic_ = std::make_shared<std::atomic<bool>>(false);
    vistaPendiente_ = true;
    completoPendiente_ = true;
    plataforma_.cargaDibujoAsincrona(
        P, LadoMayorVista, resultado([this, g](const DibujoCargado& r) { vistaCargada(g, r); }), abandonoClic_);
    plataforma_.cargaDibujoAsincrona(
        P, 0, resultado([this, g](const DibujoCargado& r) { completoCargado(g, r); }), abandonoClic_);
}

void F_carga_grafico::vistaCargada(std::uint64_t generacion, const DibujoCargado& r)
{
    if (generacion != generacion_)
        return;
    vistaPendiente_ = false;
    if (!r.error.empty()) {
        falloClic(r.error);
        return;
    }
    Imagen_a_cargar_->picture(r.dibujo);
    // Landscape: a 4:3 box; portrait and square: 3:4. Pixels.
    if (r.anchoOriginal > r.altoOriginal) {
        Imagen_a_cargar_->ancho(pixeles(LadoMayorVista));
        Imagen_a_cargar_->alto(pixeles(LadoMenorVista));
    } else {
        Imagen_a_cargar_->ancho(pixeles(LadoMenorVista));
        Imagen_a_cargar_->alto(pixeles(LadoMayorVista));
    }
    Command1_->visible(true);
    siguePedido();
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
    // While the player looks at the preview, the picture in play is made
    // and the working file written aside.
    const std::shared_ptr<EnJuego> e = preparaEnJuego(r.dibujo, abandonoClic_);
    preparaAparte(r.dibujo, abandonoClic_);
    // With the same grid as the board now (same orientation), its pieces
    // can be scaled ahead too.
    cuandoListo(e, [this, vivo = std::weak_ptr<int>(vivo_), e, g = generacion] {
        // This may run once the window is gone: nothing of it is touched then.
        if (vivo.expired())
            return;
        const Dibujo& actual = recorte_.Picture();
        if (g != generacion_ || e->dibujo.vacio() || actual.vacio()
            || orientacionDe(static_cast<std::int16_t>(std::min(e->dibujo.ancho(), 32767)),
                             static_cast<std::int16_t>(std::min(e->dibujo.alto(), 32767)))
                   != orientacionDe(recorte_.Width(), recorte_.Height()))
            return;
        plataforma_.preparaCeldasComo(e->dibujo, actual, recorte_.Cols(), recorte_.Rows());
    });
    siguePedido();
}

void F_carga_grafico::falloClic(const std::string& error)
{
    // The other half of this click is of no use any more.
    ++generacion_;
    abandonoClic_->store(true);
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
    guardaComoTrabajo(dibujoCompleto(),
                      [this](const std::string& error, const Dibujo& enJuego) { cargaTerminada(error, enJuego); });
}

std::shared_ptr<F_carga_grafico::EnJuego> F_carga_grafico::preparaEnJuego(const Dibujo& entero, Abandono abandono)
{
    if (enJuego_ && enJuego_->esDe(entero))
        return enJuego_;
    auto e = std::make_shared<EnJuego>();
    e->fuente = entero.fuente();
    e->recorte = entero.recorte();
    enJuego_ = e;
    const TamanoPixeles tamano = tamanoEnJuego({entero.ancho(), entero.alto()}, plataforma_.pixelesDispositivo());
    if (entero.vacio() || tamano == TamanoPixeles{entero.ancho(), entero.alto()}) {
        e->dibujo = entero;
        e->listo = true;
        return e;
    }
    auto escalado = std::make_shared<Dibujo>();
    Plataforma* p = &plataforma_;
    plataforma_.enSegundoPlano(
        [p, entero, tamano, escalado, abandono] {
            if (!(abandono && abandono->load()))
                *escalado = p->escalaDibujo(entero, tamano);
        },
        // Straight on the user-interface thread, even once this window is
        // gone: a load of the game may be waiting for it.
        [e, entero, escalado](const std::string& error) {
            e->dibujo = error.empty() && !escalado->vacio() ? *escalado : entero;
            e->termina();
        });
    return e;
}

void F_carga_grafico::preparaAparte(const Dibujo& entero, Abandono abandono)
{
    auto a = std::make_shared<Aparte>();
    a->fuente = entero.fuente();
    a->recorte = entero.recorte();
    aparte_ = a;
    auto numero = std::make_shared<std::uint64_t>(0);
    ArchivoTrabajo* t = &archivoTrabajo_;
    Plataforma* p = &plataforma_;
    plataforma_.enSegundoPlano(
        [t, p, entero, numero, abandono] {
            if (abandono && abandono->load())
                throw ErrorPlataforma("Ya no hace falta");
            *numero = t->guardaAparte(entero);
            // Read back as the working file is: only a copy that gives the
            // very same picture may become it.
            if (!(p->releeDibujo(t->rutaAparte(), entero) == entero))
                throw ErrorPlataforma("La copia no coincide");
        },
        // Straight on the user-interface thread, as preparaEnJuego's.
        [a, numero](const std::string& error) {
            a->escrito = error.empty();
            a->numero = *numero;
            a->termina();
        });
}

void F_carga_grafico::cuandoListo(const std::shared_ptr<Preparacion>& p, std::function<void()> f)
{
    if (p->listo)
        f();
    else
        p->alEstarListo.push_back(std::move(f));
}

void F_carga_grafico::guardaComoTrabajo(const Dibujo& dibujo,
                                        std::function<void(const std::string& error, const Dibujo& enJuego)> alTerminar)
{
    // The working file lives in the program's folder.
    try {
        plataforma_.cambiaCarpeta(plataforma_.carpetaPrograma());
    } catch (const ErrorPlataforma& e) {
        alTerminar(e.what(), {});
        return;
    }
    // Made side by side with the save below, unless made already.
    const std::shared_ptr<EnJuego> enJuego = preparaEnJuego(dibujo);
    auto alLeer = [this, dibujo, enJuego, alTerminar = std::move(alTerminar)](const std::string& error,
                                                                              const Dibujo& leido) {
        if (!error.empty()) {
            alTerminar(error, {});
            return;
        }
        // What the file gave back is what goes in play: the picture saved,
        // or, when the file holds something else, that.
        const std::shared_ptr<EnJuego> e = leido == dibujo ? enJuego : preparaEnJuego(leido);
        cuandoListo(e, [this, vivo = std::weak_ptr<int>(vivo_), e, alTerminar] {
            if (!vivo.expired())
                evento_([&] { alTerminar({}, e->dibujo); });
        });
    };
    const std::shared_ptr<Aparte> aparte = aparte_ && aparte_->esDe(dibujo) ? aparte_ : nullptr;
    if (!aparte) {
        guardaYRelee(dibujo, std::move(alLeer));
        return;
    }
    // Written aside already (or being written): it only takes the working
    // file's name. Should that fail, the long way.
    cuandoListo(aparte, [this, vivo = std::weak_ptr<int>(vivo_), aparte, dibujo, alLeer = std::move(alLeer)] {
        if (vivo.expired())
            return;
        evento_([&] {
            if (!aparte->escrito) {
                guardaYRelee(dibujo, alLeer);
                return;
            }
            auto adoptado = std::make_shared<bool>(false);
            ArchivoTrabajo* t = &archivoTrabajo_;
            plataforma_.enSegundoPlano([t, adoptado, numero = aparte->numero] { *adoptado = t->adopta(numero); },
                                       resultado([this, adoptado, dibujo, alLeer](const std::string&) {
                                           if (*adoptado)
                                               alLeer({}, dibujo);
                                           else
                                               guardaYRelee(dibujo, alLeer);
                                       }));
        });
    });
}

void F_carga_grafico::guardaYRelee(const Dibujo& dibujo,
                                   std::function<void(const std::string& error, const Dibujo& leido)> alTerminar)
{
    // Off the user-interface thread: save the whole picture as the
    // working file and read it back (a file holding exactly the saved
    // pixels shares them rather than making a second copy). A file that
    // cannot be written whole or read back is written again from the
    // picture in play, so that the working file keeps matching the board.
    auto leido = std::make_shared<Dibujo>();
    ArchivoTrabajo* t = &archivoTrabajo_;
    Plataforma* p = &plataforma_;
    plataforma_.enSegundoPlano(
        [t, p, leido, dibujo, anterior = recorte_.Picture()] {
            try {
                t->guarda(dibujo);
                *leido = p->releeDibujo(t->ruta(), dibujo);
            } catch (const ErrorPlataforma&) {
                if (!anterior.vacio()) {
                    try {
                        t->guarda(anterior);
                    } catch (const ErrorPlataforma&) {
                    }
                }
                throw;
            }
        },
        resultado([leido, alTerminar = std::move(alTerminar)](const std::string& error) { alTerminar(error, *leido); }));
}

void F_carga_grafico::cargaArchivo(const std::string& ruta, std::function<void(bool cargado)> alTerminar)
{
    // Decoded whole and checked as a clicked file is; the rest as "CARGAR".
    ++archivosEnCurso_;
    plataforma_.cargaDibujoAsincrona(ruta, 0, resultado([this, alTerminar = std::move(alTerminar)](const DibujoCargado& r) {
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
    guardaComoTrabajo(foto.dibujo, [this, alTerminar = std::move(alTerminar)](const std::string& error,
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
    // The picture in play goes to the slicing control. The browser keeps
    // it as its whole picture too: the same pixels, shared; the photo's
    // full pixels are let go.
    recorte_.Picture(enJuego);
    Imagen_oculta_->picture(enJuego);
    ventana_->oculta();
    // The old working file's space is freed beside the new game; the job
    // owns what it frees, so it needs nothing of this window.
    if (std::shared_ptr<ContenidoRetenido> anterior = archivoTrabajo_.tomaAnterior())
        plataforma_.enSegundoPlano([anterior]() mutable { anterior.reset(); }, [](const std::string&) {});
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
