// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tes {

class ControlMultimediaMemoria;
class TemporizadorMemoria;
class VentanaMemoria;

/// The simulated screen.
struct PantallaMemoria
{
    int anchoPixeles = 1920;
    int altoPixeles = 1080;
    Twips twipsPorPixel = 15;
};

/// Fixed frame sizes of the simulated windows, in pixels.
struct MarcosVentana
{
    int bordePixeles = 4;   // each side
    int tituloPixeles = 26; // caption bar; none for a window without title bar
    int menuPixeles = 20;   // menu bar, when the window has a menu
};

/// State shared by the in-memory platform and everything it creates: the
/// screen, the virtual clock, the live windows, timers and devices, the
/// modal state and the queue of posted functions. Objects keep it alive
/// through a shared_ptr, so destroying the platform first is harmless.
struct Escritorio
{
    PantallaMemoria pantalla;
    MarcosVentana marcos;

    std::string carpetaActual;

    /// Virtual time in ms, advanced only by the test.
    std::int64_t ahoraMs = 0;
    std::uint64_t siguienteOrden = 0;   // creation order, for ties
    std::uint64_t contadorFrente = 0;   // last "bring to front" of a window

    std::vector<VentanaMemoria*> ventanas;
    std::vector<TemporizadorMemoria*> temporizadores;
    std::vector<ControlMultimediaMemoria*> dispositivos;

    /// Windows shown modal, innermost last.
    std::vector<VentanaMemoria*> pilaModal;
    /// Message boxes and file dialogs open right now.
    int dialogosAbiertos = 0;

    /// Platform-wide hook run by muestraModal when the window has none.
    std::function<void(VentanaMemoria&)> ganchoModal;

    std::mutex mutexCola;
    std::deque<std::function<void()>> cola;

    int aPixeles(Twips v) const { return static_cast<int>(std::lround(v / pantalla.twipsPorPixel)); }
    Twips aTwips(int px) const { return static_cast<Twips>(px) * pantalla.twipsPorPixel; }
    /// A size in twips as whole pixels; the toolkit takes a size below
    /// zero as no size at all.
    int tamanoPx(Twips v) const
    {
        return std::max(0, aPixeles(v));
    }

    Recuadro aTwips(const RectPixeles& r) const { return {aTwips(r.x), aTwips(r.y), aTwips(r.ancho), aTwips(r.alto)}; }
    RectPixeles aPixeles(const Recuadro& r) const
    {
        return {aPixeles(r.izquierda), aPixeles(r.arriba), tamanoPx(r.ancho), tamanoPx(r.alto)};
    }

    /// A path as the platform sees it: relative ones against the current
    /// folder, normalised, without a trailing separator.
    std::string resuelve(const std::string& ruta) const
    {
        std::filesystem::path p(ruta);
        if (p.is_relative())
            p = std::filesystem::path(carpetaActual) / p;
        p = p.lexically_normal();
        if (!p.has_filename() && p.has_relative_path())
            p = p.parent_path();
        return p.string();
    }

    void publica(std::function<void()> f)
    {
        std::lock_guard<std::mutex> bloqueo(mutexCola);
        cola.push_back(std::move(f));
    }

    template <class T>
    static void quita(std::vector<T*>& v, T* x)
    {
        v.erase(std::remove(v.begin(), v.end(), x), v.end());
    }
};

} // namespace tes
