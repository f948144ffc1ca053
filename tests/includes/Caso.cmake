# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one case of Casos.cmake: plants the small tree in TRABAJO/<CASO>,
# runs the include check over it and compares the outcome with the one
# expected.
#   cmake -DCASO=<name> -DTRABAJO=<folder> -DCOMPROBACION=<CompruebaInclusiones.cmake> -P Caso.cmake
cmake_minimum_required(VERSION 3.25)

set(encontrado FALSE)
function(caso nombre esperado linea)
  if(nombre STREQUAL CASO)
    set(encontrado TRUE PARENT_SCOPE)
    set(esperado_caso ${esperado} PARENT_SCOPE)
    set(linea_caso "${linea}" PARENT_SCOPE)
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Casos.cmake)
if(NOT encontrado)
  message(FATAL_ERROR "No hay ningún caso ${CASO} en Casos.cmake")
endif()

set(raiz ${TRABAJO}/${CASO})
file(REMOVE_RECURSE ${raiz})
file(WRITE ${raiz}/engine/Tablero.h "#pragma once\n")
file(WRITE ${raiz}/picture/Foto.h "#pragma once\n")
file(WRITE ${raiz}/app/platform/Disco.h "#pragma once\n")
file(WRITE ${raiz}/app/window/Propio.h "#pragma once\n#include \"engine/Tablero.h\"\n")
file(WRITE ${raiz}/app/window/Puente.h "#pragma once\n#include \"picture/Foto.h\"\n")
file(WRITE ${raiz}/app/window/Ventana.cpp "// a file of the target\n${linea_caso}\nint ventana();\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DOBJETIVO=prueba -DRAIZ=${raiz}
    -DPERMITIDAS=app/window,engine -DARCHIVOS=${raiz}/app/window/Ventana.cpp
    -DSELLO=${raiz}/sello -P ${COMPROBACION}
  RESULT_VARIABLE resultado
  OUTPUT_VARIABLE salida
  ERROR_VARIABLE salida)

if(esperado_caso STREQUAL "pasa")
  if(NOT resultado EQUAL 0 OR NOT EXISTS ${raiz}/sello)
    message(FATAL_ERROR "${CASO}: «${linea_caso}» debía pasar y falló:\n${salida}")
  endif()
else()
  if(resultado EQUAL 0 OR EXISTS ${raiz}/sello)
    message(FATAL_ERROR "${CASO}: «${linea_caso}» debía fallar y pasó")
  endif()
  # The failure names the file that includes.
  if(NOT salida MATCHES "app/window/Ventana.cpp" AND NOT salida MATCHES "app/window/Puente.h")
    message(FATAL_ERROR "${CASO}: falló sin nombrar el archivo que incluye:\n${salida}")
  endif()
endif()
message(STATUS "${CASO}: ${esperado_caso}, como se esperaba")
