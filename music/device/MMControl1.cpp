// SPDX-License-Identifier: GPL-3.0-or-later
#include "MMControl1.h"
#include "music/device/PrecargaSintetizador.h"

#include "platform/Plataforma.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tes {

namespace {

using Reloj = std::chrono::steady_clock;

// A song is never reported as ended sooner than this after "play", so that
// empty or instantly ending files cannot make the program hop from song to
// song as fast as the device can open them.
constexpr std::chrono::milliseconds DuracionMinima{1000};
// While a song plays, the watcher looks at the player this often to catch
// a song that stopped without reaching its last tick (a damaged file).
constexpr std::chrono::milliseconds PeriodoVigilancia{100};

bool igualSinMayusculas(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// FluidSynth's warnings and notes (SoundFont quirks, driver probing) would
// only clutter the terminal; errors still go to standard error.
void silenciaAvisosFluidSynth()
{
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

} // namespace

struct MMControl1::Estado : std::enable_shared_from_this<Estado>
{
    Publicador publica;
    AjustesMMControl1 ajustes;

    // Touched only on the user-interface thread.
    std::function<void(int)> manejador;
    std::string tipo;
    std::string archivo;
    bool notificar = false;
    std::int16_t error = Correcto;

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    // Written by the audio thread when the song reaches its last tick.
    std::atomic<std::int32_t> modo{ModoCerrado};
    std::atomic<bool> finAlcanzado{false};

    // The watcher thread and what it waits for, guarded by m.
    std::mutex m;
    std::condition_variable cv;
    std::thread vigia;
    bool salir = false;
    std::uint64_t generacion = 0;          // bumped by every command
    fluid_player_t* vigilado = nullptr;    // the playing song, while notified
    Reloj::time_point inicioReproduccion;
    std::optional<Reloj::time_point> avisoFallo;
    bool errorPendiente = false;           // the report sets a read error
    std::chrono::milliseconds esperaFallo{0};  // grows with failures in a row

    void bucleVigia();
    void publicaAviso(std::uint64_t gen, bool conError);
    void nuevaGeneracion();
    void cierra();
    void abre();
    void reproduce(bool conAviso);
    void detiene();
    bool preparaSintetizador();
    bool creaSalida();
    static int alTick(void* datos, int tick);
};

int MMControl1::Estado::alTick(void* datos, int tick)
{
    auto* e = static_cast<Estado*>(datos);
    if (!e->finAlcanzado.load(std::memory_order_acquire) && tick >= fluid_player_get_total_ticks(e->player)) {
        e->modo.store(ModoParado, std::memory_order_release);
        e->finAlcanzado.store(true, std::memory_order_release);
        // No lock here (this is the audio thread): a wake-up lost in a race
        // costs the watcher one polling period at most.
        e->cv.notify_one();
    }
    return FLUID_OK;
}

void MMControl1::Estado::bucleVigia()
{
    std::unique_lock bloqueo(m);
    // Hands a report to the UI thread without holding the lock.
    auto avisa = [&](bool conError) {
        const auto gen = generacion;
        bloqueo.unlock();
        publicaAviso(gen, conError);
        bloqueo.lock();
    };
    while (!salir) {
        const auto ahora = Reloj::now();
        if (avisoFallo && ahora >= *avisoFallo) {
            avisoFallo.reset();
            const bool conError = std::exchange(errorPendiente, false);
            avisa(conError);
            continue;
        }
        if (vigilado) {
            const bool fin = finAlcanzado.load(std::memory_order_acquire);
            // A player that gives up without reaching the last tick could
            // not read the file: that counts as a failed song.
            const bool abandonado = !fin && fluid_player_get_status(vigilado) == FLUID_PLAYER_DONE;
            if (fin || abandonado) {
                const auto minimo = inicioReproduccion + DuracionMinima;
                if (ahora < minimo) {
                    cv.wait_until(bloqueo, minimo);
                    continue;
                }
                vigilado = nullptr;
                modo.store(ModoParado);
                if (abandonado) {
                    errorPendiente = true;
                    avisoFallo = ahora + esperaFallo;
                    esperaFallo = std::min(esperaFallo * 2, ajustes.esperaMaxima);
                } else {
                    esperaFallo = ajustes.esperaTrasFallo;
                    avisa(false);
                }
                continue;
            }
        }
        if (avisoFallo)
            cv.wait_until(bloqueo, *avisoFallo);
        else if (vigilado)
            cv.wait_for(bloqueo, PeriodoVigilancia);
        else
            cv.wait(bloqueo);
    }
}

// The report reaches the handler only if no command was given in the
// meantime: "stop", "close" and a new "open" or "play" cancel it.
void MMControl1::Estado::publicaAviso(std::uint64_t gen, bool conError)
{
    publica([peso = weak_from_this(), gen, conError] {
        auto e = peso.lock();
        if (!e)
            return;
        {
            std::lock_guard g(e->m);
            if (e->generacion != gen)
                return;
            ++e->generacion;  // once only
        }
        if (conError)
            e->error = ArchivoIlegible;
        if (e->manejador)
            e->manejador(0);
    });
}

void MMControl1::Estado::nuevaGeneracion()
{
    std::lock_guard g(m);
    ++generacion;
    vigilado = nullptr;
    avisoFallo.reset();
    errorPendiente = false;
}

bool MMControl1::Estado::preparaSintetizador()
{
    if (synth)
        return true;
    const std::string sf = ajustes.soundFont.empty() ? soundFontPorDefecto() : ajustes.soundFont;
    std::error_code ec;
    if (sf.empty() || !std::filesystem::is_regular_file(sf, ec))
        return false;
    silenciaAvisosFluidSynth();
    // Loaded at program start on another thread, when the game asked for it.
    const SintetizadorCargado precargado = tomaSintetizadorPrecargado(sf);
    settings = precargado.settings ? precargado.settings : creaAjustesSintetizador();
    synth = precargado.synth;
    // Audio settings are read when the driver is made, so they may follow.
    fluid_settings_setint(settings, "audio.period-size", ajustes.tamanoPeriodo);
    fluid_settings_setint(settings, "audio.periods", 4);
    fluid_settings_setstr(settings, "audio.pulseaudio.media-role", "game");
    if (!ajustes.archivoSalida.empty())
        fluid_settings_setstr(settings, "audio.file.name", ajustes.archivoSalida.c_str());
    if (synth)
        return true;
    synth = creaSintetizador(settings, sf);
    if (!synth) {
        delete_fluid_settings(settings);
        settings = nullptr;
        return false;
    }
    return true;
}

bool MMControl1::Estado::creaSalida()
{
    if (ajustes.controladores.empty())
        return true;  // rendered by the owner through renderiza()
    for (const auto& nombre : ajustes.controladores) {
        fluid_settings_setstr(settings, "audio.driver", nombre.c_str());
        driver = new_fluid_audio_driver(settings, synth);
        if (driver)
            return true;
    }
    return false;
}

void MMControl1::Estado::cierra()
{
    nuevaGeneracion();
    // The driver goes first: deleting it joins the audio thread, which may
    // be inside the player's tick callback.
    if (driver) {
        delete_fluid_audio_driver(driver);
        driver = nullptr;
    }
    if (player) {
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
    }
    if (synth)
        fluid_synth_system_reset(synth);
    modo.store(ModoCerrado);
    error = Correcto;
}

void MMControl1::Estado::abre()
{
    cierra();
    if (!igualSinMayusculas(tipo, "Sequencer")) {
        error = TipoDesconocido;
        return;
    }
    std::error_code ec;
    if (archivo.empty() || !std::filesystem::is_regular_file(archivo, ec) || !fluid_is_midifile(archivo.c_str())) {
        error = ArchivoIlegible;
        return;
    }
    if (!preparaSintetizador()) {
        error = SinSoundFont;
        return;
    }
    player = new_fluid_player(synth);
    if (!player || fluid_player_add(player, archivo.c_str()) != FLUID_OK) {
        if (player)
            delete_fluid_player(player);
        player = nullptr;
        error = ArchivoIlegible;
        return;
    }
    fluid_player_set_tick_callback(player, &Estado::alTick, this);
    finAlcanzado.store(false);
    if (!creaSalida()) {
        delete_fluid_player(player);
        player = nullptr;
        error = SinSalidaAudio;
        return;
    }
    modo.store(ModoParado);
    error = Correcto;
}

void MMControl1::Estado::reproduce(bool conAviso)
{
    nuevaGeneracion();
    const bool abierto = player && modo.load() != ModoCerrado;
    if (abierto && fluid_player_play(player) == FLUID_OK) {
        error = Correcto;
        finAlcanzado.store(false);
        modo.store(ModoReproduciendo);
        if (conAviso) {
            std::lock_guard g(m);
            vigilado = player;
            inicioReproduccion = Reloj::now();
        }
        cv.notify_one();
        return;
    }
    if (!abierto || error == Correcto)
        error = abierto ? ArchivoIlegible : NoAbierto;
    if (conAviso) {
        std::lock_guard g(m);
        avisoFallo = Reloj::now() + esperaFallo;
        esperaFallo = std::min(esperaFallo * 2, ajustes.esperaMaxima);
        cv.notify_one();
    }
}

void MMControl1::Estado::detiene()
{
    nuevaGeneracion();
    if (player && modo.load() != ModoCerrado) {
        fluid_player_stop(player);
        fluid_synth_all_sounds_off(synth, -1);
        modo.store(ModoParado);
    }
    error = Correcto;
}

MMControl1::MMControl1(Publicador publica, AjustesMMControl1 ajustes)
    : estado_(std::make_shared<Estado>())
{
    estado_->publica = std::move(publica);
    estado_->ajustes = std::move(ajustes);
    estado_->esperaFallo = estado_->ajustes.esperaTrasFallo;
    estado_->vigia = std::thread([e = estado_.get()] { e->bucleVigia(); });
}

MMControl1::~MMControl1()
{
    {
        std::lock_guard g(estado_->m);
        estado_->salir = true;
    }
    estado_->cv.notify_one();
    estado_->vigia.join();
    estado_->cierra();
    if (estado_->synth)
        delete_fluid_synth(estado_->synth);
    if (estado_->settings)
        delete_fluid_settings(estado_->settings);
    estado_->synth = nullptr;
    estado_->settings = nullptr;
}

void MMControl1::tipoDispositivo(const std::string& tipo) { estado_->tipo = tipo; }
// "open" always completes before returning, and the device is never shared.
void MMControl1::espera(bool) {}
void MMControl1::compartible(bool) {}
void MMControl1::nombreArchivo(const std::string& ruta) { estado_->archivo = ruta; }
void MMControl1::notifica(bool v) { estado_->notificar = v; }

void MMControl1::comando(const std::string& orden)
{
    auto& e = *estado_;
    const bool conAviso = std::exchange(e.notificar, false);
    if (igualSinMayusculas(orden, "play")) {
        e.reproduce(conAviso);
        return;
    }
    if (igualSinMayusculas(orden, "open"))
        e.abre();
    else if (igualSinMayusculas(orden, "stop"))
        e.detiene();
    else if (igualSinMayusculas(orden, "close"))
        e.cierra();
    else
        e.error = OrdenDesconocida;
    if (conAviso) {
        std::uint64_t gen;
        {
            std::lock_guard g(e.m);
            gen = e.generacion;
        }
        e.publicaAviso(gen, false);
    }
}

std::int32_t MMControl1::modo() const { return estado_->modo.load(); }
std::int16_t MMControl1::error() const { return estado_->error; }

void MMControl1::alTerminar(std::function<void(int codigo)> manejador)
{
    estado_->manejador = std::move(manejador);
}

void MMControl1::renderiza(std::int16_t* muestras, int cuadros)
{
    if (!estado_->synth || estado_->driver) {
        std::fill(muestras, muestras + 2 * cuadros, std::int16_t{0});
        return;
    }
    fluid_synth_write_s16(estado_->synth, cuadros, muestras, 0, 2, muestras, 1, 2);
}

int MMControl1::frecuenciaMuestreo() const
{
    double frecuencia = 44100;
    if (estado_->settings)
        fluid_settings_getnum(estado_->settings, "synth.sample-rate", &frecuencia);
    return static_cast<int>(frecuencia);
}

std::string soundFontPorDefecto()
{
    namespace fs = std::filesystem;
    const fs::path carpeta = "/usr/share/sounds/sf2";
    for (const char* nombre : {"TimGM6mb.sf2", "default-GM.sf2"}) {
        std::error_code ec;
        if (fs::is_regular_file(carpeta / nombre, ec))
            return (carpeta / nombre).string();
    }
    return {};
}

std::unique_ptr<ControlMultimedia> creaMMControl1(Eventos& eventos)
{
    return std::make_unique<MMControl1>([&eventos](std::function<void()> f) { eventos.publica(std::move(f)); });
}

} // namespace tes
