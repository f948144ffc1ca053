// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tes::prueba {

/// The two roles of the platform a claim uses: the program's folder, and
/// the dialogs: the file dialog and the retry question (answered from
/// prepared replies, asked settings recorded) and message boxes (recorded).
class PlataformaFalsa : public Dialogos, public CarpetasPrograma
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

    void cambiaCarpeta(const std::string&) override { noDisponible<void>(); }
    std::string carpetaActual() const override { return noDisponible<std::string>(); }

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
