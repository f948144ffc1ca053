# SPDX-License-Identifier: GPL-3.0-or-later
# The include check's cases, one a line:
#   caso(<name> <pasa|falla> <the include line>)
# The line is put in app/principal/Ventana.cpp of a small tree beside
# engine/Tablero.h, picture/Foto.h, app/plataforma/Disco.h and two headers
# of app/principal (Propio.h, and Puente.h, which includes picture/Foto.h).
# The target owns app/principal and depends on engine: it may include those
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
caso(hermana_sin_declarar       falla [=[#include "../plataforma/Disco.h"]=])
caso(hermana_desde_raiz         falla [=[#include "app/plataforma/Disco.h"]=])
# Its own folder, by any name.
caso(propia_junto               pasa  [=[#include "Propio.h"]=])
caso(propia_punto               pasa  [=[#include "./Propio.h"]=])
caso(propia_relativa            pasa  [=[#include "../principal/Propio.h"]=])
caso(propia_desde_raiz          pasa  [=[#include <app/principal/Propio.h>]=])
# A header of its own that includes what the target may not.
caso(propia_que_pasa_otra       falla [=[#include "Puente.h"]=])
# Not the game's: toolkit and system headers, and a name found nowhere.
caso(sistema                    pasa  [=[#include <vector>]=])
caso(toolkit                    pasa  [=[#include <QImage>]=])
caso(inexistente                pasa  [=[#include "picture/NoEsta.h"]=])
