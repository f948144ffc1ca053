// SPDX-License-Identifier: GPL-3.0-or-later
// Keys on the board: which slot the focus frame goes to, and which press
// a key stands for.
#include "engine/Teclado.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace tes {
namespace {

using A = AccionTecla;

struct CasoTecla
{
    const char* nombre;
    Tecla tecla;
    std::int16_t foco;
    bool marco;
    std::int16_t columnas, filas;
    A accion;
    std::int16_t focoDespues;
    bool marcoDespues;
};

const CasoTecla casosTecla[] = {
    // 4 x 3 board, slot 5 = row 1, column 1 (0-based).
    {"derecha", Tecla::Derecha, 5, true, 4, 3, A::MoverFoco, 6, true},
    {"izquierda", Tecla::Izquierda, 5, true, 4, 3, A::MoverFoco, 4, true},
    {"arriba", Tecla::Arriba, 5, true, 4, 3, A::MoverFoco, 1, true},
    {"abajo", Tecla::Abajo, 5, true, 4, 3, A::MoverFoco, 9, true},
    // Edges stop the frame: no wrap to the next row or column.
    {"derecha en el borde", Tecla::Derecha, 3, true, 4, 3, A::Nada, 3, true},
    {"izquierda en el borde", Tecla::Izquierda, 4, true, 4, 3, A::Nada, 4, true},
    {"arriba en el borde", Tecla::Arriba, 2, true, 4, 3, A::Nada, 2, true},
    {"abajo en el borde", Tecla::Abajo, 10, true, 4, 3, A::Nada, 10, true},
    {"esquina final", Tecla::Derecha, 11, true, 4, 3, A::Nada, 11, true},
    // Portrait 3 x 4 and the large boards.
    {"abajo vertical", Tecla::Abajo, 8, true, 3, 4, A::MoverFoco, 11, true},
    {"abajo 16x12", Tecla::Abajo, 175, true, 16, 12, A::MoverFoco, 191, true},
    {"derecha 16x12", Tecla::Derecha, 190, true, 16, 12, A::MoverFoco, 191, true},
    {"izquierda 12x16", Tecla::Izquierda, 12, true, 12, 16, A::Nada, 12, true},
    // A hidden frame only shows up, where the focus is.
    {"flecha con el marco oculto", Tecla::Derecha, 5, false, 4, 3, A::MostrarMarco, 5, true},
    {"espacio con el marco oculto", Tecla::Espacio, 7, false, 4, 3, A::MostrarMarco, 7, true},
    {"intro con el marco oculto", Tecla::Intro, 0, false, 4, 3, A::MostrarMarco, 0, true},
    // Presses.
    {"espacio", Tecla::Espacio, 7, true, 4, 3, A::PulsarIzquierdo, 7, true},
    {"intro", Tecla::Intro, 11, true, 4, 3, A::PulsarIzquierdo, 11, true},
    {"menú", Tecla::Menu, 2, true, 4, 3, A::PulsarDerecho, 2, true},
    {"M", Tecla::M, 2, true, 4, 3, A::PulsarDerecho, 2, true},
    // The sample window does not need the frame, nor shows it.
    {"M con el marco oculto", Tecla::M, 2, false, 4, 3, A::PulsarDerecho, 2, false},
    {"menú con el marco oculto", Tecla::Menu, 0, false, 4, 3, A::PulsarDerecho, 0, false},
    // Other keys do nothing and change nothing.
    {"otra", Tecla::Otra, 6, true, 4, 3, A::Nada, 6, true},
    {"otra con el marco oculto", Tecla::Otra, 6, false, 4, 3, A::Nada, 6, false},
    // A focus left over from a larger board comes back onto this one.
    {"foco fuera del tablero", Tecla::Espacio, 191, true, 4, 3, A::PulsarIzquierdo, 11, true},
    {"foco fuera y flecha", Tecla::Izquierda, 47, true, 4, 3, A::MoverFoco, 10, true},
};

class TablaTeclado : public testing::TestWithParam<CasoTecla>
{
};

TEST_P(TablaTeclado, AccionYFoco)
{
    const CasoTecla& c = GetParam();
    const RespuestaTecla r = interpretaTecla(c.tecla, c.foco, c.marco, c.columnas, c.filas);
    EXPECT_EQ(r.accion, c.accion);
    EXPECT_EQ(r.foco, c.focoDespues);
    EXPECT_EQ(r.marcoVisible, c.marcoDespues);
}

INSTANTIATE_TEST_SUITE_P(Teclas, TablaTeclado, testing::ValuesIn(casosTecla), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.nombre; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n + "_" + std::to_string(info.index);
});

// Walking the whole board with the arrows visits every slot once per row
// and column, row by row, like the slot numbering.
TEST(Teclado, LasFlechasRecorrenTodoElTablero)
{
    for (auto [columnas, filas] : {std::pair<int, int>{4, 3}, {3, 4}, {16, 12}}) {
        std::int16_t foco = 0;
        for (int fila = 0; fila < filas; ++fila) {
            for (int columna = 0; columna < columnas; ++columna) {
                EXPECT_EQ(foco, fila * columnas + columna);
                foco = interpretaTecla(Tecla::Derecha, foco, true, columnas, filas).foco;
            }
            EXPECT_EQ(foco, fila * columnas + columnas - 1);  // stopped at the edge
            foco = interpretaTecla(Tecla::Abajo, foco, true, columnas, filas).foco;
            for (int columna = 0; columna < columnas; ++columna)
                foco = interpretaTecla(Tecla::Izquierda, foco, true, columnas, filas).foco;
        }
        EXPECT_EQ(foco, (filas - 1) * columnas);
    }
}

TEST(Teclado, NombreDeCasilla)
{
    struct N
    {
        std::int16_t casilla, columnas;
        bool enCasa;
        const char* nombre;
    };
    const N nombres[] = {
        {0, 4, true, "Fila 1, columna 1, en su sitio"},
        {6, 4, false, "Fila 2, columna 3, fuera de su sitio"},
        {11, 4, true, "Fila 3, columna 4, en su sitio"},
        {11, 3, false, "Fila 4, columna 3, fuera de su sitio"},
        {191, 16, false, "Fila 12, columna 16, fuera de su sitio"},
    };
    for (const auto& n : nombres)
        EXPECT_EQ(nombreCasilla(n.casilla, n.columnas, n.enCasa), n.nombre);
}

} // namespace
} // namespace tes
