// SPDX-License-Identifier: GPL-3.0-or-later
// The conductor on the in-memory platform: presses are hit-tested by the
// platform's own simulation, time is its virtual clock, modal windows and
// boxes are answered through its hooks.
#include "Conductor.h"

#include "memory/PlataformaMemoria.h"
#include "memory/LienzoMemoria.h"
#include "memory/Pulsaciones.h"

#include <deque>

namespace tes::prueba {
namespace {

class ConductorMemoria final : public Conductor
{
public:
    ConductorMemoria()
    {
        // The hooks stay in place for the platform's whole life; each opening
        // takes the next answer, and without one a modal window just hides
        // (as the platform does with no hook at all).
        plat_.alMostrarModal([this](VentanaMemoria& v) {
            if (!atiende())
                v.oculta();
            else
                v.cierraUsuario();
        });
        plat_.alMensaje([this](const MensajeMostrado&) { atiende(); });
    }

    Plataforma& plataforma() override { return plat_; }

    Dibujo dibujo(int ancho, int alto, std::uint32_t semilla) override { return dibujoMemoria(ancho, alto, semilla); }

    void muestra(Ventana& v) override { v.muestra(); }

    void pulsa(Ventana& v, Twips x, Twips y, std::int16_t boton, std::int16_t shift) override
    {
        tes::pulsa(v, x, y, boton, shift);
    }

    bool eligeMenu(Ventana& v, ElementoMenu& elemento) override
    {
        return comoMemoria(v).clicMenu(comoMemoria(elemento).caption());
    }

    Escena mostrada(Lienzo& l) override { return comoMemoria(l).escena(); }
    std::string texto(Etiqueta& e) override { return comoMemoria(e).caption(); }
    std::string texto(ElementoMenu& e) override { return comoMemoria(e).caption(); }
    std::string nombreAccesible(Lienzo& l) override { return comoMemoria(l).nombreAccesible(); }

    void pulsaTecla(Ventana& v, Tecla tecla) override { comoMemoria(v).pulsaTecla(tecla); }

    void cierra(Ventana& v) override { comoMemoria(v).cierraUsuario(); }

    void espera(int ms) override { plat_.avanza(ms); }

    bool suelta(Ventana& v, const std::string& ruta) override { return comoMemoria(v).sueltaArchivo(ruta); }

    void alAbrirseModal(std::function<void()> mientras) override { respuestas_.push_back(std::move(mientras)); }

    void conDiscoLleno(const std::string& ruta, const std::function<void()>& guarda) override
    {
        plat_.escrituraCortada(ruta);
        guarda();
    }

private:
    /// Runs the next answer, if any; false when there was none.
    bool atiende()
    {
        if (respuestas_.empty())
            return false;
        auto mientras = std::move(respuestas_.front());
        respuestas_.pop_front();
        if (mientras)
            mientras();
        return true;
    }

    PlataformaMemoria plat_;
    std::deque<std::function<void()>> respuestas_;
};

} // namespace

std::unique_ptr<Conductor> creaConductorMemoria()
{
    return std::make_unique<ConductorMemoria>();
}

} // namespace tes::prueba
