# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file includes a header of a folder of the game that its
# target does not depend on. Run by teselario_objetivo() with:
#   OBJETIVO, RAIZ (source root), PERMITIDAS and ARCHIVOS (comma lists),
#   SELLO (written on success).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" permitidas "${PERMITIDAS}")
string(REPLACE "," ";" archivos "${ARCHIVOS}")

# The game's own top folders: an include that starts with one of them is
# one of ours.
file(GLOB entradas LIST_DIRECTORIES true RELATIVE ${RAIZ} ${RAIZ}/*)
set(propias)
foreach(entrada ${entradas})
  if(IS_DIRECTORY ${RAIZ}/${entrada} AND NOT entrada MATCHES "^(\\.|build)")
    list(APPEND propias ${entrada})
  endif()
endforeach()

set(faltas)
foreach(archivo ${archivos})
  file(STRINGS ${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(linea ${lineas})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" incluido "${linea}")
    if(NOT incluido MATCHES "/")
      continue()  # a header beside the file
    endif()
    string(REGEX REPLACE "/[^/]*$" "" carpeta "${incluido}")
    string(REGEX REPLACE "/.*" "" primera "${incluido}")
    if(NOT primera IN_LIST propias)
      continue()  # not one of the game's folders
    endif()
    if(NOT carpeta IN_LIST permitidas)
      file(RELATIVE_PATH relativo ${RAIZ} ${archivo})
      list(APPEND faltas "  ${relativo}: ${incluido}")
    endif()
  endforeach()
endforeach()

if(faltas)
  string(REPLACE ";" "\n" texto "${faltas}")
  message(FATAL_ERROR "${OBJETIVO} incluye carpetas de las que no depende "
    "(permitidas: ${permitidas}):\n${texto}")
endif()
file(WRITE ${SELLO} "")
