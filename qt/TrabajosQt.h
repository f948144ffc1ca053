// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Listas.h"
#include "engine/TamanoEnJuego.h"

#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tes {

class VigiaPintado;

/// Work off the user-interface thread, with each result handed over on the
/// user-interface thread as a queued event.
class TrabajosQt
{
public:
    TrabajosQt();
    ~TrabajosQt();
    TrabajosQt(const TrabajosQt&) = delete;
    TrabajosQt& operator=(const TrabajosQt&) = delete;

    /// `trabajo` runs on a worker thread; `entrega` then runs on the
    /// user-interface thread.
    void lanza(std::function<void()> trabajo, std::function<void()> entrega);
    /// The same, started once the program's first window has been painted
    /// (at once when one has): the splash is not slowed down by it.
    void lanzaTrasPrimerPintado(std::function<void()> trabajo, std::function<void()> entrega);
    /// The same, started once a paint of any window is over and `minimo`
    /// ms have passed: work the player does not wait for must not compete
    /// with the frame they do wait for, which may take a few rounds of
    /// events (a window shown, then laid out, then painted).
    void lanzaTrasPintado(std::function<void()> trabajo, std::function<void()> entrega, int minimo);
    /// Starts the jobs held for a paint, then handles events (not the
    /// player's input) until every job started has handed its result over.
    void espera();
    int pendientes() const { return pendientes_; }

private:
    /// Lets the jobs held for a paint go.
    void sueltaEnEspera();

    QThreadPool hilos_;
    int pendientes_ = 0;  // touched on the user-interface thread only
    bool pintado_ = false;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> enEspera_;
    std::uint64_t vueltaEspera_ = 0;  // the watch a held batch belongs to
    std::unique_ptr<VigiaPintado> vigia_;
};

/// A quick preview: from a thumbnail already made of the photo
/// (vistaDeMiniatura), else, for a JPEG, decoded at its decoder's own small
/// scale. An empty picture when neither will do or the photo cannot be
/// used: the photo's own decode then says what is wrong with it.
DibujoCargado cargaMiniatura(const std::string& ruta, int ladoMaximo, const std::atomic<bool>* abandono);

/// Decodes a photo file the player chose (JPEG, PNG, WebP, HEIC or AVIF,
/// told by its bytes, not its name), upright; ladoMaximo > 0 decodes it
/// scaled down to fit a square of that side (a JPEG through its decoder's
/// own scaling). Never waits on a file that is not a regular one; refuses
/// a file cut short (as the decoder or the walk over its parts tells), a
/// picture above the size limit (from its header) and a JPEG with too many
/// scans. A preview of a JPEG comes rather from a smaller picture already
/// made of the photo when one will do (see vistaDeMiniatura). Gives up soon
/// after `abandono` is set.
///
/// With `pantallaEnJuego` given (and ladoMaximo 0), the photo is decoded for
/// play on screens of that many device pixels, at tamanoFotoEnJuego's size
/// whatever its format: a JPEG straight from the decoder where its own
/// scales allow, the others decoded whole and scaled; `ruta` then names the
/// file in the result.
DibujoCargado cargaDibujoEscalado(const std::string& ruta, int ladoMaximo,
                                  const std::atomic<bool>* abandono = nullptr, TamanoPixeles pantallaEnJuego = {});

} // namespace tes
