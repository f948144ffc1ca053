// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <type_traits>

namespace tes {

/// The in-memory type behind a platform interface: each in-memory type
/// names the interface it stands for, beside itself.
template <class Interfaz>
struct EnMemoria;

/// The in-memory object behind one of the platform's, for tests that read
/// what it recorded; throws std::logic_error for another platform's.
template <class Interfaz>
auto& comoMemoria(Interfaz& objeto)
{
    using Memoria = typename EnMemoria<std::remove_const_t<Interfaz>>::Tipo;
    using Destino = std::conditional_t<std::is_const_v<Interfaz>, const Memoria, Memoria>;
    auto* m = dynamic_cast<Destino*>(&objeto);
    if (!m)
        throw std::logic_error("el objeto no es de la plataforma en memoria");
    return *m;
}

} // namespace tes
