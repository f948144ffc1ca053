# SPDX-License-Identifier: GPL-3.0-or-later
# teselario_objetivo() on a small project, one case a call:
#   proyecto(<name> <pasa|falla_al_configurar|falla_al_compilar>
#            <what the failure says> <arriba/CMakeLists.txt> <arriba/Arriba.cpp's include>)
# The project has four folders: base/ (target base), medio/ (medio, which
# depends on base), suelto/ (suelto, which nothing depends on) and arriba/,
# declared first, before the folders it depends on.

proyecto(a_traves_de_dependencias pasa ""
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio)]=]
  [=[#include <base/Base.h>]=])
proyecto(biblioteca_de_cabeceras pasa ""
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE cabeceras)
     teselario_objetivo(cabeceras DEPENDE suelto)]=]
  [=[#include "../suelto/Suelto.h"]=])
proyecto(comillas_sin_declarar falla_al_compilar "arriba/Arriba.cpp: suelto/Suelto.h \\(suelto\\)"
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio)]=]
  [=[#include "suelto/Suelto.h"]=])
proyecto(angulos_sin_declarar falla_al_compilar "arriba/Arriba.cpp: suelto/Suelto.h \\(suelto\\)"
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio)]=]
  [=[#include <suelto/Suelto.h>]=])
proyecto(relativa_sin_declarar falla_al_compilar "arriba/Arriba.cpp: \\.\\./suelto/Suelto.h \\(suelto\\)"
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio)]=]
  [=[#include "../suelto/Suelto.h"]=])
proyecto(dependencia_no_del_juego falla_al_configurar "arriba depende de Otra::Cosa, que no es un objetivo del juego"
  [=[add_library(Otra::Cosa INTERFACE IMPORTED)
     teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio Otra::Cosa)]=]
  [=[#include <base/Base.h>]=])
proyecto(externa_del_juego falla_al_configurar "arriba enlaza suelto como externa"
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio EXTERNAS suelto)]=]
  [=[#include <base/Base.h>]=])
proyecto(fuente_de_otra_carpeta falla_al_configurar "arriba compila suelto/Suelto.cpp, que no es de arriba"
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp ../suelto/Suelto.cpp DEPENDE medio)]=]
  [=[#include <base/Base.h>]=])
proyecto(otra_ruta_de_inclusion falla_al_configurar "arriba busca cabeceras en .*/suelto"
  [=[teselario_objetivo(arriba EJECUTABLE FUENTES Arriba.cpp DEPENDE medio)
     target_include_directories(arriba PRIVATE ${CMAKE_SOURCE_DIR}/suelto)]=]
  [=[#include "Suelto.h"]=])
