# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled headers for the targets that include the toolkit in nearly
# every file: reading its headers once per file was a third of the time
# those files took to compile. (For the tests without the toolkit,
# GoogleTest's headers alone saved next to nothing.) Read after every
# folder.
#
# One precompiled header serves a group of targets (REUSE_FROM). The
# compiler takes it only where the macros defined when it was made are
# defined alike and the flags match, and -Werror turns a refused one
# (-Winvalid-pch) into an error, so a target that does not fit its group
# shows at once. A group whose targets differ in such macros (each test
# names its folder; QTest names it too, in QT_TESTCASE_BUILDDIR) has its
# header made by a target of its own, with the group's flags and none of
# those macros; what the header holds must not read them either, which is
# why QTest is left out.
#
# Only toolkit, GoogleTest and standard headers go in, never the game's, and
# only into targets that use them already: a logic folder never gets a
# toolkit header this way, nor a test without the toolkit. A missing include of one of these headers does
# not show while they are in; -DTESELARIO_PRECOMPILADAS=OFF builds without.

option(TESELARIO_PRECOMPILADAS "Precompiled headers for the toolkit's targets" ON)

# teselario_precompila(<maker> CABECERAS <headers>... [BIBLIOTECAS <libraries>...]
#                      [EN <targets>...])
# <maker> makes the header and the targets present reuse it. Given
# BIBLIOTECAS, <maker> is made here: it compiles nothing but the header,
# with the flags those libraries give.
function(teselario_precompila hacedora)
  cmake_parse_arguments(P "" "" "CABECERAS;BIBLIOTECAS;EN" ${ARGN})
  set(usan)
  foreach(objetivo ${P_EN})
    if(TARGET ${objetivo})
      list(APPEND usan ${objetivo})
    endif()
  endforeach()
  if(P_BIBLIOTECAS)
    if(NOT usan)
      return()
    endif()
    set(vacio ${CMAKE_BINARY_DIR}/precompiladas/${hacedora}.cpp)
    file(CONFIGURE OUTPUT ${vacio} CONTENT "// Only the precompiled header is made here.\n")
    add_library(${hacedora} OBJECT ${vacio})
    target_link_libraries(${hacedora} PRIVATE ${P_BIBLIOTECAS})
  elseif(NOT TARGET ${hacedora})
    return()
  endif()
  target_precompile_headers(${hacedora} PRIVATE ${P_CABECERAS})
  foreach(objetivo ${usan})
    target_precompile_headers(${objetivo} REUSE_FROM ${hacedora})
  endforeach()
endfunction()

if(NOT TESELARIO_PRECOMPILADAS)
  return()
endif()
if(TESELARIO_TESTS)
  find_package(GTest REQUIRED)  # its targets are seen only where it is found
endif()

set(toolkit
  <QApplication> <QByteArray> <QCoreApplication> <QDir> <QElapsedTimer> <QFile>
  <QFileInfo> <QImage> <QImageReader> <QPainter> <QPointer> <QString> <QThread>
  <QTimer> <QUrl> <QWidget>)
set(estandar
  <algorithm> <atomic> <cmath> <cstdint> <cstring> <filesystem> <fstream>
  <functional> <memory> <optional> <string> <thread> <vector>)

# The platform on Qt, and what is compiled with its very flags.
teselario_precompila(teselario_qt
  CABECERAS ${toolkit} ${estandar}
  EN teselario_prueba_ayudas_qt teselario bench_juego bench_tablero)

# Tests on the Qt platform.
teselario_precompila(teselario_precompilada_pruebas_qt
  CABECERAS ${toolkit} <QLabel> <QMessageBox> <QTemporaryDir> <gtest/gtest.h> ${estandar}
  BIBLIOTECAS teselario_qt GTest::gtest
  EN pruebas_qt prueba_bmp_de_foto prueba_contrato_plataforma prueba_dialogos_regalo
    prueba_franjas_jpeg prueba_miniaturas_acotadas prueba_navegador_qt
    prueba_pantallas_qt prueba_principal_qt)
