// SPDX-License-Identifier: GPL-3.0-or-later
// The claim on the in-memory platform the game's tests play on: the retry
// question is a modal box the player answers, like the file dialog.
#include "gift/Regalo.h"

#include "Disco.h"
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tes {
namespace {

namespace fs = std::filesystem;

TEST(ReclamoMemoria, LaPreguntaEsModalYReintentarTrasRepararReclama)
{
    prueba::CarpetaTemporal trabajo;
    PlataformaMemoria plataforma;
    // The settings path is a real folder path, since the handler below copies a file into it; at
    // the start no settings are there.
    const fs::path ajustes = fs::path(plataforma.carpetaPrograma()) / kArchivoAjustesRegalo;
    prueba::escribeArchivo(trabajo / "cuno.rpw", prueba::bytesAleatorios(2500, 11));
    Generador generador;
    Regalo regalo(plataforma, plataforma, generador);

    std::vector<bool> abiertaDurante;
    // Each question records whether the platform counts it as an open modal dialog.
    plataforma.alPregunta([&](const MensajeMostrado&) {
        abiertaDurante.push_back(plataforma.dialogoAbierto());
        // The second time the player has put the settings back.
        if (abiertaDurante.size() == 2)
            fs::copy_file(fs::path(TESELARIO_CARPETA_PROGRAMA) / kArchivoAjustesRegalo, ajustes);
        return true;
    });
    plataforma.alDialogoArchivo([&](const AjustesDialogoArchivo&) -> std::optional<std::string> {
        return trabajo / "cuno.rpw";
    });

    regalo.Coge_regalo();

    EXPECT_EQ(abiertaDurante, (std::vector<bool>{true, true}));
    ASSERT_EQ(plataforma.preguntas().size(), 2u);
    // The first question's text comes from avisoAjustesRegalo with the settings path.
    EXPECT_EQ(plataforma.preguntas()[0].texto, avisoAjustesRegalo(ajustes.string(), false));
    EXPECT_EQ(plataforma.preguntas()[0].titulo, "AVISO");
    EXPECT_EQ(plataforma.preguntas()[0].icono, IconoMensaje::Critico);
    // Once the claim ends, no dialog is left open.
    EXPECT_FALSE(plataforma.dialogoAbierto());
    EXPECT_EQ(plataforma.dialogosArchivo().size(), 1u);
    EXPECT_TRUE(plataforma.mensajes().empty());
    // The claim replaced cuno.rpw with cuno.cpw.
    EXPECT_TRUE(fs::exists(trabajo / "cuno.cpw"));
    EXPECT_FALSE(fs::exists(trabajo / "cuno.rpw"));
}

TEST(ReclamoMemoria, SinRespuestaLaPreguntaSeCancela)
{
    PlataformaMemoria plataforma;
    Generador generador;
    Regalo regalo(plataforma, plataforma, generador);

    // No answer handler is set, so the question is cancelled and the claim stops before the file
    // dialog, showing no message.
    regalo.Coge_regalo();

    EXPECT_EQ(plataforma.preguntas().size(), 1u);
    EXPECT_TRUE(plataforma.dialogosArchivo().empty());
    EXPECT_TRUE(plataforma.mensajes().empty());
}

} // namespace
} // namespace tes
