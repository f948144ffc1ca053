// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"
#include "memory/ControlMultimediaMemoria.h"
#include "memory/Escritorio.h"
#include "memory/EtiquetaMemoria.h"
#include "memory/FinPrograma.h"
#include "memory/FuenteDibujoMemoria.h"
#include "memory/ImagenMemoria.h"
#include "memory/ListasMemoria.h"
#include "memory/TemporizadorMemoria.h"
#include "memory/VentanaMemoria.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tes {

/// How a PlataformaMemoria starts.
struct ConfiguracionMemoria
{
    PantallaMemoria pantalla;
    MarcosVentana marcos;
    /// Empty: a fresh temporary folder, removed with the platform.
    std::string carpetaPrograma;
    /// Empty: the program's folder.
    std::string carpetaActual;
};

/// A message box as the program showed it.
struct MensajeMostrado
{
    std::string texto;
    std::string titulo;
    IconoMensaje icono = IconoMensaje::Ninguno;
};

/// The platform layer with no display and no toolkit: everything the
/// logic asks of the window system is kept in memory where tests can read
/// it, and the test plays the user and the clock. Deterministic: time moves
/// only through avanza(), posted functions run only in procesaEventos().
class PlataformaMemoria final : public Plataforma
{
public:
    PlataformaMemoria();
    explicit PlataformaMemoria(ConfiguracionMemoria configuracion);
    ~PlataformaMemoria() override;
    PlataformaMemoria(const PlataformaMemoria&) = delete;
    PlataformaMemoria& operator=(const PlataformaMemoria&) = delete;

    // Plataforma.
    Tamano tamanoPantalla() const override
    {
        return {escritorio_->aTwips(escritorio_->pantalla.anchoPixeles),
                escritorio_->aTwips(escritorio_->pantalla.altoPixeles)};
    }
    Twips twipsPorPixel() const override { return escritorio_->pantalla.twipsPorPixel; }
    std::string carpetaPrograma() const override { return carpetaPrograma_; }
    /// Empty until set: then a "cache" folder inside the program's folder.
    std::string carpetaCache() const override;
    bool otraInstancia() override { return otraInstancia_; }
    /// Changes the virtual current folder (the process's own is left alone).
    void cambiaCarpeta(const std::string& carpeta) override;
    std::string carpetaActual() const override { return escritorio_->carpetaActual; }
    /// Records the status and throws FinPrograma.
    [[noreturn]] void termina(int codigo) override;
    void alPedirFin(std::function<void()> alPedir) override { alPedirFin_ = std::move(alPedir); }
    /// Recorded (rutasEntregadas); the answer is the one set with
    /// entregaAceptada, handed over as an event.
    void entregaAOtraInstancia(const std::string& ruta, std::function<void(bool entregada)> alTerminar) override;
    void alRecibirRuta(std::function<void(const std::string& ruta)> alRecibir) override;
    bool hayModalAbierta() const override { return ventanaModal() != nullptr || dialogoAbierto(); }
    double segundosDelDia() const override { return segundosDelDia_; }
    std::unique_ptr<Ventana> creaVentana(const DisenoVentana& diseno) override;
    std::unique_ptr<Temporizador> creaTemporizador() override;
    void mensaje(const std::string& texto, const std::string& titulo, IconoMensaje icono) override;
    std::optional<std::string> dialogoAbrirArchivo(const AjustesDialogoArchivo& ajustes) override;
    /// Answered by the hook set with alPregunta; without one, cancelled.
    bool preguntaReintentar(const std::string& texto, const std::string& titulo, IconoMensaje icono) override;
    Dibujo cargaDibujo(const std::string& ruta) override;
    void guardaBMP(const Dibujo& dibujo, const std::string& ruta) override;
    /// A file holding the size and tag of the picture saved gives that very
    /// picture back, as the Qt layer shares identical pixels.
    Dibujo releeDibujo(const std::string& ruta, const Dibujo& guardado) override;
    Dibujo dibujoIncorporado(DibujoIncorporado cual) override;
    std::unique_ptr<ControlMultimedia> creaControlMultimedia() override;
    std::unique_ptr<ListaUnidades> creaListaUnidades(Ventana& padre) override;
    std::unique_ptr<ListaCarpetas> creaListaCarpetas(Ventana& padre) override;
    std::unique_ptr<ListaArchivos> creaListaArchivos(Ventana& padre) override;
    std::unique_ptr<BotonComando> creaBoton(Ventana& padre) override;
    /// Queued until the test completes it (completaTrabajo). A picture over
    /// maximoPixeles is refused from its header. The job stands in for the
    /// decoder's own scales in eighths as the Qt layer uses them; only a
    /// picture no eighth brings within its size in play goes through
    /// escalaDibujo.
    void cargaEnJuegoAsincrona(const std::string& ruta, TamanoPixeles pantalla,
                               std::function<void(DibujoCargado)> alTerminar, Abandono abandono = {}) override;
    /// Queued until the test completes it.
    void enSegundoPlano(std::function<void()> trabajo, std::function<void(std::string error)> alTerminar) override;
    /// Completes every queued job, those queued meanwhile included.
    void esperaTrabajos() override;
    void publica(std::function<void()> funcion) override;
    /// Runs the functions posted before the call, in order; those they
    /// post wait for the next call. Nothing else happens (no timer ticks).
    void procesaEventos() override;

    // Settings.
    void pantalla(const PantallaMemoria& p) { escritorio_->pantalla = p; }
    const PantallaMemoria& pantalla() const { return escritorio_->pantalla; }
    /// Frames of the windows created from now on.
    void marcos(const MarcosVentana& m) { escritorio_->marcos = m; }
    const MarcosVentana& marcos() const { return escritorio_->marcos; }
    void carpetaPrograma(const std::string& carpeta) { carpetaPrograma_ = carpeta; }
    void carpetaCache(const std::string& carpeta) { carpetaCache_ = carpeta; }
    /// Pictures can no longer be saved in this folder, as if it were
    /// read-only (tests run as root, who may write anywhere).
    void carpetaSoloLectura(const std::string& carpeta) { soloLectura_.push_back(carpeta); }
    void otraInstancia(bool v) { otraInstancia_ = v; }
    void segundosDelDia(double s) { segundosDelDia_ = s; }

    // The program's end.
    std::optional<int> codigoFin() const { return codigoFin_; }

    // Clock and timers.
    std::int64_t ahoraMs() const { return escritorio_->ahoraMs; }
    /// Advances the virtual clock by ms, firing each enabled timer with a
    /// non-zero interval at each of its due times, in time order (creation
    /// order on ties), one handler at a time. A timer whose handler is
    /// running (the handler opened a modal window whose hook advances the
    /// clock) does not tick again until its handler returns.
    void avanza(std::int64_t ms);
    /// Fires one timer now, whatever its settings.
    void tick(Temporizador& temporizador);
    const std::vector<TemporizadorMemoria*>& temporizadores() const { return escritorio_->temporizadores; }

    // Windows.
    /// Live windows, in creation order.
    const std::vector<VentanaMemoria*>& ventanas() const { return escritorio_->ventanas; }
    /// The first live window with this title; null if none.
    VentanaMemoria* buscaVentana(const std::string& titulo) const;
    /// Run by muestraModal for windows without a hook of their own.
    void alMostrarModal(std::function<void(VentanaMemoria&)> gancho) { escritorio_->ganchoModal = std::move(gancho); }
    /// The innermost window shown modal now; null if none.
    VentanaMemoria* ventanaModal() const;

    // Message boxes and the file dialog. While a hook runs the box is open:
    // windows take no input, timers still tick if the hook advances time.
    const std::vector<MensajeMostrado>& mensajes() const { return mensajes_; }
    void alMensaje(std::function<void(const MensajeMostrado&)> gancho) { ganchoMensaje_ = std::move(gancho); }
    /// Without a hook the dialog is cancelled.
    void alDialogoArchivo(std::function<std::optional<std::string>(const AjustesDialogoArchivo&)> gancho)
    {
        ganchoDialogo_ = std::move(gancho);
    }
    const std::vector<AjustesDialogoArchivo>& dialogosArchivo() const { return dialogos_; }
    /// Retry/cancel questions as the program asked them; the hook answers
    /// (true: "Reintentar"). Without a hook the question is cancelled.
    const std::vector<MensajeMostrado>& preguntas() const { return preguntas_; }
    void alPregunta(std::function<bool(const MensajeMostrado&)> gancho) { ganchoPregunta_ = std::move(gancho); }
    /// Whether a message box or file dialog is open now.
    bool dialogoAbierto() const { return escritorio_->dialogosAbiertos > 0; }

    // Pictures.
    /// cargaDibujo(ruta) gives a picture of this size and tag, with or
    /// without a file there.
    void registraDibujo(const std::string& ruta, int ancho, int alto, std::uint32_t etiqueta = 0);
    /// Full paths of the BMP files written, in order.
    const std::vector<std::string>& bmpGuardados() const { return guardados_; }
    /// A path as the platform resolves it: relative to the current folder.
    std::string resuelve(const std::string& ruta) const;

    /// Largest picture the asynchronous load accepts, in pixels.
    static constexpr long long maximoPixeles = 100LL * 1024 * 1024;
    /// Loading this file fails as for a file without read permission (tests
    /// run as root, who may read anything).
    void archivoIlegible(const std::string& ruta) { ilegibles_.push_back(resuelve(ruta)); }
    /// The next save to this path fails half way, as on a full disk (what
    /// it wrote is removed again, as the Qt layer does); later saves work.
    void escrituraCortada(const std::string& ruta) { cortadas_.push_back(resuelve(ruta)); }
    /// From now on escalaDibujo fails, as when memory runs out.
    void escaladoImposible() { escaladoImposible_ = true; }
    /// Pictures scaled by escalaDibujo so far.
    int escalados() const { return escalados_; }
    /// A folder given by carpetaSoloLectura() can be written again.
    void carpetaEscribible(const std::string& carpeta) { std::erase(soloLectura_, carpeta); }
    /// The system asks the program to end (as SIGTERM does on the Qt layer):
    /// runs on the event queue, as there.
    void pideFin()
    {
        if (alPedirFin_)
            publica(alPedirFin_);
    }

    // Photos handed between starts of the game.
    /// Paths this copy handed to a running one, in order.
    const std::vector<std::string>& rutasEntregadas() const { return entregadas_; }
    /// Whether the running copy takes what is handed to it (by default yes).
    void entregaAceptada(bool v) { entregaAceptada_ = v; }
    /// Another start of the game hands this copy a path: it arrives as an
    /// event, or waits for alRecibirRuta.
    void recibeRuta(const std::string& ruta);

    // Work off the user-interface thread: it waits until the test runs it.
    std::size_t trabajosPendientes() const { return trabajos_.size(); }
    /// Decodes that found themselves abandoned when their turn came.
    int decodificacionesAbandonadas() const { return abandonadas_; }
    /// Runs the oldest job and hands its result over; false when none.
    bool completaTrabajo();

    // The browser's lists.
    /// The drives a drive list offers; by default the root and the
    /// program's folder.
    void unidades(std::vector<std::string> u) { unidades_ = std::move(u); }

    // Music devices: live ones, in creation order, and how many were made.
    const std::vector<ControlMultimediaMemoria*>& dispositivos() const { return escritorio_->dispositivos; }
    int dispositivosCreados() const { return dispositivosCreados_; }

    // Events.
    std::size_t eventosPendientes() const;

private:
    /// The whole picture of a file, upright, queued as a job: the file read
    /// and looked at as the Qt layer does.
    void cargaEntera(const std::string& ruta, std::function<void(DibujoCargado)> alTerminar, Abandono abandono);
    /// A picture of that size with the tag of the one scaled.
    Dibujo escalaDibujo(const Dibujo& dibujo, TamanoPixeles tamano);

    std::shared_ptr<Escritorio> escritorio_ = std::make_shared<Escritorio>();
    std::string carpetaPrograma_;
    std::string carpetaCache_;
    std::vector<std::string> soloLectura_;
    std::string carpetaTemporal_;  // made by us, removed with us
    bool otraInstancia_ = false;
    double segundosDelDia_ = 45296.25;  // 12:34:56.25
    std::optional<int> codigoFin_;
    std::vector<MensajeMostrado> mensajes_;
    std::function<void(const MensajeMostrado&)> ganchoMensaje_;
    std::function<std::optional<std::string>(const AjustesDialogoArchivo&)> ganchoDialogo_;
    std::vector<AjustesDialogoArchivo> dialogos_;
    std::vector<MensajeMostrado> preguntas_;
    std::function<bool(const MensajeMostrado&)> ganchoPregunta_;
    std::map<std::string, FuenteDibujoMemoria> registrados_;
    std::map<DibujoIncorporado, Dibujo> incorporados_;
    std::vector<std::string> guardados_;
    int dispositivosCreados_ = 0;
    std::vector<std::string> ilegibles_;
    std::vector<std::string> cortadas_;
    bool escaladoImposible_ = false;
    int escalados_ = 0;
    std::function<void()> alPedirFin_;
    std::vector<std::string> entregadas_;
    bool entregaAceptada_ = true;
    std::function<void(const std::string&)> alRecibirRuta_;
    std::vector<std::string> rutasEnEspera_;
    std::deque<std::function<void()>> trabajos_;
    int abandonadas_ = 0;
    std::vector<std::string> unidades_;
};

} // namespace tes
