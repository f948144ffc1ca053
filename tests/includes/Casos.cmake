# SPDX-License-Identifier: GPL-3.0-or-later
# The include check's cases, one a line:
#   caso(<name> <pasa|falla> <the include line>)
# The line is put in app/window/Ventana.cpp of a small tree beside
# engine/Tablero.h, picture/Foto.h, app/platform/Disco.h and two headers
# of app/window (Propio.h, and Puente.h, which includes picture/Foto.h).
# The target owns app/window and depends on engine: it may include those
# two folders and nothing else of the tree.

# Each form, of a folder it depends on.
caso(comillas_declarada         pasa  [=[#include "engine/Tablero.h"]=])
caso(angulos_declarada          pasa  [=[#include <engine/Tablero.h>]=])
caso(relativa_declarada         pasa  [=[#include "../../engine/Tablero.h"]=])
caso(punto_declarada            pasa  [=[#include "./../../engine/Tablero.h"]=])
# Each form, of a folder it does not depend on.
caso(comillas_sin_declarar      falla [=[#include "picture/Foto.h"]=])
caso(angulos_sin_declarar       falla [=[#include <picture/Foto.h>]=])
caso(relativa_sin_declarar      falla [=[#include "../../picture/Foto.h"]=])
caso(angulos_relativa           falla [=[#include <./picture/Foto.h>]=])
caso(rodeo_sin_declarar         falla [=[#include "engine/../picture/Foto.h"]=])
caso(espacios_sin_declarar      falla [=[  #  include   <picture/Foto.h>  // a comment]=])
# A sibling folder is another folder, though it shares the parent.
caso(hermana_sin_declarar       falla [=[#include "../platform/Disco.h"]=])
caso(hermana_desde_raiz         falla [=[#include "app/platform/Disco.h"]=])
# Its own folder, by any name.
caso(propia_junto               pasa  [=[#include "Propio.h"]=])
caso(propia_punto               pasa  [=[#include "./Propio.h"]=])
caso(propia_relativa            pasa  [=[#include "../window/Propio.h"]=])
caso(propia_desde_raiz          pasa  [=[#include <app/window/Propio.h>]=])
# A header of its own that includes what the target may not.
caso(propia_que_pasa_otra       falla [=[#include "Puente.h"]=])
# Not the game's: toolkit and system headers, and a name found nowhere.
caso(sistema                    pasa  [=[#include <vector>]=])
caso(toolkit                    pasa  [=[#include <QImage>]=])
caso(inexistente                pasa  [=[#include "picture/NoEsta.h"]=])
