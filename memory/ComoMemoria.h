// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace tes {

/// The in-memory object behind one of the platform's, for tests that read
/// what it recorded; throws std::logic_error for another platform's.
template <class Memoria, class Interfaz>
Memoria& convierteAMemoria(Interfaz& objeto, const char* que)
{
    auto* m = dynamic_cast<Memoria*>(&objeto);
    if (!m)
        throw std::logic_error(std::string(que) + " no es de la plataforma en memoria");
    return *m;
}

} // namespace tes
