// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/FormTeselario.h"

namespace tes {

namespace {

constexpr Color Amarillo{255, 255, 0};
constexpr Color GrisOscuro{64, 64, 64};

// Black ground, a minimise button and a menu bar.
DisenoVentana disenoPrincipal()
{
    DisenoVentana d;
    d.titulo = "Teselario";
    d.icono = IconoVentana::Juego;
    d.botonMinimizar = true;
    d.conMenu = true;
    d.fondo = {0, 0, 0};
    return d;
}

// A width or height of zero or less keeps the label's own size; Label3 passes 0, 0 so its
// autoAjuste decides.
std::unique_ptr<Etiqueta> etiqueta(Ventana& v, const EstiloEtiqueta& estilo, const char* texto,
                                   Twips ancho, Twips alto)
{
    auto e = v.creaEtiqueta(estilo);
    e->caption(texto);
    if (ancho > 0)
        e->ancho(ancho);
    if (alto > 0)
        e->alto(alto);
    return e;
}

// Opaque fill with a 3-pixel border, drawn with mezclaOr set.
EstiloForma estiloMarca(Color relleno, Color borde)
{
    EstiloForma e;
    e.relleno = relleno;
    e.rellenoOpaco = true;
    e.borde = borde;
    e.grosorBordePixeles = 3;
    e.mezclaOr = true;
    return e;
}

// Border only and no fill, so the piece under the frame stays visible. Its width is
// GrosorMarcoTecladoPixeles, the value the keyboard test measures.
EstiloForma estiloMarcoTeclado(Color linea)
{
    EstiloForma e;
    e.rellenoOpaco = false;
    e.borde = linea;
    e.grosorBordePixeles = GrosorMarcoTecladoPixeles;
    return e;
}

EstiloEtiqueta estiloTexto(bool opaco)
{
    EstiloEtiqueta e;
    e.texto = Amarillo;
    e.fondoTransparente = !opaco;
    e.fondo = GrisOscuro;
    // A small sans face, so that "Tiempo" fits its 570-twip label as the
    // layout expects (the clock stands right after it).
    e.fuente = {"Liberation Sans", 8, false, false};
    return e;
}

DisenoLienzo disenoTablero(Pantalla& p)
{
    DisenoLienzo d;
    d.fondo = {40, 40, 40};
    d.Shape1 = estiloMarca({255, 0, 0}, {255, 255, 128});
    d.Shape2 = estiloMarca({255, 0, 255}, {0, 0, 0});
    // Black first, then white: the keyboard test expects black at the piece's left edge followed
    // by white.
    d.Marco_teclado = {estiloMarcoTeclado({0, 0, 0}), estiloMarcoTeclado({255, 255, 255})};
    // Array order sets which face goes in caras[0] to caras[3].
    const DibujoIncorporado caras[] = {DibujoIncorporado::CaraSeria, DibujoIncorporado::CaraSonrisa,
                                       DibujoIncorporado::CaraRisa, DibujoIncorporado::CaraRisaNariz};
    for (std::size_t k = 0; k < 4; ++k)
        d.caras[k] = p.dibujoIncorporado(caras[k]);
    return d;
}

} // namespace

// Picture1 is made from ventana, which the header declares first, so ventana exists by then.
FormTeselario::FormTeselario(Plataforma& p)
    : ventana(p.creaVentana(disenoPrincipal()))
    , Picture1(ventana->creaLienzo(disenoTablero(p)))
{
    Label1 = etiqueta(*ventana, estiloTexto(false), "uno", 1200, 270);
    Label2 = etiqueta(*ventana, estiloTexto(true), "Tiempo", 570, 255);
    // Hidden until a game starts; Comenzar_Click shows it.
    Label2->visible(false);
    EstiloEtiqueta reloj = estiloTexto(false);
    reloj.autoAjuste = true;
    Label3 = etiqueta(*ventana, reloj, "", 0, 0);
    Label4 = etiqueta(*ventana, estiloTexto(false), "cuatro", 1560, 255);

    Timer1 = p.creaTemporizador();
    // Interval 0 until Comenzar_Click sets 1000 ms for the clock.
    Timer1->intervalo(0);
    Timer2 = p.creaTemporizador();
    Timer2->intervalo(130);
    // Both flashes tick every 130 ms; Timer2 starts off and Timer3 starts on, and Crea_patron
    // turns both off for each new game.
    Timer2->habilitado(false);
    Timer3 = p.creaTemporizador();
    Timer3->intervalo(130);
    Timer3->habilitado(true);

    Ventana& v = *ventana;
    // A null parent makes a top-level menu; items and separators appear in the order they are
    // created.
    Opciones = &v.creaMenu(nullptr, "Opciones");
    Carga_gráfico = &v.creaMenu(Opciones, "Cargar Gráfico");
    v.creaSeparador(Opciones);
    Dificultad = &v.creaMenu(Opciones, "Dificultad");
    N_piezas[0] = &v.creaMenu(Dificultad, "12 piezas");
    N_piezas[1] = &v.creaMenu(Dificultad, "48 piezas");
    N_piezas[2] = &v.creaMenu(Dificultad, "192 piezas.Ganate el cuño de regalo");
    v.creaSeparador(Opciones);
    Comenzar = &v.creaMenu(Opciones, "Comenzar");
    v.creaSeparador(Opciones);
    Menu_musica = &v.creaMenu(Opciones, "Musica");
    Ayuda = &v.creaMenu(nullptr, "Ayudas");
    Muestra = &v.creaMenu(Ayuda, "Muestra");
    pequeña = &v.creaMenu(Muestra, "Pequeña");
    Grande = &v.creaMenu(Muestra, "Grande");
    Mal_colocados = &v.creaMenu(Ayuda, "Señalar mal colocados");
    Distancia = &v.creaMenu(Ayuda, "Distancia");
    v.creaSeparador(Ayuda);
    Acerca = &v.creaMenu(Ayuda, "Acerca");

    // The starting checks: the 12-piece level, music, the small sample and the distance read-out.
    N_piezas[0]->marcado(true);
    Menu_musica->marcado(true);
    pequeña->marcado(true);
    Distancia->marcado(true);
}

} // namespace tes
