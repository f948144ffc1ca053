// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Plataforma.h"
#include "engine/Generador.h"

#include <memory>

namespace tes {

class Presentacion;
class Teselario;

/// Everything the running program owns: the one generator, the splash
/// while it lasts, then the main window.
class Programa
{
public:
    explicit Programa(Plataforma& plataforma);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    /// Shows the splash; the rest follows from window events.
    void Main();

    Generador& generador() { return generador_; }
    Presentacion* presentacion() { return presentacion_.get(); }
    Teselario* teselario() { return teselario_.get(); }

private:
    void finPresentacion();
    /// The system asks the program to end: as a close of the main window,
    /// or a plain end while only the splash is up.
    void pideFin();

    Plataforma& plataforma_;
    Generador generador_;
    std::unique_ptr<Presentacion> presentacion_;
    std::unique_ptr<Teselario> teselario_;
};

/// The program's entry: shows the splash window. Keep the result alive
/// until the event loop has ended.
[[nodiscard]] std::unique_ptr<Programa> Main(Plataforma& plataforma);

} // namespace tes
