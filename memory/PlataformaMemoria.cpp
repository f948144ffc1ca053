// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/PlataformaMemoria.h"

#include "memory/ArchivoImagen.h"
#include "platform/RevisionFoto.h"

#include <algorithm>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace tes {

namespace fs = std::filesystem;

namespace {

std::string creaCarpetaTemporal()
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the template string
    // itself becomes the path returned; a null result means no folder was made.
    std::string plantilla = (fs::temp_directory_path() / "teselario-memoria-XXXXXX").string();
    if (!mkdtemp(plantilla.data()))
        throw std::runtime_error("no se pudo crear una carpeta temporal para la plataforma en memoria");
    return plantilla;
}

/// Marks a dialog open for as long as it lives.
struct DialogoAbierto
{
    // The counter stays raised while this object lives and drops in the destructor, also when a
    // hook throws. aceptaEntrada reads this counter, so lists and buttons refuse input while a box
    // is open.
    explicit DialogoAbierto(Escritorio& e) : e_(e) { ++e_.dialogosAbiertos; }
    ~DialogoAbierto() { --e_.dialogosAbiertos; }
    DialogoAbierto(const DialogoAbierto&) = delete;
    DialogoAbierto& operator=(const DialogoAbierto&) = delete;
    Escritorio& e_;
};

/// Whether the file's first bytes are a JPEG's signature.
bool esJPEG(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::string inicio(3, '\0');
    f.read(inicio.data(), 3);
    // A file shorter than three bytes, or one that cannot be opened, reads fewer bytes and counts
    // as not JPEG.
    return f.gcount() == 3 && formatoFoto(inicio) == FormatoFoto::JPEG;
}

} // namespace

PlataformaMemoria::PlataformaMemoria()
    : PlataformaMemoria(ConfiguracionMemoria{})
{
}

PlataformaMemoria::PlataformaMemoria(ConfiguracionMemoria configuracion)
{
    escritorio_->pantalla = configuracion.pantalla;
    escritorio_->marcos = configuracion.marcos;
    // With no program folder given, a temporary one is made and remembered in carpetaTemporal_ for
    // the destructor to remove; a folder that was given is never removed.
    if (configuracion.carpetaPrograma.empty()) {
        carpetaTemporal_ = creaCarpetaTemporal();
        carpetaPrograma_ = carpetaTemporal_;
    } else {
        carpetaPrograma_ = configuracion.carpetaPrograma;
    }
    escritorio_->carpetaActual =
        configuracion.carpetaActual.empty() ? carpetaPrograma_ : configuracion.carpetaActual;
}

PlataformaMemoria::~PlataformaMemoria()
{
    // Functions still queued may own windows, which keep the desktop alive:
    // drop them now, or the two would keep each other alive for ever.
    std::deque<std::function<void()>> pendientes;
    {
        std::lock_guard<std::mutex> bloqueo(escritorio_->mutexCola);
        // The queue is swapped out under the lock and cleared after the lock is released, so the
        // queued functions and whatever they own are destroyed without the mutex held. The queued
        // lambdas capture this platform, so none may outlive it.
        pendientes.swap(escritorio_->cola);
    }
    pendientes.clear();
    if (!carpetaTemporal_.empty()) {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        fs::remove_all(carpetaTemporal_, ec);
    }
}

std::string PlataformaMemoria::resuelve(const std::string& ruta) const
{
    return escritorio_->resuelve(ruta);
}

void PlataformaMemoria::cambiaCarpeta(const std::string& carpeta)
{
    const std::string destino = resuelve(carpeta);
    std::error_code ec;
    // An empty name is refused outright, whatever it resolves to; otherwise the resolved path must
    // be an existing folder.
    if (carpeta.empty() || !fs::is_directory(destino, ec))
        throw ErrorPlataforma("No se encontró la ruta de acceso: " + carpeta);
    escritorio_->carpetaActual = destino;
}

void PlataformaMemoria::termina(int codigo)
{
    // The status is stored before the throw, so codigoFin() reports it after the test catches
    // FinPrograma.
    codigoFin_ = codigo;
    throw FinPrograma{codigo};
}

std::unique_ptr<Ventana> PlataformaMemoria::creaVentana(const DisenoVentana& diseno)
{
    return std::make_unique<VentanaMemoria>(escritorio_, diseno);
}

std::unique_ptr<Temporizador> PlataformaMemoria::creaTemporizador()
{
    return std::make_unique<TemporizadorMemoria>(escritorio_);
}

void PlataformaMemoria::mensaje(const std::string& texto, const std::string& titulo, IconoMensaje icono)
{
    // The message is recorded before the hook runs. The hook gets a copy because it may show
    // another message, which grows mensajes_ and would leave a reference into it dangling.
    mensajes_.push_back({texto, titulo, icono});
    const MensajeMostrado copia = mensajes_.back();
    DialogoAbierto abierto(*escritorio_);
    // The hook is copied, so a hook that replaces ganchoMensaje_ while it runs keeps running
    // safely.
    const auto gancho = ganchoMensaje_;
    if (gancho)
        gancho(copia);
}

std::optional<std::string> PlataformaMemoria::dialogoAbrirArchivo(const AjustesDialogoArchivo& ajustes)
{
    dialogos_.push_back(ajustes);
    DialogoAbierto abierto(*escritorio_);
    const auto gancho = ganchoDialogo_;
    // Without a hook the dialog is cancelled (nullopt), but its settings are still recorded and
    // the dialog counts as open for the call.
    if (!gancho)
        return std::nullopt;
    return gancho(ajustes);
}

bool PlataformaMemoria::preguntaReintentar(const std::string& texto, const std::string& titulo, IconoMensaje icono)
{
    preguntas_.push_back({texto, titulo, icono});
    const MensajeMostrado copia = preguntas_.back();
    DialogoAbierto abierto(*escritorio_);
    const auto gancho = ganchoPregunta_;
    // Without a hook, the answer is false, that is, cancel.
    return gancho && gancho(copia);
}

void PlataformaMemoria::registraDibujo(const std::string& ruta, int ancho, int alto, std::uint32_t etiqueta)
{
    // The map is keyed by the resolved path; registering the same path again replaces its size and
    // tag.
    registrados_.insert_or_assign(resuelve(ruta), FuenteDibujoMemoria(ancho, alto, etiqueta));
}

Dibujo PlataformaMemoria::cargaDibujo(const std::string& ruta)
{
    const std::string completa = resuelve(ruta);
    // The order of checks matters. A path marked unreadable fails even if it is registered, and a
    // registered path needs no file. Only then must a real, parseable file exist.
    if (std::find(ilegibles_.begin(), ilegibles_.end(), completa) != ilegibles_.end())
        throw ErrorPlataforma("Permiso denegado: " + ruta);
    if (auto r = registrados_.find(completa); r != registrados_.end())
        return Dibujo(std::make_shared<const FuenteDibujoMemoria>(r->second));
    std::error_code ec;
    if (ruta.empty() || !fs::is_regular_file(completa, ec))
        throw ErrorPlataforma("No se encontró el archivo: " + ruta);
    const auto datos = leeDatosImagen(completa);
    if (!datos)
        throw ErrorPlataforma("Imagen no válida: " + ruta);
    return dibujoMemoria(datos->ancho, datos->alto, datos->etiqueta);
}

std::string PlataformaMemoria::carpetaCache() const
{
    if (!carpetaCache_.empty())
        return carpetaCache_;
    return (fs::path(carpetaPrograma_) / "cache").string();
}

Dibujo PlataformaMemoria::releeDibujo(const std::string& ruta, const Dibujo& guardado)
{
    Dibujo leido = cargaDibujo(ruta);
    // For example, with a saved 640x480 picture of tag 7 and a file that reads back as 640x480
    // with tag 7, the saved Dibujo object itself is returned. An empty saved picture always gives
    // the one just read.
    if (!guardado.vacio() && leido.ancho() == guardado.ancho() && leido.alto() == guardado.alto()
        && etiquetaDe(leido) == etiquetaDe(guardado))
        return guardado;
    return leido;
}

Dibujo PlataformaMemoria::escalaDibujo(const Dibujo& dibujo, TamanoPixeles tamano)
{
    if (dibujo.vacio() || tamano.ancho <= 0 || tamano.alto <= 0)
        throw ErrorPlataforma("No hay imagen que escalar");
    if (escaladoImposible_)
        throw ErrorPlataforma("No hay memoria suficiente para escalar la imagen");
    // Only scales that pass both checks are counted.
    ++escalados_;
    return dibujoMemoria(tamano.ancho, tamano.alto, etiquetaDe(dibujo));
}

void PlataformaMemoria::guardaBMP(const Dibujo& dibujo, const std::string& ruta)
{
    if (dibujo.vacio() || dibujo.ancho() <= 0 || dibujo.alto() <= 0)
        throw ErrorPlataforma("Imagen no válida");
    const std::string completa = resuelve(ruta);
    // Only the file's direct parent folder is compared, so a file in a subfolder of a read-only
    // folder is still written.
    for (const std::string& carpeta : soloLectura_)
        if (fs::path(completa).parent_path() == fs::path(carpeta))
            throw ErrorPlataforma("Permiso denegado: " + ruta);
    // A cut write stops after the first two bytes, as a disk that fills up.
    std::size_t caben = SIZE_MAX;
    // The entry is erased so that only the next save to this path is cut short; the ones after it
    // write in full.
    if (auto cortada = std::find(cortadas_.begin(), cortadas_.end(), completa); cortada != cortadas_.end()) {
        cortadas_.erase(cortada);
        caben = 2;
    }
    // escribeBMPMinimo writes at most caben bytes and returns an empty string on success or the
    // cause of failure. Under a cut write, any failure is reported as a full disk.
    if (const std::string causa = escribeBMPMinimo(completa, dibujo.ancho(), dibujo.alto(), etiquetaDe(dibujo), caben);
        !causa.empty()) {
        if (caben != SIZE_MAX)
            throw ErrorPlataforma("No queda espacio en el disco: " + ruta);
        throw ErrorPlataforma("No se puede escribir el archivo " + ruta + ": " + causa);
    }
    // The file on disk now speaks for itself.
    registrados_.erase(completa);
    guardados_.push_back(completa);
}

Dibujo PlataformaMemoria::dibujoIncorporado(DibujoIncorporado cual)
{
    // Each built-in picture is built once and cached, so every call for the same kind returns the
    // same Dibujo.
    if (auto i = incorporados_.find(cual); i != incorporados_.end())
        return i->second;
    struct Medidas { int ancho; int alto; std::uint32_t etiqueta; };
    // A kind not named in the switch keeps this 32x32 default.
    Medidas m{32, 32, 0};
    switch (cual) {
    case DibujoIncorporado::Presentacion: m = {1024, 768, 0x2E6BB8}; break;
    case DibujoIncorporado::CaraSeria: m = {32, 32, 0xF0D000}; break;
    case DibujoIncorporado::CaraSonrisa: m = {32, 32, 0xF0D001}; break;
    case DibujoIncorporado::CaraRisa: m = {32, 32, 0xF0D002}; break;
    case DibujoIncorporado::CaraRisaNariz: m = {32, 32, 0xF0D003}; break;
    case DibujoIncorporado::AcercaIcono: m = {32, 32, 0x0000A0}; break;
    case DibujoIncorporado::AcercaMarca: m = {80, 59, 0x00A000}; break;
    }
    Dibujo d = dibujoMemoria(m.ancho, m.alto, m.etiqueta);
    incorporados_.emplace(cual, d);
    return d;
}

std::unique_ptr<ControlMultimedia> PlataformaMemoria::creaControlMultimedia()
{
    // The count covers every device made, including ones already destroyed, unlike dispositivos().
    ++dispositivosCreados_;
    return std::make_unique<ControlMultimediaMemoria>(escritorio_);
}

void PlataformaMemoria::publica(std::function<void()> funcion)
{
    escritorio_->publica(std::move(funcion));
}

void PlataformaMemoria::procesaEventos()
{
    // Only what was posted before the call, as the toolkit does: a function
    // posted meanwhile waits for the next round.
    std::size_t pendientes = eventosPendientes();
    for (; pendientes > 0; --pendientes) {
        std::function<void()> f;
        {
            std::lock_guard<std::mutex> bloqueo(escritorio_->mutexCola);
            // A function run here may itself call procesaEventos and drain the queue, so the count
            // taken at the start can outrun what is left.
            if (escritorio_->cola.empty())
                return;
            // The function is taken out under the lock but run after it is released, so it can
            // reach the queue itself.
            f = std::move(escritorio_->cola.front());
            escritorio_->cola.pop_front();
        }
        if (f)
            f();
    }
}

std::size_t PlataformaMemoria::eventosPendientes() const
{
    std::lock_guard<std::mutex> bloqueo(escritorio_->mutexCola);
    return escritorio_->cola.size();
}

void PlataformaMemoria::avanza(std::int64_t ms)
{
    Escritorio& e = *escritorio_;
    // A negative ms counts as zero, so the clock never runs backwards.
    const std::int64_t objetivo = e.ahoraMs + std::max<std::int64_t>(ms, 0);
    for (;;) {
        TemporizadorMemoria* siguiente = nullptr;
        // Each pass picks the enabled timer with the earliest due time up to the target, breaking
        // ties by creation order and skipping any timer whose handler is still running.
        for (TemporizadorMemoria* t : e.temporizadores) {
            if (!t->activo() || t->enManejador() || t->proximoMs() > objetivo)
                continue;
            if (!siguiente || t->proximoMs() < siguiente->proximoMs()
                || (t->proximoMs() == siguiente->proximoMs() && t->orden() < siguiente->orden()))
                siguiente = t;
        }
        if (!siguiente)
            break;
        // The clock moves to the due time, but never back; a timer already overdue fires at the
        // current time.
        e.ahoraMs = std::max(e.ahoraMs, siguiente->proximoMs());
        // Only one timer fires per pass, and the search then starts again, since its handler may
        // start, stop or create timers or advance the clock.
        siguiente->vence();
    }
    // After the last due timer, the clock still lands on the full target even if no timer fired.
    e.ahoraMs = std::max(e.ahoraMs, objetivo);
}

void PlataformaMemoria::tick(Temporizador& temporizador)
{
    // The timer fires even when it is disabled or has no interval; the clock does not move.
    comoMemoria(temporizador).dispara();
}

VentanaMemoria* PlataformaMemoria::buscaVentana(const std::string& titulo) const
{
    for (VentanaMemoria* v : escritorio_->ventanas)
        if (v->titulo() == titulo)
            return v;
    return nullptr;
}

VentanaMemoria* PlataformaMemoria::ventanaModal() const
{
    // pilaModal grows as modal windows open, so its last entry is the innermost.
    return escritorio_->pilaModal.empty() ? nullptr : escritorio_->pilaModal.back();
}

std::unique_ptr<ListaUnidades> PlataformaMemoria::creaListaUnidades(Ventana& ventana)
{
    std::vector<std::string> u = unidades_;
    // An empty drive setting falls back to the root and the program folder, in that order.
    if (u.empty())
        u = {"/", carpetaPrograma_};
    return std::make_unique<ListaUnidadesMemoria>(escritorio_, comoMemoria(ventana), std::move(u));
}

std::unique_ptr<ListaCarpetas> PlataformaMemoria::creaListaCarpetas(Ventana& ventana)
{
    return std::make_unique<ListaCarpetasMemoria>(escritorio_, comoMemoria(ventana));
}

std::unique_ptr<ListaArchivos> PlataformaMemoria::creaListaArchivos(Ventana& ventana)
{
    return std::make_unique<ListaArchivosMemoria>(escritorio_, comoMemoria(ventana));
}

std::unique_ptr<BotonComando> PlataformaMemoria::creaBoton(Ventana& ventana)
{
    return std::make_unique<BotonMemoria>(escritorio_, comoMemoria(ventana));
}

void PlataformaMemoria::cargaEnJuegoAsincrona(const std::string& ruta, TamanoPixeles pantalla,
                                              std::function<void(DibujoCargado)> alTerminar, Abandono abandono)
{
    cargaEntera(
        ruta,
        [this, ruta, pantalla, alTerminar = std::move(alTerminar)](DibujoCargado r) {
            // The requested path is set on every result, failures included.
            r.ruta = ruta;
            if (r.error.empty() && !r.dibujo.vacio()) {
                const TamanoPixeles entero{r.dibujo.ancho(), r.dibujo.alto()};
                const TamanoPixeles enJuego = tamanoFotoEnJuego(entero, pantalla);
                // A JPEG comes at its size straight from the decoder when one
                // of its eighths fits; any other format, or a JPEG none of
                // whose eighths fits, is scaled.
                const bool octavo = octavosEnJuego(entero, tamanoEnJuego(entero, pantalla)) >= 1;
                // The picture is resized only when its in-play size differs from its whole size. A
                // JPEG with a fitting eighth gets a new picture straight away and is not counted
                // in escalados(). Anything else goes through escalaDibujo, which counts and may
                // fail.
                if (enJuego != entero && octavo && esJPEG(resuelve(ruta))) {
                    r.dibujo = dibujoMemoria(enJuego.ancho, enJuego.alto, etiquetaDe(r.dibujo));
                } else if (enJuego != entero) {
                    try {
                        r.dibujo = escalaDibujo(r.dibujo, enJuego);
                    } catch (const ErrorPlataforma&) {
                        // Played whole, as the Qt layer does when scaling fails.
                    }
                }
            }
            alTerminar(std::move(r));
        },
        std::move(abandono));
}

void PlataformaMemoria::cargaEntera(const std::string& ruta, std::function<void(DibujoCargado)> alTerminar,
                                    Abandono abandono)
{
    // When run, the job reads and looks at the file as the Qt layer does
    // (never waiting on what is not a regular file), stands in for its
    // decoder (too many scans, data ending before the end marker), and is
    // then the base class's in-call load, refused first for an oversized
    // header.
    trabajos_.push_back([this, ruta, alTerminar = std::move(alTerminar), abandono] {
        DibujoCargado fallo;
        std::string bytes;
        // The abandon flag is read when the job runs, not when it is queued, so a load abandoned
        // while waiting is counted in decodificacionesAbandonadas.
        if (abandono && *abandono) {
            ++abandonadas_;
            fallo.error = "abandonada";
        } else if (std::string defecto = leeArchivoFoto(resuelve(ruta), bytes); !defecto.empty()) {
            fallo.error = defecto;
        } else if (const FormatoFoto formato = formatoFoto(bytes); formato != FormatoFoto::JPEG) {
            // The other formats' parts are walked as the Qt layer walks them.
            const EstructuraFoto e = recorreFoto(bytes, formato);
            // The sides are widened before multiplying. With maximoPixeles at 104857600,
            // 10240x10240 is accepted, while 10241x10240 is refused as too large.
            if (!e.valida)
                fallo.error = textoNoSeCarga(ruta, causaDatosNoValidos);
            else if (static_cast<long long>(e.ancho) * e.alto > maximoPixeles)
                fallo.error = "La imagen es demasiado grande: " + ruta;
            else if (!e.completa)
                fallo.error = textoNoSeCarga(ruta, causaIncompleta);
        } else if (const FlujoJPEG flujo = recorreJPEG(bytes); flujo.barridos > maximoBarridosJPEG) {
            // A JPEG is refused for more scans than maximoBarridosJPEG and then for data that
            // stops before the end marker.
            fallo.error = textoNoSeCarga(ruta, causaDemasiadosBarridos());
        } else if (!flujo.llegaAlFin) {
            fallo.error = textoNoSeCarga(ruta, causaIncompleta);
        }
        // The first failure found is handed over on its own, and no decode is attempted.
        if (!fallo.error.empty()) {
            alTerminar(std::move(fallo));
            return;
        }
        // The header size is checked again for every format, JPEG included. A file whose data
        // cannot be read here passes on to cargaDibujoEntero unchecked.
        const auto datos = leeDatosImagen(resuelve(ruta));
        if (datos && static_cast<long long>(datos->ancho) * datos->alto > maximoPixeles) {
            DibujoCargado r;
            r.error = "La imagen es demasiado grande: " + ruta;
            alTerminar(std::move(r));
            return;
        }
        alTerminar(cargaDibujoEntero(ruta));
    });
}

void PlataformaMemoria::enSegundoPlano(std::function<void()> trabajo, std::function<void(std::string error)> alTerminar)
{
    // When run, the job is the base class's in-call one.
    trabajos_.push_back([this, trabajo = std::move(trabajo), alTerminar = std::move(alTerminar)] {
        Plataforma::enSegundoPlano(trabajo, alTerminar);
    });
}

bool PlataformaMemoria::completaTrabajo()
{
    if (trabajos_.empty())
        return false;
    // The job is moved out and popped before it runs, so a job that queues another only appends.
    // esperaTrabajos then picks that one up too.
    auto t = std::move(trabajos_.front());
    trabajos_.pop_front();
    t();
    return true;
}

void PlataformaMemoria::esperaTrabajos()
{
    while (completaTrabajo()) {
    }
}

// Photos handed between starts of the game.
void PlataformaMemoria::entregaAOtraInstancia(const std::string& ruta, std::function<void(bool entregada)> alTerminar)
{
    // The path is recorded at once. The answer is captured now, so changing entregaAceptada later
    // does not affect a hand-over already posted.
    entregadas_.push_back(ruta);
    publica([alTerminar = std::move(alTerminar), aceptada = entregaAceptada_] { alTerminar(aceptada); });
}

void PlataformaMemoria::alRecibirRuta(std::function<void(const std::string& ruta)> alRecibir)
{
    alRecibirRuta_ = std::move(alRecibir);
    // The waiting list is emptied before replay, and with a handler now set each path is posted as
    // an event in arrival order rather than delivered during this call.
    for (auto& ruta : std::exchange(rutasEnEspera_, {}))
        recibeRuta(ruta);
}

void PlataformaMemoria::recibeRuta(const std::string& ruta)
{
    // Paths that arrive before any handler is set wait in rutasEnEspera_.
    if (!alRecibirRuta_) {
        rutasEnEspera_.push_back(ruta);
        return;
    }
    // The handler is looked up again when the event runs, so the one current at that time receives
    // the path.
    publica([this, ruta] {
        if (alRecibirRuta_)
            alRecibirRuta_(ruta);
    });
}

} // namespace tes
