// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Plataforma.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tes::prueba {

/// The few platform services a claim uses: the program folder, the file
/// dialog and the retry question (answered from prepared replies, asked
/// settings recorded) and message boxes (recorded). Anything else fails
/// loudly.
class PlataformaFalsa : public Plataforma
{
public:
    struct Mensaje
    {
        std::string texto;
        std::string titulo;
        IconoMensaje icono;
        friend bool operator==(const Mensaje&, const Mensaje&) = default;
    };

    explicit PlataformaFalsa(std::string carpetaPrograma) : carpetaPrograma_(std::move(carpetaPrograma)) {}

    /// What the next dialogs answer, in order: a path, or nothing for a
    /// cancel. None left: cancelled.
    std::deque<std::optional<std::string>> respuestasDialogo;
    std::vector<AjustesDialogoArchivo> dialogos;
    std::vector<Mensaje> mensajes;
    /// What the next retry/cancel questions answer, in order (true:
    /// "Reintentar"); an answer may first change the disk, as a player
    /// repairing the installation would. None left: cancelled.
    std::deque<std::function<bool()>> respuestasPregunta;
    std::vector<Mensaje> preguntas;

    std::string carpetaPrograma() const override { return carpetaPrograma_; }
    std::string carpetaCache() const override { return carpetaPrograma_ + "/cache"; }

    std::optional<std::string> dialogoAbrirArchivo(const AjustesDialogoArchivo& ajustes) override
    {
        dialogos.push_back(ajustes);
        return siguiente(respuestasDialogo, std::optional<std::string>{});
    }

    bool preguntaReintentar(const std::string& texto, const std::string& titulo, IconoMensaje icono) override
    {
        preguntas.push_back({texto, titulo, icono});
        const auto respuesta = siguiente(respuestasPregunta, std::function<bool()>{});
        return respuesta && respuesta();
    }

    void mensaje(const std::string& texto, const std::string& titulo, IconoMensaje icono) override
    {
        mensajes.push_back({texto, titulo, icono});
    }

    Twips anchoPantalla() const override { return noDisponible<Twips>(); }
    Twips altoPantalla() const override { return noDisponible<Twips>(); }
    Twips twipsPorPixel() const override { return 15; }
    bool otraInstancia() override { return noDisponible<bool>(); }
    void cambiaCarpeta(const std::string&) override { noDisponible<void>(); }
    std::string carpetaActual() const override { return noDisponible<std::string>(); }
    void termina(int) override { noDisponible<void>(); }
    double segundosDelDia() const override { return noDisponible<double>(); }
    std::unique_ptr<Ventana> creaVentana(const DisenoVentana&) override { return noDisponible<std::unique_ptr<Ventana>>(); }
    std::unique_ptr<Temporizador> creaTemporizador() override { return noDisponible<std::unique_ptr<Temporizador>>(); }
    Dibujo cargaDibujo(const std::string&) override { return noDisponible<Dibujo>(); }
    void guardaBMP(const Dibujo&, const std::string&) override { noDisponible<void>(); }
    Dibujo dibujoIncorporado(DibujoIncorporado) override { return noDisponible<Dibujo>(); }
    std::unique_ptr<ControlMultimedia> creaControlMultimedia() override
    {
        return noDisponible<std::unique_ptr<ControlMultimedia>>();
    }
    void publica(std::function<void()>) override { noDisponible<void>(); }
    void procesaEventos() override { noDisponible<void>(); }

private:
    template <typename T>
    static T siguiente(std::deque<T>& respuestas, T siNoQueda)
    {
        if (respuestas.empty())
            return siNoQueda;
        T respuesta = std::move(respuestas.front());
        respuestas.pop_front();
        return respuesta;
    }

    template <typename T>
    [[noreturn]] static T noDisponible()
    {
        throw std::logic_error("servicio de plataforma no previsto en esta prueba");
    }

    std::string carpetaPrograma_;
};

} // namespace tes::prueba
