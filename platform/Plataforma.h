// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlMultimedia.h"
#include "Controles.h"
#include "Dibujo.h"
#include "Listas.h"
#include "Ventana.h"
#include "engine/TamanoEnJuego.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace tes {

/// An error reported by the toolkit; what() is its Spanish description.
class ErrorPlataforma : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A photo that is no longer there as it was (gone, changed, unreadable):
/// what was made of it must do instead.
class FotoNoDisponible : public ErrorPlataforma
{
public:
    using ErrorPlataforma::ErrorPlataforma;
};

enum class IconoMensaje { Ninguno, Exclamacion, Critico, Informacion };

/// Pictures built into the program.
enum class DibujoIncorporado {
    Presentacion,   // the 1024 x 768 splash picture, first puzzle
    CaraSeria,      // Image2(0): straight mouth
    CaraSonrisa,    // Image2(1): closed smile
    CaraRisa,       // Image2(2): wider smile, open red mouth
    CaraRisaNariz,  // Image2(3): the same with a nose
    AcercaIcono,    // About box, 32 x 32 icon picture
    AcercaMarca,    // About box, 80 x 59 bitmap
};

/// Settings of the open-file dialog.
struct AjustesDialogoArchivo
{
    std::string descripcionFiltro;  // e.g. "CUÑOS DE REGALO EN RPW"
    std::string patronFiltro;       // e.g. "*.rpw"
    std::string extensionDefecto;   // added to a typed name without one
    std::string nombreInicial;      // "" : no file preselected
    bool rutaDebeExistir = true;
};

/// A platform that refuses an operation it does not have.
[[noreturn]] inline void noDisponible()
{
    throw ErrorPlataforma("Este control no está disponible en esta plataforma");
}

/// The screen, windows and their controls, and the pictures they are
/// designed with.
class Pantalla
{
public:
    virtual ~Pantalla() = default;

    /// The screen's size, in twips.
    virtual Tamano tamanoPantalla() const = 0;
    Twips anchoPantalla() const { return tamanoPantalla().ancho; }
    Twips altoPantalla() const { return tamanoPantalla().alto; }
    /// Twips per logical pixel (15 at 96 dpi).
    virtual Twips twipsPorPixel() const = 0;
    /// The largest screen in device pixels (its pixel ratio applied): no
    /// window is drawn larger. By default the screen above at one device
    /// pixel per logical pixel.
    virtual TamanoPixeles pixelesDispositivo() const
    {
        const Twips t = twipsPorPixel();
        if (t <= 0)
            return {};
        return {static_cast<int>(std::lround(anchoPantalla() / t)), static_cast<int>(std::lround(altoPantalla() / t))};
    }

    virtual std::unique_ptr<Ventana> creaVentana(const DisenoVentana& diseno) = 0;
    virtual Dibujo dibujoIncorporado(DibujoIncorporado cual) = 0;

    // The picture browser's lists and button, in a window's inner area.
    // Platforms without them refuse.
    virtual std::unique_ptr<ListaUnidades> creaListaUnidades(Ventana&) { noDisponible(); }
    virtual std::unique_ptr<ListaCarpetas> creaListaCarpetas(Ventana&) { noDisponible(); }
    virtual std::unique_ptr<ListaArchivos> creaListaArchivos(Ventana&) { noDisponible(); }
    virtual std::unique_ptr<BotonComando> creaBoton(Ventana&) { noDisponible(); }

    /// Centres a window on the screen by its outer size, as it is now.
    void centra(Ventana& v) const
    {
        v.mueve((anchoPantalla() - v.ancho()) / 2, (altoPantalla() - v.alto()) / 2);
    }

    /// A size in twips as the toolkit applies it: whole pixels.
    Twips redondea(Twips v) const { return aPixelEntero(v, twipsPorPixel()); }

    /// Whether a modal window, message box or file dialog is open now.
    virtual bool hayModalAbierta() const { return false; }
};

/// Timers, events of the user-interface thread and work off it.
class Eventos
{
public:
    virtual ~Eventos() = default;

    virtual std::unique_ptr<Temporizador> creaTemporizador() = 0;
    /// Runs a function on the user-interface thread; callable from any thread.
    virtual void publica(std::function<void()> funcion) = 0;
    /// Lets all pending events be handled, then returns.
    virtual void procesaEventos() = 0;
    /// Time of day in seconds since midnight, for seeding.
    virtual double segundosDelDia() const = 0;

    /// Runs trabajo off the user-interface thread, for work the player does
    /// not wait for: it starts once the frame being drawn is on the screen,
    /// so as not to compete with it. alTerminar gets, on the user-interface
    /// thread, "" or the description of the ErrorPlataforma it threw. The
    /// default does the work at once, in the call.
    virtual void enSegundoPlano(std::function<void()> trabajo, std::function<void(std::string error)> alTerminar)
    {
        std::string error;
        try {
            trabajo();
        } catch (const ErrorPlataforma& e) {
            error = e.what();
        }
        alTerminar(std::move(error));
    }
    /// Returns once every job started off the user-interface thread has
    /// handed over its result.
    virtual void esperaTrabajos() {}
};

/// The program's own folders and the current one.
class CarpetasPrograma
{
public:
    virtual ~CarpetasPrograma() = default;

    virtual std::string carpetaPrograma() const = 0;
    /// The player's own cache folder for this program (may not exist yet).
    virtual std::string carpetaCache() const = 0;
    /// Makes a folder the current one; throws ErrorPlataforma on failure.
    virtual void cambiaCarpeta(const std::string& carpeta) = 0;
    virtual std::string carpetaActual() const = 0;
};

/// Picture files. Loading and saving throw ErrorPlataforma on failure.
class Dibujos
{
public:
    virtual ~Dibujos() = default;

    virtual Dibujo cargaDibujo(const std::string& ruta) = 0;
    virtual void guardaBMP(const Dibujo& dibujo, const std::string& ruta) = 0;
    /// Gets ready, off the user-interface thread, to draw the cells of
    /// `nuevo` cut into columnas x filas at the sizes the cells of `actual`
    /// (cut the same way) are drawn at now, so that the first paint of a
    /// board of `nuevo` need not scale it. Nothing changes what is drawn;
    /// by default nothing is prepared.
    virtual void preparaCeldasComo(const Dibujo& nuevo, const Dibujo& actual, int columnas, int filas)
    {
        (void)nuevo, (void)actual, (void)columnas, (void)filas;
    }
    /// Loads a file just saved from `guardado`. The result is the file's
    /// picture; when its pixels are exactly guardado's, it may share them
    /// instead of holding a second copy.
    virtual Dibujo releeDibujo(const std::string& ruta, const Dibujo& guardado)
    {
        (void)guardado;
        return cargaDibujo(ruta);
    }
    /// A quick preview of a photo, off the user-interface thread, upright
    /// and fitted to a square of side ladoMaximo, keeping its proportions:
    /// from a smaller picture already made of it (the desktop's thumbnail
    /// cache, the photo's own thumbnail), or decoded where the platform's
    /// decoder makes a small picture far quicker than the picture in play;
    /// an empty picture and no error when there is none. Abandoned as
    /// cargaEnJuegoAsincrona. The default has none.
    virtual void cargaMiniaturaAsincrona(const std::string& ruta, int ladoMaximo,
                                         std::function<void(DibujoCargado)> alTerminar, Abandono abandono = {})
    {
        (void)ruta, (void)ladoMaximo, (void)abandono;
        alTerminar({});
    }
    /// Decodes a photo for play off the user-interface thread, upright, at
    /// the size it is kept at in play on screens of `pantalla` device pixels
    /// (tamanoEnJuego): straight from the decoder at its own scale where one
    /// fits (octavosEnJuego), else scaled down to that size; whole when it
    /// fits. The result is handed over on the user-interface thread:
    /// anchoOriginal and altoOriginal give the whole picture's upright size,
    /// `ruta` the file. Once `abandono` is set the work stops as soon as it
    /// can.
    virtual void cargaEnJuegoAsincrona(const std::string& ruta, TamanoPixeles pantalla,
                                       std::function<void(DibujoCargado)> alTerminar, Abandono abandono = {}) = 0;
    /// The same, started once the program's first window is on the screen:
    /// for a photo decoded while the splash shows, which must not slow the
    /// splash down.
    virtual void cargaEnJuegoSinPrisa(const std::string& ruta, TamanoPixeles pantalla,
                                      std::function<void(DibujoCargado)> alTerminar)
    {
        cargaEnJuegoAsincrona(ruta, pantalla, std::move(alTerminar));
    }
    /// Writes the whole upright picture of a photo file as a bitmap at
    /// `ruta` (whole or gone, as guardaBMP), then reads it back and checks
    /// it. Throws FotoNoDisponible when the photo cannot be decoded or no
    /// longer has the size `tamano`, ErrorPlataforma when the file cannot be
    /// written or does not read back the same. For a worker thread. The
    /// default decodes the photo whole first.
    virtual void guardaBMPDeFoto(const std::string& foto, TamanoPixeles tamano, const std::string& ruta)
    {
        const DibujoCargado r = cargaDibujoEntero(foto);
        if (!r.error.empty() || r.dibujo.ancho() != tamano.ancho || r.dibujo.alto() != tamano.alto)
            throw FotoNoDisponible(r.error.empty() ? "La foto " + foto + " ha cambiado" : r.error);
        guardaBMP(r.dibujo, ruta);
        if (!(releeDibujo(ruta, r.dibujo) == r.dibujo))
            throw ErrorPlataforma("La imagen de trabajo " + ruta + " no coincide con la foto " + foto);
    }
    /// Hands the memory freed since by pictures and their decoding back to
    /// the system, where the C library would keep it for later (it keeps
    /// freed blocks of each thread): a player loading photo after photo
    /// keeps the memory of one. For a worker thread; by default nothing.
    virtual void devuelveMemoriaLibre() {}
    /// Decodes a photo file whole and upright, in the call, the way the
    /// loads above do (never waiting on what is not a regular file): for a
    /// worker thread. A photo that cannot be used comes back with its error.
    virtual DibujoCargado cargaDibujoEntero(const std::string& ruta)
    {
        DibujoCargado r;
        try {
            r.dibujo = cargaDibujo(ruta);
            r.anchoOriginal = r.dibujo.ancho();
            r.altoOriginal = r.dibujo.alto();
        } catch (const ErrorPlataforma& e) {
            r.error = e.what();
        }
        return r;
    }
};

/// Modal message boxes and the open-file dialog.
class Dialogos
{
public:
    virtual ~Dialogos() = default;

    /// Modal message box with one OK button.
    virtual void mensaje(const std::string& texto, const std::string& titulo, IconoMensaje icono) = 0;
    /// Open-file dialog: the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> dialogoAbrirArchivo(const AjustesDialogoArchivo& ajustes) = 0;
    /// Modal question box with the buttons "Reintentar" and "Cancelar":
    /// true when the player chose to retry; closing the box cancels.
    virtual bool preguntaReintentar(const std::string& texto, const std::string& titulo, IconoMensaje icono) = 0;
};

/// The program's life: one copy at a time, its end.
class Proceso
{
public:
    virtual ~Proceso() = default;

    /// Whether another instance of the program is running.
    virtual bool otraInstancia() = 0;
    /// Ends the program at once with the given status.
    virtual void termina(int codigo) = 0;
    /// Calls `alPedir` on the user-interface thread whenever the system asks
    /// the program to end politely (logout, shutdown, a closed terminal).
    /// Platforms without such requests never call it.
    virtual void alPedirFin(std::function<void()> alPedir) { (void)alPedir; }

    /// Hands the full path of a photo to the copy that is running, off the
    /// user-interface thread; alTerminar gets, on that thread, whether the
    /// running copy took it. Platforms without a channel say no at once.
    virtual void entregaAOtraInstancia(const std::string& ruta, std::function<void(bool entregada)> alTerminar)
    {
        (void)ruta;
        alTerminar(false);
    }
    /// Calls `alRecibir` on the user-interface thread with each path another
    /// start of the game hands in (only the same user can). Paths handed in
    /// before the call wait for it. Platforms without a channel never call it.
    virtual void alRecibirRuta(std::function<void(const std::string& ruta)> alRecibir) { (void)alRecibir; }
};

/// The device the songs play on.
class DispositivoMusica
{
public:
    virtual ~DispositivoMusica() = default;

    virtual std::unique_ptr<ControlMultimedia> creaControlMultimedia() = 0;
};

/// Everything the game logic asks of the toolkit, the disk and the devices,
/// by role; each part of the game is handed only the roles it uses. The
/// logic never includes a toolkit header; Qt implements this for the game,
/// an in-memory layer implements it for tests.
class Plataforma : public Pantalla,
                   public Eventos,
                   public CarpetasPrograma,
                   public Dibujos,
                   public Dialogos,
                   public Proceso,
                   public DispositivoMusica
{
};

} // namespace tes
