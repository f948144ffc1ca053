# SPDX-License-Identifier: GPL-3.0-or-later
# One build target per source folder, with its dependencies declared.
#
#   teselario_objetivo(<target> [EJECUTABLE] FUENTES a.cpp ...
#                      [DEPENDE <our targets>...] [EXTERNAS <other libraries>...])
#
# The folder's files may include headers of their own folder and of the
# folders of the targets they depend on (directly or through another of
# ours), nothing else: a check over the folder's sources and headers runs
# before the target is compiled, and an include of any other folder of the
# game fails the build. Toolkit and system headers are not looked at here
# (the logic folders keep Qt out by not linking it).

set(TESELARIO_COMPRUEBA_INCLUSIONES ${CMAKE_CURRENT_LIST_DIR}/CompruebaInclusiones.cmake)

function(teselario_objetivo objetivo)
  cmake_parse_arguments(O "EJECUTABLE" "" "FUENTES;DEPENDE;EXTERNAS" ${ARGN})
  if(O_EJECUTABLE)
    add_executable(${objetivo} ${O_FUENTES})
  else()
    add_library(${objetivo} STATIC ${O_FUENTES})
    target_include_directories(${objetivo} PUBLIC ${CMAKE_SOURCE_DIR})
  endif()
  target_link_libraries(${objetivo} PUBLIC ${O_DEPENDE} ${O_EXTERNAS})

  # The folders this one may include: its own and those of everything it
  # depends on, however far down.
  file(RELATIVE_PATH carpeta ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(permitidas ${carpeta})
  foreach(dependencia ${O_DEPENDE})
    get_property(suyas GLOBAL PROPERTY TESELARIO_CARPETAS_${dependencia})
    if(NOT suyas)
      message(FATAL_ERROR "${objetivo} depende de ${dependencia}, que aún no está declarado")
    endif()
    list(APPEND permitidas ${suyas})
  endforeach()
  list(REMOVE_DUPLICATES permitidas)
  set_property(GLOBAL PROPERTY TESELARIO_CARPETAS_${objetivo} ${permitidas})

  # Headers of the folder belong to it; the executable's folder may hold a
  # library's headers too, so an executable is checked on its sources alone.
  set(archivos)
  foreach(fuente ${O_FUENTES})
    list(APPEND archivos ${CMAKE_CURRENT_SOURCE_DIR}/${fuente})
  endforeach()
  if(NOT O_EJECUTABLE)
    file(GLOB cabeceras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND archivos ${cabeceras})
  endif()
  set(sello ${CMAKE_CURRENT_BINARY_DIR}/${objetivo}.inclusiones)
  string(REPLACE ";" "," lista_permitidas "${permitidas}")
  string(REPLACE ";" "," lista_archivos "${archivos}")
  add_custom_command(OUTPUT ${sello}
    COMMAND ${CMAKE_COMMAND} -DOBJETIVO=${objetivo} -DRAIZ=${CMAKE_SOURCE_DIR}
      -DPERMITIDAS=${lista_permitidas} -DARCHIVOS=${lista_archivos} -DSELLO=${sello}
      -P ${TESELARIO_COMPRUEBA_INCLUSIONES}
    DEPENDS ${archivos} ${TESELARIO_COMPRUEBA_INCLUSIONES}
    COMMENT "Comprobando las inclusiones de ${objetivo}"
    VERBATIM)
  add_custom_target(${objetivo}_inclusiones DEPENDS ${sello})
  add_dependencies(${objetivo} ${objetivo}_inclusiones)
endfunction()
