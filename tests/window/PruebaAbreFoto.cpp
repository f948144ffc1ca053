// SPDX-License-Identifier: GPL-3.0-or-later
// Photos from outside the picture browser: given at start-up, handed in by
// a later start of the game, dropped on the window. Each goes through the
// browser's own load and starts a new game as "CARGAR" does.
#include "app/Modulo1.h"
#include "app/Presentacion.h"
#include "memory/FinPrograma.h"
#include "tests/picture/Navegador.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

namespace fs = std::filesystem;

// A photo's size and the orientation and board grid a new game with it must have.
struct CasoFoto
{
    const char* nombre;
    int ancho, alto;
    Orientacion orientacion;
    std::int16_t columnas, filas;
};

// A 640x480 photo gives a horizontal board of 4 columns by 3 rows, and a 480x640 photo a vertical
// one of 3 by 4, both 12 pieces.
const CasoFoto casosFoto[] = {{"apaisada", 640, 480, Orientacion::Horizontal, 4, 3},
                              {"vertical", 480, 640, Orientacion::Vertical, 3, 4}};

class AbreFoto : public Navegador
{
protected:
    // The main window is found by its title.
    VentanaMemoria* principal() { return p.buscaVentana("Teselario"); }
    std::string foto(const std::string& nombre, int ancho, int alto)
    {
        escribeJPEGMinimo(fotos / nombre, ancho, alto);
        return (fotos / nombre).string();
    }
    std::string noFoto()
    {
        // Plain text under a .jpg name, so only decoding can reject it.
        escribeTexto(fotos / "nota.jpg", "esto no es una foto");
        return (fotos / "nota.jpg").string();
    }
    /// The picture and the new game are the photo's.
    void juegaCon(const CasoFoto& c)
    {
        EXPECT_EQ(t->PictureClip1().Width(), c.ancho);
        EXPECT_EQ(t->PictureClip1().Height(), c.alto);
        EXPECT_EQ(t->estado().Orientacion, c.orientacion);
        EXPECT_EQ(t->tablero().Columnas(), c.columnas);
        EXPECT_EQ(t->tablero().Filas(), c.filas);
        // A new game resets the play time to zero.
        EXPECT_EQ(t->reloj().Tiempo_juego, 0);
        // The last BMP saved is the temporary picture, so the photo went through the same save as
        // a browser load.
        EXPECT_EQ(p.bmpGuardados().back(), temporal());
    }
    // Checks that the window still shows the built-in splash picture, in horizontal orientation.
    void juegaConLaIncorporada()
    {
        const Dibujo incorporada = p.dibujoIncorporado(DibujoIncorporado::Presentacion);
        EXPECT_EQ(t->PictureClip1().Width(), incorporada.ancho());
        EXPECT_EQ(t->PictureClip1().Height(), incorporada.alto());
        EXPECT_EQ(t->estado().Orientacion, Orientacion::Horizontal);
    }
    /// The message the browser gives for the same file.
    std::string mensajeDelNavegador(const std::string& nombre)
    {
        // The message count is taken first so exactly one new message can be required.
        const std::size_t antes = p.mensajes().size();
        // Opens the browser, picks the file, waits for its decode and closes the box as the user
        // would, so the test can record the browser's own message.
        abre([&](F_carga_grafico& b) {
            EXPECT_TRUE(archivos().clic(nombre));
            p.esperaTrabajos();
            ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
        });
        EXPECT_EQ(p.mensajes().size(), antes + 1);
        return p.mensajes().back().texto;
    }
};

// --- Given at start-up ----------------------------------------------------

TEST_F(AbreFoto, ArrancarConUnaFotoEmpiezaLaPrimeraPartidaConElla)
{
    // The photo decoded while the splash is up, or only after it ended.
    for (const bool decodificadaAntes : {true, false}) {
        // Each combination gets a fresh in-memory platform, so jobs and messages do not carry over
        // between cases.
        for (const CasoFoto& c : casosFoto) {
            SCOPED_TRACE(testing::Message() << c.nombre << (decodificadaAntes ? " antes" : " despues"));
            PlataformaMemoria q;
            const std::string ruta = (fotos / "inicial.jpg").string();
            escribeJPEGMinimo(ruta, c.ancho, c.alto);
            auto programa = Main(q, ruta);
            ASSERT_NE(programa->presentacion(), nullptr);
            // The decode and the main window's making, during the splash.
            EXPECT_EQ(q.trabajosPendientes(), 2u);
            if (decodificadaAntes)
                q.esperaTrabajos();
            // Advancing the clock by 3000 takes the program past the splash.
            q.avanza(3000);
            Teselario* tq = programa->teselario();
            ASSERT_NE(tq, nullptr);
            // Not on the screen before its first game has the photo: at
            // once when it was decoded, else once it is.
            EXPECT_EQ(tq->ventana().visible(), decodificadaAntes);
            if (tq->ventana().visible()) {
                EXPECT_EQ(tq->PictureClip1().Width(), c.ancho);
            }
            // This second wait finishes the decode in the case where it was left pending.
            q.esperaTrabajos();
            EXPECT_TRUE(tq->ventana().visible());
            EXPECT_EQ(tq->PictureClip1().Width(), c.ancho);
            EXPECT_EQ(tq->PictureClip1().Height(), c.alto);
            EXPECT_EQ(tq->estado().Orientacion, c.orientacion);
            EXPECT_EQ(tq->tablero().Columnas(), c.columnas);
            // Ultima_pieza 11 means slots 0 to 11, the 12 pieces of the start-up level.
            EXPECT_EQ(tq->tablero().Ultima_pieza(), 11);
            EXPECT_EQ(q.bmpGuardados().back(), tq->rutaImagenTemporal());
            EXPECT_TRUE(q.mensajes().empty());
            // Timer1 is enabled, so the first game is running.
            EXPECT_TRUE(comoMemoria(*tq->form().Timer1).habilitado());
        }
    }
}

TEST_F(AbreFoto, UnaFotoInservibleAlArrancarDaElMensajeDelNavegadorYLaImagenIncorporada)
{
    // One file that is not a photo and one path that does not exist.
    const std::string malas[] = {noFoto(), (fotos / "no-existe.jpg").string()};
    // The fixture's own window is started only to get the browser's message for the text file.
    arranca();
    std::vector<std::string> esperados;
    esperados.push_back(mensajeDelNavegador("nota.jpg"));
    for (const std::string& ruta : malas) {
        SCOPED_TRACE(ruta);
        PlataformaMemoria q;
        auto programa = Main(q, ruta);
        q.avanza(3000);
        q.esperaTrabajos();
        Teselario* tq = programa->teselario();
        ASSERT_NE(tq, nullptr);
        EXPECT_TRUE(tq->ventana().visible());
        ASSERT_EQ(q.mensajes().size(), 1u);
        // Each start gives exactly one message, and that message names the bad path.
        EXPECT_NE(q.mensajes()[0].texto.find(ruta), std::string::npos);
        EXPECT_EQ(q.mensajes()[0].titulo, "Teselario");
        const Dibujo incorporada = q.dibujoIncorporado(DibujoIncorporado::Presentacion);
        EXPECT_EQ(tq->PictureClip1().Width(), incorporada.ancho());
        EXPECT_EQ(tq->estado().Orientacion, Orientacion::Horizontal);
    }
    // The unreadable photo's message is word for word the browser's.
    PlataformaMemoria q;
    // The text file is run once more so its message can be compared word for word with the one the
    // browser gave.
    auto programa = Main(q, malas[0]);
    q.avanza(3000);
    q.esperaTrabajos();
    ASSERT_EQ(q.mensajes().size(), 1u);
    EXPECT_EQ(q.mensajes()[0].texto, esperados[0]);
}

// --- A second start -------------------------------------------------------

TEST_F(AbreFoto, UnSegundoArranqueConFotoSeLaEntregaAlPrimeroYTerminaEnSilencio)
{
    PlataformaMemoria q;
    // With another copy reported as running, this start is the second one.
    q.otraInstancia(true);
    const std::string ruta = foto("otra.jpg", 640, 480);
    auto programa = Main(q, ruta);
    // No splash, no window: the path goes to the running copy.
    EXPECT_EQ(programa->presentacion(), nullptr);
    EXPECT_TRUE(q.ventanas().empty());
    EXPECT_EQ(q.rutasEntregadas(), std::vector<std::string>{ruta});
    // The second copy ends while processing events, by throwing FinPrograma, with code 0.
    EXPECT_THROW(q.procesaEventos(), FinPrograma);
    EXPECT_EQ(q.codigoFin(), 0);
    EXPECT_TRUE(q.mensajes().empty());
}

TEST_F(AbreFoto, UnSegundoArranqueCuyaFotoNoSeEntregaLoDiceYTerminaConError)
{
    PlataformaMemoria q;
    q.otraInstancia(true);
    // The running copy refuses the path, so the second copy reports it and ends with code 1.
    q.entregaAceptada(false);
    const std::string ruta = foto("perdida.jpg", 640, 480);
    auto programa = Main(q, ruta);
    EXPECT_EQ(q.rutasEntregadas(), std::vector<std::string>{ruta});
    EXPECT_THROW(q.procesaEventos(), FinPrograma);
    EXPECT_EQ(q.codigoFin(), 1);
    ASSERT_EQ(q.mensajes().size(), 1u);
    EXPECT_NE(q.mensajes()[0].texto.find(ruta), std::string::npos);
}

TEST_F(AbreFoto, UnSegundoArranqueSinFotoTerminaComoSiempre)
{
    PlataformaMemoria q;
    q.otraInstancia(true);
    // With no path, the second copy still shows its splash and ends when the splash does, handing
    // nothing over.
    auto programa = Main(q);
    EXPECT_NE(programa->presentacion(), nullptr);
    EXPECT_THROW(q.avanza(3000), FinPrograma);
    EXPECT_EQ(q.codigoFin(), 0);
    EXPECT_TRUE(q.rutasEntregadas().empty());
}

TEST_F(AbreFoto, UnaFotoEntregadaSinNadaAbiertoSeCargaYLaVentanaPasaAlFrente)
{
    for (const CasoFoto& c : casosFoto) {
        SCOPED_TRACE(c.nombre);
        // Each case begins with a fresh main window.
        t.reset();
        arranca();
        p.avanza(3000);
        // The window is minimized first, so the test can see the delivered path bring it back to
        // normal.
        t->ventana().estado(EstadoVentana::Minimizada);
        p.recibeRuta(foto("entregada.jpg", c.ancho, c.alto));
        p.procesaEventos();
        EXPECT_EQ(t->ventana().estado(), EstadoVentana::Normal);
        EXPECT_TRUE(t->ventana().visible());
        // cargandoFoto is true while the decode job is pending and false once it has run.
        EXPECT_TRUE(t->cargandoFoto());
        p.esperaTrabajos();
        EXPECT_FALSE(t->cargandoFoto());
        juegaCon(c);
    }
}

TEST_F(AbreFoto, UnaFotoEntregadaConElNavegadorAbiertoEsperaAQueSeCierre)
{
    const std::string ruta = foto("entregada.jpg", 480, 640);
    arranca();
    const Dibujo antes = t->PictureClip1().Picture();
    abre([&](F_carga_grafico& b) {
        p.recibeRuta(ruta);
        p.procesaEventos();
        // While the browser is open the path is only held: no decode job is queued and the picture
        // is unchanged, even as time passes.
        p.avanza(2000);  // it waits; the clock goes on
        EXPECT_EQ(t->fotoEnEspera(), ruta);
        EXPECT_EQ(p.trabajosPendientes(), 0u);
        EXPECT_EQ(t->PictureClip1().Picture(), antes);
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    // The browser closed: its own new game, then the photo's.
    p.avanza(200);
    EXPECT_TRUE(t->fotoEnEspera().empty());
    p.esperaTrabajos();
    // casosFoto[1] is the 480x640 portrait photo delivered above.
    juegaCon(casosFoto[1]);
}

TEST_F(AbreFoto, UnaFotoEntregadaConUnMensajeAbiertoEsperaAQueSeCierre)
{
    arranca();
    const std::string ruta = foto("entregada.jpg", 640, 480);
    // The hook runs while the message box is shown, so the path arrives while a message is open.
    p.alMensaje([&](const MensajeMostrado&) {
        p.recibeRuta(ruta);
        p.procesaEventos();
        p.avanza(1000);
        EXPECT_EQ(t->fotoEnEspera(), ruta);
        EXPECT_EQ(p.trabajosPendientes(), 0u);
    });
    p.mensaje("SE ACABO", "Teselario", IconoMensaje::Exclamacion);
    // The hook is cleared so later messages do not deliver the path again.
    p.alMensaje({});
    p.avanza(200);
    p.esperaTrabajos();
    juegaCon(casosFoto[0]);
}

TEST_F(AbreFoto, LaUltimaFotoEntregadaMientrasEsperaEsLaQueSeCarga)
{
    arranca();
    const std::string primera = foto("primera.jpg", 640, 480);
    const std::string segunda = foto("segunda.jpg", 480, 640);
    abre([&](F_carga_grafico& b) {
        p.recibeRuta(primera);
        p.recibeRuta(segunda);
        p.procesaEventos();
        // A second delivery replaces the held path rather than queueing behind it.
        EXPECT_EQ(t->fotoEnEspera(), segunda);
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    p.avanza(200);
    p.esperaTrabajos();
    juegaCon(casosFoto[1]);
    // The first one never follows.
    const std::size_t guardados = p.bmpGuardados().size();
    p.avanza(1000);
    EXPECT_EQ(p.trabajosPendientes(), 0u);
    EXPECT_EQ(p.bmpGuardados().size(), guardados);
    EXPECT_EQ(t->PictureClip1().Width(), 480);
}

// --- Dropped on the window ------------------------------------------------

TEST_F(AbreFoto, UnaFotoSoltadaSobreLaVentanaSeCargaComoConCargar)
{
    for (const CasoFoto& c : casosFoto) {
        SCOPED_TRACE(c.nombre);
        t.reset();
        arranca();
        p.avanza(3000);
        // sueltaArchivo returns whether the window accepted the drop.
        ASSERT_TRUE(comoMemoria(t->ventana()).sueltaArchivo(foto("soltada.jpg", c.ancho, c.alto)));
        p.esperaTrabajos();
        juegaCon(c);
        EXPECT_TRUE(p.mensajes().empty());
    }
}

TEST_F(AbreFoto, LoSoltadoQueNoEsUnaFotoDaElMensajeDelNavegadorYNoCambiaNada)
{
    const std::string ruta = noFoto();
    arranca();
    const std::string esperado = mensajeDelNavegador("nota.jpg");
    const Dibujo antes = t->PictureClip1().Picture();
    const std::size_t guardados = p.bmpGuardados().size();
    // The temporary picture's bytes are kept to show the failed drop does not overwrite it.
    const std::string bytes = leeBytes(temporal());
    p.avanza(3000);
    const auto tiempo = t->reloj().Tiempo_juego;
    ASSERT_TRUE(comoMemoria(t->ventana()).sueltaArchivo(ruta));
    p.esperaTrabajos();
    EXPECT_EQ(p.mensajes().back().texto, esperado);
    EXPECT_EQ(t->PictureClip1().Picture(), antes);
    EXPECT_EQ(p.bmpGuardados().size(), guardados);
    EXPECT_EQ(leeBytes(temporal()), bytes);
    EXPECT_EQ(t->reloj().Tiempo_juego, tiempo);  // the game goes on
}

TEST_F(AbreFoto, ConElNavegadorAbiertoNoSeAceptaNadaSoltado)
{
    const std::string ruta = foto("soltada.jpg", 480, 640);
    arranca();
    const Dibujo antes = t->PictureClip1().Picture();
    abre([&](F_carga_grafico& b) {
        // With the browser open the window refuses the drop.
        EXPECT_FALSE(comoMemoria(t->ventana()).sueltaArchivo(ruta));
        // Even a drop that got through is ignored while the box is open.
        t->Form_SoltarArchivo(ruta);
        // Calling the drop handler directly queues no decode job.
        EXPECT_EQ(p.trabajosPendientes(), 0u);
        ASSERT_TRUE(comoMemoria(b.ventana()).cierraUsuario());
    });
    p.avanza(1000);
    p.esperaTrabajos();
    EXPECT_EQ(t->PictureClip1().Picture(), antes);
    // Unlike a delivered path, a drop refused while the browser is open is not held for later.
    EXPECT_TRUE(t->fotoEnEspera().empty());
}

} // namespace
} // namespace tes
