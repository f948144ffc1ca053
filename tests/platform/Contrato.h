// SPDX-License-Identifier: GPL-3.0-or-later
// The contract both platform layers keep: each case is written once against
// the Plataforma interface and a Conductor, and runs on every implementation.
#pragma once

#include "Conductor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace tes::prueba {

class Contrato : public testing::TestWithParam<Implementacion>
{
protected:
    void SetUp() override
    {
        conductor_ = GetParam() == Implementacion::Memoria ? creaConductorMemoria() : creaConductorQt();
        char plantilla[] = "/tmp/teselario-contrato-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        carpeta_ = plantilla;
    }

    void TearDown() override
    {
        conductor_.reset();
        std::error_code ignorado;
        std::filesystem::remove_all(carpeta_, ignorado);
    }

    Conductor& conductor() { return *conductor_; }
    Plataforma& p() { return conductor_->plataforma(); }
    /// A fresh folder of this case's own, removed after it.
    const std::filesystem::path& carpeta() const { return carpeta_; }
    /// Twips of n whole pixels.
    Twips px(int n) { return static_cast<Twips>(n) * p().twipsPorPixel(); }

    std::unique_ptr<Conductor> conductor_;
    std::filesystem::path carpeta_;
};

} // namespace tes::prueba
