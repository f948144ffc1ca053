// SPDX-License-Identifier: GPL-3.0-or-later
// Program services: folders, the end, posted functions, the music device.
#include "memory/PlataformaMemoria.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace tes {
namespace {

namespace fs = std::filesystem;

// carpetaPrograma is a temporary folder the platform owns, and the current folder starts there.
// cambiaCarpeta moves only the platform's own current folder, never the process's.
TEST(ProgramaMemoria, CarpetasVirtuales)
{
    const fs::path procesoAntes = fs::current_path();
    std::string temporal;
    {
        PlataformaMemoria plat;
        temporal = plat.carpetaPrograma();
        EXPECT_EQ(plat.carpetaActual(), temporal);
        fs::create_directory(temporal + "/Musica");
        plat.cambiaCarpeta(temporal + "/Musica");
        EXPECT_EQ(fs::current_path(), procesoAntes) << "the process's own folder is left alone";
    }
    // The temporary folder goes with the platform, including the Musica subfolder made inside it.
    EXPECT_FALSE(fs::exists(temporal)) << "the platform's own temporary folder goes with it";
}

TEST(ProgramaMemoria, TerminaLanzaFinPrograma)
{
    PlataformaMemoria plat;
    // codigoFin is empty until termina has been called.
    EXPECT_FALSE(plat.codigoFin());
    try {
        // termina never returns normally. It throws FinPrograma carrying the code and also records
        // the code for codigoFin.
        plat.termina(3);
        FAIL() << "termina returned";
    } catch (const FinPrograma& f) {
        EXPECT_EQ(f.codigo, 3);
    }
    EXPECT_EQ(plat.codigoFin(), 3);
}

TEST(ProgramaMemoria, PublicaSoloCorreEnProcesaEventos)
{
    PlataformaMemoria plat;
    std::vector<int> orden;
    // The first posted function posts a third one while it runs; a second is posted from another
    // thread before any of them runs.
    plat.publica([&] {
        orden.push_back(1);
        plat.publica([&] { orden.push_back(3); });
    });
    std::thread otro([&] { plat.publica([&] { orden.push_back(2); }); });
    otro.join();
    // Advancing the clock runs no posted function, so both queued functions are still pending.
    plat.avanza(1000);
    EXPECT_TRUE(orden.empty()) << "time passing runs no posted function";
    EXPECT_EQ(plat.eventosPendientes(), 2u);
    // One procesaEventos runs both queued functions (1 and 2). The function posted during that
    // pass (3) waits for the next call: 2 − 2 + 1 = 1 pending.
    plat.procesaEventos();
    EXPECT_EQ(plat.eventosPendientes(), 1u);
    plat.procesaEventos();
    EXPECT_EQ(plat.eventosPendientes(), 0u);
}

TEST(ProgramaMemoria, DispositivoMultimedia)
{
    PlataformaMemoria plat;
    const std::string cancion = plat.carpetaPrograma() + "/Actualiza.MID";
    // Writes a small file so that "open" finds an existing file.
    std::ofstream(cancion) << "MThd";
    auto mm = plat.creaControlMultimedia();
    // The platform lists each live device; d gives access to the memory device behind mm.
    ASSERT_EQ(plat.dispositivos().size(), 1u);
    ControlMultimediaMemoria& d = *plat.dispositivos().front();
    std::vector<int> avisos;
    mm->alTerminar([&](int c) { avisos.push_back(c); });

    mm->tipoDispositivo("Sequencer");
    mm->espera(true);
    mm->compartible(false);
    mm->nombreArchivo(cancion);
    // A successful open leaves error 0 and the device stopped.
    mm->comando("open");
    EXPECT_EQ(mm->error(), 0);
    EXPECT_EQ(mm->modo(), ControlMultimedia::ModoParado);
    mm->notifica(true);
    mm->comando("play");
    EXPECT_EQ(mm->modo(), ControlMultimediaMemoria::ModoReproduciendo);
    // Finishing is never reported from inside a command. terminaCancion ends the song, sets the
    // mode to stopped and calls alTerminar once with success; a second call returns false.
    EXPECT_TRUE(avisos.empty()) << "never from inside a command";
    EXPECT_TRUE(d.terminaCancion());
    EXPECT_EQ(mm->modo(), ControlMultimedia::ModoParado);
    EXPECT_EQ(avisos, std::vector<int>{ControlMultimediaMemoria::NotificacionExito});
    EXPECT_FALSE(d.terminaCancion()) << "reported once";
    mm->comando("stop");
    mm->comando("close");
    EXPECT_NE(mm->modo(), ControlMultimedia::ModoParado);
    // The device records each file played, each command in order, and a log whose first entry is
    // the first property set.
    EXPECT_EQ(d.reproducidos(), std::vector<std::string>{cancion});
    EXPECT_EQ(d.comandos(), (std::vector<std::string>{"open", "play", "stop", "close"}));
    EXPECT_EQ(d.registro().front(), "tipoDispositivo Sequencer");

    // Failures: a missing file, an injected one; the mode stays.
    mm->nombreArchivo(plat.carpetaPrograma() + "/falta.mid");
    // Opening a missing file sets ErrorArchivoNoEncontrado; play after that failed open also
    // reports an error.
    mm->comando("open");
    EXPECT_EQ(mm->error(), ControlMultimediaMemoria::ErrorArchivoNoEncontrado);
    mm->comando("play");
    EXPECT_NE(mm->error(), 0);
    // fallaComando makes "open" fail with ErrorInyectado until quitaFallos clears it.
    d.fallaComando("open");
    mm->nombreArchivo(cancion);
    mm->comando("open");
    EXPECT_EQ(mm->error(), ControlMultimediaMemoria::ErrorInyectado);
    d.quitaFallos();
    mm->comando("open");
    EXPECT_EQ(mm->error(), 0);

    // With notificaFallos, a failed command sent with notify owes a
    // notification, delivered as a posted event.
    d.notificaFallos(true);
    d.fallaComando("play");
    mm->notifica(true);
    // The failed play with notify owes a notification, but it is not delivered during the command.
    // Only the earlier success is in avisos until procesaEventos runs the posted event.
    mm->comando("play");
    EXPECT_EQ(avisos.size(), 1u);
    plat.procesaEventos();
    EXPECT_EQ(avisos.back(), ControlMultimediaMemoria::NotificacionFallo);

    // Destroying the control removes it from dispositivos, while dispositivosCreados still counts
    // the one device made.
    mm.reset();
    EXPECT_TRUE(plat.dispositivos().empty());
    EXPECT_EQ(plat.dispositivosCreados(), 1);
}

} // namespace
} // namespace tes
