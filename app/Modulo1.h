// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Plataforma.h"
#include "engine/Generador.h"

#include <memory>
#include <optional>
#include <string>

namespace tes {

class Presentacion;
class Teselario;

/// Everything the running program owns: the one generator, the splash
/// while it lasts, then the main window.
class Programa
{
public:
    /// fotoInicial: the full path of a photo to play instead of the
    /// built-in picture ("Abrir con Teselario"); empty for none.
    explicit Programa(Plataforma& plataforma, std::string fotoInicial = {});
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    /// Shows the splash; the rest follows from window events.
    void Main();

    Generador& generador() { return generador_; }
    Presentacion* presentacion() { return presentacion_.get(); }
    /// The main window, once its load has begun.
    Teselario* teselario();

private:
    void finPresentacion();
    /// Makes the main window, hidden and not loaded, while the splash is up.
    void preparaPrincipal();
    /// The main window on the screen once its first game is set.
    void muestraPrincipal();
    /// The photo decoded: the first game takes it if the window waits.
    void fotoDecodificada(DibujoCargado foto);
    /// The system asks the program to end: as a close of the main window,
    /// or a plain end while only the splash is up.
    void pideFin();

    Plataforma& plataforma_;
    Generador generador_;
    std::unique_ptr<Presentacion> presentacion_;
    std::unique_ptr<Teselario> teselario_;
    std::string fotoInicial_;
    std::optional<DibujoCargado> foto_;
    bool principalEsperaFoto_ = false;
    std::shared_ptr<int> vivo_ = std::make_shared<int>(0);
};

/// The program's entry: shows the splash window (or, when a copy is
/// already running and a photo was given, hands it the photo and ends). Keep the result alive
/// until the event loop has ended.
[[nodiscard]] std::unique_ptr<Programa> Main(Plataforma& plataforma, std::string fotoInicial = {});

} // namespace tes
