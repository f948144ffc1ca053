// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tes {

class ArchivoTrabajo;
class PictureClip;

/// The picture browser: a drive, a folder and a JPEG file chosen by the
/// player; a click on a file shows its preview, "CARGAR" (or a double
/// click) makes it the puzzle picture through the working file.
///
/// Pictures are decoded and the working file written and read back off the
/// user-interface thread. A click decodes the preview, then the picture in
/// play (the photo at the size the screens can show); nothing is written
/// until "CARGAR", which starts the game from the picture in play and has
/// the whole photo written as the working file behind it. The order of
/// events stays the one of a plain synchronous browser: a "CARGAR" pressed
/// while the clicked picture is still decoding waits for it, and the browser
/// takes no input while a load is under way.
class F_carga_grafico
{
public:
    /// Runs a handler as the program runs its event handlers.
    using Evento = std::function<void(const std::function<void()>&)>;

    /// Side of the preview box in pixels: 256 x 192, or 192 x 256.
    static constexpr int LadoMayorVista = 256;
    static constexpr int LadoMenorVista = 192;

    /// Creates the window hidden and runs its load step. A loaded picture
    /// goes through the working file into the slicing control. alCerrar runs
    /// when the player closes it with its close box (it is hidden by then).
    F_carga_grafico(Plataforma& plataforma, PictureClip& recorte, ArchivoTrabajo& archivoTrabajo, Evento evento,
                    std::function<void()> alCerrar);
    ~F_carga_grafico();
    F_carga_grafico(const F_carga_grafico&) = delete;
    F_carga_grafico& operator=(const F_carga_grafico&) = delete;

    // Handlers.
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Cargar_imagen();

    /// Makes the photo in a file the puzzle picture exactly as "CARGAR" makes
    /// a clicked one: decoded whole and checked off the user-interface
    /// thread, written as the working file and read back into the slicing
    /// control. The browser's lists and preview stay as they were. A file
    /// that cannot be used gives the browser's message. alTerminar(true)
    /// once the slicing control holds the photo, false after a failure.
    void cargaArchivo(const std::string& ruta, std::function<void(bool cargado)> alTerminar);
    /// The same for a photo already decoded for play (cargaEnJuegoAsincrona;
    /// a failed decode: its message).
    void cargaDecodificado(const DibujoCargado& foto, std::function<void(bool cargado)> alTerminar);
    /// Whether a load of cargaArchivo or cargaDecodificado is under way.
    bool cargandoArchivo() const { return archivosEnCurso_ > 0; }

    /// Returns once no "CARGAR" is waiting or under way (a close box
    /// pressed during a load lets the load end first).
    void esperaCarga();
    /// Whether a picture is decoding or a load is waiting or under way.
    bool ocupado() const { return decodificando() || cargaPedida_ || cargando_; }
    /// Whether the working file of the last load is still being written.
    bool escribiendo() const { return escritura_ && !escritura_->listo; }

    Ventana& ventana() { return *ventana_; }
    ListaUnidades& Drive1() { return *Drive1_; }
    ListaCarpetas& Dir1() { return *Dir1_; }
    ListaArchivos& File1() { return *File1_; }
    BotonComando& Command1() { return *Command1_; }
    Imagen& Imagen_a_cargar() { return *Imagen_a_cargar_; }
    Imagen& Imagen_oculta() { return *Imagen_oculta_; }
    const std::string& Unidad_guardada() const { return Unidad_guardada_; }
    /// The picture behind the preview, the one "CARGAR" puts in play: the
    /// hidden image holds it, at the size it is played at; the whole photo
    /// goes to the working file.
    Dibujo dibujoCompleto() const { return Imagen_oculta_->picture(); }

private:
    struct EstadoVista
    {
        Dibujo vista;
        Twips ancho = 0;
        Twips alto = 0;
        bool boton = false;
    };

    /// Work made ready off the user-interface thread, with what waits for it.
    struct Preparacion
    {
        bool listo = false;
        std::vector<std::function<void()>> alEstarListo;

        void termina()
        {
            listo = true;
            for (auto& f : std::exchange(alEstarListo, {}))
                f();
        }
    };
    /// Writes the whole photo behind `foto` (decoded again from its file;
    /// the picture in play itself when that is whole, or when the file went
    /// or changed) as the working file and reads it back, off the
    /// user-interface thread, after any earlier such write; nothing when the
    /// file already holds it. A failure is told in the browser's message
    /// box; the game goes on.
    void escribeTrabajo(const DibujoCargado& foto);
    /// The preview box shows `vista` in the box of its orientation, and
    /// the button with it.
    void muestraVista(const Dibujo& vista, bool apaisada);

    /// Whether the clicked picture's preview or picture in play is still decoding.
    bool decodificando() const { return vistaPendiente_ || completoPendiente_; }
    Twips pixeles(int n) const { return static_cast<Twips>(n) * plataforma_.twipsPorPixel(); }
    void vistaCargada(std::uint64_t generacion, const DibujoCargado& r);
    void completoCargado(std::uint64_t generacion, const DibujoCargado& r);
    void falloClic(const std::string& error);
    void siguePedido();
    void iniciaCarga();
    /// The step "CARGAR" and a file load share: alTerminar gets the picture
    /// in play at once; the working file is then written behind it
    /// (escribeTrabajo) while the new game is already played.
    void guardaComoTrabajo(const DibujoCargado& foto,
                           std::function<void(const std::string& error, const Dibujo& enJuego)> alTerminar);
    void archivoTerminado(bool cargado, const std::function<void(bool)>& alTerminar);
    void cargaTerminada(const std::string& error, const Dibujo& enJuego);
    void bloquea(bool b);
    void avisa(const std::string& texto);
    /// Wraps a result handler: it runs as an event, and not at all once
    /// this window is gone.
    template <class F>
    auto resultado(F f);

    Plataforma& plataforma_;
    PictureClip& recorte_;
    ArchivoTrabajo& archivoTrabajo_;
    Evento evento_;
    std::unique_ptr<Ventana> ventana_;
    std::unique_ptr<ListaUnidades> Drive1_;
    std::unique_ptr<ListaCarpetas> Dir1_;
    std::unique_ptr<ListaArchivos> File1_;
    std::unique_ptr<BotonComando> Command1_;
    std::unique_ptr<Imagen> Imagen_a_cargar_;
    std::unique_ptr<Imagen> Imagen_oculta_;
    std::string Unidad_guardada_;

    EstadoVista previo_;
    std::uint64_t generacion_ = 0;
    /// The clicked photo: its path, and once decoded for play, that picture
    /// and the photo's whole size.
    DibujoCargado enJuego_;
    /// The working file's last write, with what waits for it.
    std::shared_ptr<Preparacion> escritura_;
    /// Set when the decodes of the last click are of no use any more.
    std::shared_ptr<std::atomic<bool>> abandonoClic_ = std::make_shared<std::atomic<bool>>(false);
    /// Set when the last click's thumbnail is of no use any more (the
    /// picture in play came first).
    std::shared_ptr<std::atomic<bool>> abandonoVista_ = std::make_shared<std::atomic<bool>>(false);
    bool vistaPendiente_ = false;
    bool completoPendiente_ = false;
    bool cargaPedida_ = false;
    bool cargando_ = false;
    bool volviendoUnidad_ = false;
    int archivosEnCurso_ = 0;
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
};

} // namespace tes
