// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Plataforma.h"

#include <cstdint>
#include <map>
#include <memory>

namespace tes {

/// A control array: one name, members addressed by a 16-bit index. Member 0
/// exists from the design and is never removed; member k is created as a
/// hidden copy of member 0's current settings.
template <class T>
class ArregloControles
{
public:
    explicit ArregloControles(std::unique_ptr<T> miembro0) { miembros_[0] = std::move(miembro0); }

    T& operator()(std::int16_t k) const
    {
        auto it = miembros_.find(k);
        if (it == miembros_.end())
            throw ErrorPlataforma("El elemento de la matriz de controles no existe");
        return *it->second;
    }

    bool existe(std::int16_t k) const { return miembros_.count(k) != 0; }

    T& crea(std::int16_t k)
    {
        if (existe(k))
            throw ErrorPlataforma("El elemento de la matriz de controles ya existe");
        auto nuevo = miembros_.at(0)->clona();
        nuevo->visible(false);
        T& ref = *nuevo;
        miembros_[k] = std::move(nuevo);
        return ref;
    }

    void quita(std::int16_t k)
    {
        if (k == 0 || !existe(k))
            throw ErrorPlataforma("No se puede descargar este elemento de la matriz de controles");
        miembros_.erase(k);
    }

    std::size_t cuenta() const { return miembros_.size(); }

private:
    std::map<std::int16_t, std::unique_ptr<T>> miembros_;
};

} // namespace tes
