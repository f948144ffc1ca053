# SPDX-License-Identifier: GPL-3.0-or-later
# One build target per source folder, with its dependencies declared.
#
#   teselario_objetivo(<target> [EJECUTABLE] [FUENTES a.cpp ...]
#                      [CABECERAS a.h ...]
#                      [DEPENDE <our targets>...] [EXTERNAS <other libraries>...])
#
# A library without FUENTES is headers alone. The sources are the folder's
# own: no folder compiles another's, it links that folder's target instead.
# Every program is declared this way, the game's and its tools, every test
# and every benchmark, so every file the project compiles is checked.
#
# The folder's files may include headers of their own folder and of the
# folders of the targets they depend on (directly or through another of
# ours), nothing else. A check runs before the target is compiled (and in
# every full build, also for targets left out of it) and an include of any
# other folder of the game fails the build, however it is written:
# "folder/x.h", <folder/x.h> or relative to the file ("../folder/x.h").
# Toolkit and system headers are not looked at here (the logic folders keep
# Qt out by not linking it).
#
# What a target checks: its sources, the headers of the folder it owns
# (CABECERAS; a library owns all of them unless it names some or gives the
# word alone for none), and every
# header of the game those files reach, one include after another.
#
# The only include path the game's targets carry is the source root, so an
# include names its folder from the root and the check sees what the
# compiler sees; configuring fails on any other.
#
# Dependencies are resolved once every folder is read, so a target may name
# one declared in a folder read later.

set(TESELARIO_COMPRUEBA_INCLUSIONES ${CMAKE_CURRENT_LIST_DIR}/CompruebaInclusiones.cmake)

function(teselario_objetivo objetivo)
  cmake_parse_arguments(O "EJECUTABLE" "" "FUENTES;CABECERAS;DEPENDE;EXTERNAS" ${ARGN})
  if(O_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "teselario_objetivo(${objetivo}): argumentos desconocidos: ${O_UNPARSED_ARGUMENTS}")
  endif()
  file(RELATIVE_PATH carpeta ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(carpeta STREQUAL "")
    set(carpeta .)
  endif()

  # Sources and headers by their full path; each must be the folder's own.
  set(fuentes)
  foreach(fuente ${O_FUENTES})
    cmake_path(ABSOLUTE_PATH fuente BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET fuente PARENT_PATH suya)
    if(NOT suya STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      file(RELATIVE_PATH ajena ${CMAKE_SOURCE_DIR} ${fuente})
      message(FATAL_ERROR "${objetivo} compila ${ajena}, que no es de ${carpeta}: "
        "enlaza el objetivo de esa carpeta")
    endif()
    list(APPEND fuentes ${fuente})
  endforeach()

  if(O_EJECUTABLE)
    add_executable(${objetivo} ${fuentes})
    target_link_libraries(${objetivo} PRIVATE ${O_DEPENDE} ${O_EXTERNAS})
  elseif(fuentes)
    add_library(${objetivo} STATIC ${fuentes})
    target_include_directories(${objetivo} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${objetivo} PUBLIC ${O_DEPENDE} ${O_EXTERNAS})
  else()
    add_library(${objetivo} INTERFACE)
    target_include_directories(${objetivo} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${objetivo} INTERFACE ${O_DEPENDE} ${O_EXTERNAS})
  endif()

  # The headers of the folder that belong to the target. The executable's
  # folder may hold a library's headers too, so an executable owns none
  # unless it names them; it still checks those its sources reach.
  if("CABECERAS" IN_LIST O_KEYWORDS_MISSING_VALUES)
    set(cabeceras)  # CABECERAS given empty: none
  elseif(O_CABECERAS)
    set(cabeceras)
    foreach(cabecera ${O_CABECERAS})
      cmake_path(ABSOLUTE_PATH cabecera BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
      list(APPEND cabeceras ${cabecera})
    endforeach()
  elseif(NOT O_EJECUTABLE)
    file(GLOB cabeceras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    set(cabeceras)
  endif()
  set(archivos ${fuentes} ${cabeceras})

  set_property(GLOBAL APPEND PROPERTY TESELARIO_OBJETIVOS ${objetivo})
  set_property(GLOBAL PROPERTY TESELARIO_CARPETA_${objetivo} ${carpeta})
  set_property(GLOBAL PROPERTY TESELARIO_DEPENDE_${objetivo} ${O_DEPENDE})
  set_property(GLOBAL PROPERTY TESELARIO_EXTERNAS_${objetivo} ${O_EXTERNAS})

  # The folders it may include are known only once every folder is read
  # (teselario_cierra_objetivos); the command takes them from a property.
  set(sello ${CMAKE_CURRENT_BINARY_DIR}/${objetivo}.inclusiones)
  string(REPLACE ";" "," lista_archivos "${archivos}")
  add_custom_command(OUTPUT ${sello}
    COMMAND ${CMAKE_COMMAND} -DOBJETIVO=${objetivo} -DRAIZ=${CMAKE_SOURCE_DIR}
      -DCOMPILACION=${CMAKE_BINARY_DIR}
      "-DPERMITIDAS=$<JOIN:$<TARGET_PROPERTY:${objetivo},TESELARIO_PERMITIDAS>,$<COMMA>>"
      -DARCHIVOS=${lista_archivos} -DSELLO=${sello} -DDEPENDENCIAS=${sello}.d
      -P ${TESELARIO_COMPRUEBA_INCLUSIONES}
    DEPENDS ${archivos} ${TESELARIO_COMPRUEBA_INCLUSIONES}
    DEPFILE ${sello}.d
    COMMENT "Comprobando las inclusiones de ${objetivo}"
    VERBATIM)
  # In every full build, so a target built only on request (the picture
  # generator) is checked too.
  add_custom_target(${objetivo}_inclusiones ALL DEPENDS ${sello})
  add_dependencies(${objetivo} ${objetivo}_inclusiones)
endfunction()

# The folders a target may include: its own and those of every target of
# ours it links, however far down.
function(_teselario_carpetas_permitidas objetivo salida)
  set(pendientes ${objetivo})
  set(vistos)
  set(carpetas)
  while(pendientes)
    list(POP_FRONT pendientes actual)
    if(actual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${actual})
    get_property(carpeta GLOBAL PROPERTY TESELARIO_CARPETA_${actual})
    list(APPEND carpetas ${carpeta})
    get_property(dependencias GLOBAL PROPERTY TESELARIO_DEPENDE_${actual})
    list(APPEND pendientes ${dependencias})
  endwhile()
  list(REMOVE_DUPLICATES carpetas)
  set(${salida} ${carpetas} PARENT_SCOPE)
endfunction()

# Run once the whole tree is read: every dependency must be a target of
# ours and every external library one that is not; each target gets the
# folders it may include; the source root stays the one include path.
function(teselario_cierra_objetivos)
  get_property(objetivos GLOBAL PROPERTY TESELARIO_OBJETIVOS)
  set(errores)
  foreach(objetivo ${objetivos})
    get_property(dependencias GLOBAL PROPERTY TESELARIO_DEPENDE_${objetivo})
    foreach(dependencia ${dependencias})
      if(NOT dependencia IN_LIST objetivos)
        list(APPEND errores "${objetivo} depende de ${dependencia}, que no es un objetivo del juego (¿va en EXTERNAS?)")
      endif()
    endforeach()
    get_property(externas GLOBAL PROPERTY TESELARIO_EXTERNAS_${objetivo})
    foreach(externa ${externas})
      if(externa IN_LIST objetivos)
        list(APPEND errores "${objetivo} enlaza ${externa} como externa; es del juego: va en DEPENDE")
      endif()
    endforeach()
    foreach(propiedad INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_property(rutas TARGET ${objetivo} PROPERTY ${propiedad})
      foreach(ruta ${rutas})
        if(NOT ruta STREQUAL CMAKE_SOURCE_DIR)
          list(APPEND errores "${objetivo} busca cabeceras en ${ruta}; la única ruta es la raíz, y una inclusión nombra su carpeta desde ella")
        endif()
      endforeach()
    endforeach()
    _teselario_carpetas_permitidas(${objetivo} permitidas)
    set_property(TARGET ${objetivo} PROPERTY TESELARIO_PERMITIDAS ${permitidas})
  endforeach()
  if(errores)
    list(JOIN errores "\n  " texto)
    message(FATAL_ERROR "Objetivos mal declarados:\n  ${texto}")
  endif()
endfunction()
cmake_language(DEFER CALL teselario_cierra_objetivos)
