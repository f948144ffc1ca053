# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file includes a header of a folder of the game that its
# target does not depend on. Run by teselario_objetivo() with:
#   OBJETIVO, RAIZ (source root), COMPILACION (build folder, optional),
#   PERMITIDAS (folders from the root, "." for the root itself) and
#   ARCHIVOS (comma lists), SELLO (written on success) and DEPENDENCIAS
#   (optional: every file read, for the build tool).
#
# An include is resolved as the compiler resolves it, the source root being
# the one include path of the game's targets: "x.h" first beside the file
# that includes it, then from the root; <x.h> from the root alone. What it
# reaches outside the root (or in the build folder) is not the game's, and
# an include that reaches no file is a toolkit or system header. A header
# of the game that is reached is read in turn, so a header of the target's
# own folder cannot pass on what the target may not include.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" permitidas "${PERMITIDAS}")
string(REPLACE "," ";" pendientes "${ARCHIVOS}")
cmake_path(SET raiz NORMALIZE "${RAIZ}")
string(REGEX REPLACE "(.)/$" "\\1" raiz "${raiz}")
set(compilacion_aparte)
if(COMPILACION)
  cmake_path(SET compilacion NORMALIZE "${COMPILACION}")
  string(REGEX REPLACE "(.)/$" "\\1" compilacion "${compilacion}")
  if(NOT compilacion STREQUAL raiz)
    set(compilacion_aparte ${compilacion})
  endif()
endif()

set(leidos)
set(faltas)
while(pendientes)
  list(POP_FRONT pendientes archivo)
  if(archivo IN_LIST leidos)
    continue()
  endif()
  list(APPEND leidos ${archivo})
  cmake_path(GET archivo PARENT_PATH junto)
  file(STRINGS ${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(linea ${lineas})
    if(linea MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(incluido ${CMAKE_MATCH_1})
      set(candidatos "${junto}/${incluido}" "${raiz}/${incluido}")
    elseif(linea MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(incluido ${CMAKE_MATCH_1})
      set(candidatos "${raiz}/${incluido}")
    else()
      continue()
    endif()

    set(destino)
    foreach(candidato ${candidatos})
      cmake_path(NORMAL_PATH candidato)
      if(EXISTS ${candidato} AND NOT IS_DIRECTORY ${candidato})
        set(destino ${candidato})
        break()
      endif()
    endforeach()
    if(NOT destino)
      continue()  # a toolkit or system header
    endif()
    cmake_path(IS_PREFIX raiz ${destino} dentro)
    if(NOT dentro)
      continue()  # outside the game
    endif()
    if(compilacion_aparte)
      cmake_path(IS_PREFIX compilacion_aparte ${destino} generado)
      if(generado)
        continue()  # made by the build
      endif()
    endif()

    # The folder it lands in, from the root.
    file(RELATIVE_PATH relativo ${raiz} ${destino})
    cmake_path(GET relativo PARENT_PATH carpeta)
    if(carpeta STREQUAL "")
      set(carpeta .)
    endif()
    if(carpeta IN_LIST permitidas)
      list(APPEND pendientes ${destino})
    else()
      file(RELATIVE_PATH quien ${raiz} ${archivo})
      list(APPEND faltas "  ${quien}: ${incluido} (${carpeta})")
    endif()
  endforeach()
endwhile()

if(faltas)
  list(REMOVE_DUPLICATES faltas)
  list(JOIN faltas "\n" texto)
  list(JOIN permitidas ", " lista)
  message(FATAL_ERROR "${OBJETIVO} incluye carpetas de las que no depende "
    "(permitidas: ${lista}):\n${texto}")
endif()

if(DEPENDENCIAS)
  # Every file read: a change to any of them checks the target again.
  set(texto "${SELLO}:")
  foreach(leido ${leidos})
    string(REPLACE " " "\\ " leido "${leido}")
    string(APPEND texto " \\\n  ${leido}")
  endforeach()
  file(WRITE ${DEPENDENCIAS} "${texto}\n")
endif()
file(WRITE ${SELLO} "")
