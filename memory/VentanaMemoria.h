// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/ElementoMenuMemoria.h"
#include "memory/Escritorio.h"
#include "memory/NodoMemoria.h"
#include "platform/Ventana.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tes {

/// A window kept in memory. Its frames have fixed sizes (MarcosVentana,
/// taken from the platform at creation): the inner size is the outer size
/// less two borders, the caption bar (none without title bar) and the menu
/// bar (when the window has a menu). All sizes are whole pixels.
class VentanaMemoria final : public Ventana
{
public:
    /// Size of a window whose design leaves it to the toolkit.
    static constexpr int AnchoDefectoPixeles = 320;
    static constexpr int AltoDefectoPixeles = 240;

    VentanaMemoria(std::shared_ptr<Escritorio> escritorio, const DisenoVentana& diseno);
    ~VentanaMemoria() override;
    VentanaMemoria(const VentanaMemoria&) = delete;
    VentanaMemoria& operator=(const VentanaMemoria&) = delete;

    Recuadro marco() const override { return escritorio_->aTwips(marcoPx_); }
    Tamano interior() const override
    {
        return {escritorio_->aTwips(anchoInteriorPx()), escritorio_->aTwips(altoInteriorPx())};
    }
    void mueve(Twips izquierda, Twips arriba) override;
    void dimensiona(Tamano exterior) override;

    EstadoVentana estado() const override { return estado_; }
    void estado(EstadoVentana e) override { estado_ = e; }

    bool visible() const override { return visible_; }
    using Ventana::visible;

    void muestra() override;
    /// Shows the window modal, runs the window's hook (else the platform's)
    /// with the window as it is, then hides the window if the hook left it
    /// visible, and returns. Without any hook the window is just hidden.
    void muestraModal() override;
    void oculta() override { visible_ = false; }

    void perteneceA(Ventana* duena) override;
    /// The window it belongs to, while that window lives; null otherwise.
    VentanaMemoria* duena() const;

    std::unique_ptr<Imagen> creaImagen(AjusteImagen ajuste) override;
    std::unique_ptr<Etiqueta> creaEtiqueta(const EstiloEtiqueta& estilo) override;
    std::unique_ptr<Lienzo> creaLienzo(const DisenoLienzo& diseno) override;

    ElementoMenu& creaMenu(ElementoMenu* padre, const std::string& caption) override;
    void creaSeparador(ElementoMenu* padre) override;

    void alCerrar(std::function<void()> manejador) override { alCerrar_ = std::move(manejador); }
    void alPulsar(std::function<void()> manejador) override { alPulsar_ = std::move(manejador); }
    void alSoltarArchivo(std::function<void(const std::string& ruta)> manejador) override
    {
        alSoltarArchivo_ = std::move(manejador);
    }
    /// The user drops a file on the window: false (nothing happens) when it
    /// takes no input (hidden, minimised, a modal window or box open) or has
    /// no drop handler.
    bool sueltaArchivo(const std::string& ruta);
    void alTecla(std::function<void(Tecla)> manejador) override { alTecla_ = std::move(manejador); }
    /// The user presses a key with the window in front: returns whether the
    /// key handler ran (not when input is blocked, as by a modal window).
    bool pulsaTecla(Tecla tecla);

    // For tests.
    const DisenoVentana& diseno() const { return diseno_; }
    const std::string& titulo() const { return diseno_.titulo; }

    int anchoPx() const { return marcoPx_.ancho; }
    int altoPx() const { return marcoPx_.alto; }
    int anchoInteriorPx() const;
    int altoInteriorPx() const;
    bool tieneMenu() const { return diseno_.conMenu || !menus_.empty(); }

    /// Order of the last show, against other windows: higher is in front.
    std::uint64_t ordenFrente() const { return ordenFrente_; }
    /// Whether it is being shown modal right now.
    bool modal() const;
    /// Whether user input reaches it: visible, not minimised, and no other
    /// modal window, message box or file dialog open.
    bool aceptaEntrada() const;

    void alMostrarModal(std::function<void(VentanaMemoria&)> gancho) { ganchoModal_ = std::move(gancho); }

    /// The user closes the window (close box): it is hidden, then the close
    /// handler runs. Returns false (doing nothing) when input is blocked.
    bool cierraUsuario();
    /// The window's surface handler, with no check at all; returns whether
    /// a handler ran.
    bool pulsaSuperficieDirecto();

    /// The controls of the inner area, bottom first (the order they were
    /// made in).
    const std::vector<NodoMemoria*>& controles() const { return controles_; }
    /// Controls of one kind, bottom first.
    template <class T>
    std::vector<T*> controlesDe() const
    {
        std::vector<T*> r;
        for (NodoMemoria* n : controles_)
            if (auto* t = dynamic_cast<T*>(n))
                r.push_back(t);
        return r;
    }

    /// Top-level menus in display order (separators included).
    const std::vector<std::unique_ptr<ElementoMenuMemoria>>& menus() const { return menus_; }
    /// The first item with this caption, depth first; null if none.
    ElementoMenuMemoria* buscaMenu(const std::string& caption) const;
    /// Clicks the item with this caption as the user would: returns whether
    /// a handler ran. Throws std::logic_error when there is no such item.
    bool clicMenu(const std::string& caption);
    /// The menu tree as text: one line per entry, two spaces of indent per
    /// level, "-" for a separator, " [x]" when checked, " (inhabilitado)"
    /// when disabled.
    std::string arbolMenu() const;

private:
    friend class NodoMemoria;

    int tituloPx() const { return diseno_.sinBarraTitulo ? 0 : marcos_.tituloPixeles; }
    int menuPx() const { return tieneMenu() ? marcos_.menuPixeles : 0; }
    int marcoVerticalPx() const { return 2 * bordePx() + tituloPx() + menuPx(); }
    int marcoHorizontalPx() const { return 2 * bordePx(); }
    /// A window without title bar has no frame at all.
    int bordePx() const { return diseno_.sinBarraTitulo ? 0 : marcos_.bordePixeles; }
    ElementoMenuMemoria& agrega(ElementoMenu* padre, const std::string& caption, bool separador);

    std::shared_ptr<Escritorio> escritorio_;
    DisenoVentana diseno_;
    MarcosVentana marcos_;
    RectPixeles marcoPx_;
    bool visible_ = false;
    EstadoVentana estado_ = EstadoVentana::Normal;
    std::uint64_t ordenFrente_ = 0;
    VentanaMemoria* duena_ = nullptr;
    std::vector<NodoMemoria*> controles_;
    std::vector<std::unique_ptr<ElementoMenuMemoria>> menus_;
    std::function<void()> alCerrar_;
    std::function<void()> alPulsar_;
    std::function<void(const std::string&)> alSoltarArchivo_;  // files dropped
    std::function<void(Tecla)> alTecla_;
    std::function<void(VentanaMemoria&)> ganchoModal_;
    std::shared_ptr<const int> testigo_ = std::make_shared<const int>(0);
};

template <> struct EnMemoria<Ventana> { using Tipo = VentanaMemoria; };

} // namespace tes
