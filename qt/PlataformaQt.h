// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <QLockFile>

#include "qt/CanalInstancia.h"
#include "qt/SenalesFin.h"
#include "qt/TrabajosQt.h"

#include <memory>
#include <string>

namespace tes {

/// The platform layer on Qt Widgets. Needs a QApplication.
class PlataformaQt final : public Plataforma
{
public:
    /// `nombreInstancia` names the lock that tells running copies apart.
    explicit PlataformaQt(std::string nombreInstancia = "teselario");
    // Unregisters the locks only when this copy tried them and found no other holder, and
    // unregisters the channel only if one was opened.
    ~PlataformaQt() override;

    Tamano tamanoPantalla() const override;
    // Fixed at construction from the primary screen's logical DPI as 1440 / dpi: 96 DPI gives 15
    // twips per pixel, and 15 is also used when the DPI is not positive.
    Twips twipsPorPixel() const override { return tpp_; }

    std::string carpetaPrograma() const override;
    std::string carpetaCache() const override;
    // The first call tries the lock beside the working file (program folder, else cache folder),
    // then the session lock, and caches the answer. A second copy releases its lock; the first
    // registers both and, holding the session lock, listens on the channel.
    bool otraInstancia() override;
    void cambiaCarpeta(const std::string& carpeta) override;
    std::string carpetaActual() const override;
    void termina(int codigo) override;
    void alPedirFin(std::function<void()> alPedir) override;
    // The send runs on a worker; `alTerminar` gets false when there is no trusted session folder.
    void entregaAOtraInstancia(const std::string& ruta, std::function<void(bool entregada)> alTerminar) override;
    void alRecibirRuta(std::function<void(const std::string& ruta)> alRecibir) override;
    bool hayModalAbierta() const override;
    double segundosDelDia() const override;

    std::unique_ptr<Ventana> creaVentana(const DisenoVentana& diseno) override;
    std::unique_ptr<Temporizador> creaTemporizador() override;
    void mensaje(const std::string& texto, const std::string& titulo, IconoMensaje icono) override;
    std::optional<std::string> dialogoAbrirArchivo(const AjustesDialogoArchivo& ajustes) override;
    bool preguntaReintentar(const std::string& texto, const std::string& titulo, IconoMensaje icono) override;

    Dibujo cargaDibujo(const std::string& ruta) override;
    Dibujo releeDibujo(const std::string& ruta, const Dibujo& guardado) override;
    void guardaBMP(const Dibujo& dibujo, const std::string& ruta) override;
    // Pre-scales only an uncropped picture, and only to the cached sizes of current cells within a
    // pixel of its own cell size.
    void preparaCeldasComo(const Dibujo& nuevo, const Dibujo& actual, int columnas, int filas) override;
    // Takes the width and height maxima separately: 1920x1080 at ratio 2 beside 2560x1440 at ratio
    // 1 gives 3840x2160.
    TamanoPixeles pixelesDispositivo() const override;
    Dibujo dibujoIncorporado(DibujoIncorporado cual) override;

    std::unique_ptr<ControlMultimedia> creaControlMultimedia() override;

    std::unique_ptr<ListaUnidades> creaListaUnidades(Ventana& padre) override;
    std::unique_ptr<ListaCarpetas> creaListaCarpetas(Ventana& padre) override;
    std::unique_ptr<ListaArchivos> creaListaArchivos(Ventana& padre) override;
    std::unique_ptr<BotonComando> creaBoton(Ventana& padre) override;
    void cargaMiniaturaAsincrona(const std::string& ruta, int ladoMaximo, std::function<void(DibujoCargado)> alTerminar,
                                 Abandono abandono = {}) override;
    void cargaEnJuegoAsincrona(const std::string& ruta, TamanoPixeles pantalla,
                               std::function<void(DibujoCargado)> alTerminar, Abandono abandono = {}) override;
    void cargaEnJuegoSinPrisa(const std::string& ruta, TamanoPixeles pantalla,
                              std::function<void(DibujoCargado)> alTerminar) override;
    DibujoCargado cargaDibujoEntero(const std::string& ruta) override;
    void devuelveMemoriaLibre() override;
    // A JPEG is streamed in bands. Other formats, or a "-" from the streaming decode, fall back to
    // the base class; too many scans throws FotoNoDisponible.
    void guardaBMPDeFoto(const std::string& foto, TamanoPixeles tamano, const std::string& ruta) override;
    // `alTerminar` gets an empty string on success, otherwise the exception's message.
    void enSegundoPlano(std::function<void()> trabajo, std::function<void(std::string error)> alTerminar) override;
    void esperaTrabajos() override;

    void publica(std::function<void()> funcion) override;
    void procesaEventos() override;

    /// The socket of the channel, beside the session's lock; empty when
    /// there is no folder of the session to trust.
    QString rutaCanal() const;

private:
    Twips tpp_;
    std::string nombreInstancia_;
    /// The single-copy lock in the session's folder, beside the channel.
    std::unique_ptr<QLockFile> candado_;
    /// The single-copy lock beside the working file.
    std::unique_ptr<QLockFile> candadoTrabajo_;
    // Keeps the locks from being tried more than once per process.
    bool candadoProbado_ = false;
    bool otra_ = false;
    // Runs each job's first callback off the user-interface thread, then its second callback with
    // the result.
    std::unique_ptr<TrabajosQt> trabajos_ = std::make_unique<TrabajosQt>();
    std::unique_ptr<SenalesFin> senalesFin_;
    /// The path channel, listening while this copy holds the lock.
    std::unique_ptr<CanalInstancia> canal_;
};

} // namespace tes
