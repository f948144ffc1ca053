// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorSistema.h"

#include <cerrno>

namespace tes {

// Maps a system error number to a fixed Spanish phrase through one switch. Numbers that mean the
// same to the player share a phrase: EACCES and EPERM, EMFILE and ENFILE, EBUSY and ETXTBSY. Any
// number not listed, including 0 or a negative one, falls to the default, which writes the number
// in decimal: -1 reads "error del sistema número -1".
std::string describeErrorSistema(int numero)
{
    switch (numero) {
    case ENOENT: return "no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EROFS: return "el disco es de solo lectura";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha agotado la cuota de disco";
    case EFBIG: return "el archivo es demasiado grande";
    case EIO: return "error de entrada/salida";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case ELOOP: return "es un enlace simbólico o hay demasiados enlaces en la ruta";
    case EEXIST: return "ya existe";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EMFILE:
    case ENFILE: return "hay demasiados archivos abiertos";
    case EBUSY:
    case ETXTBSY: return "el archivo está en uso";
    case EXDEV: return "está en otro disco";
    case ENOMEM: return "no queda memoria";
    case EINVAL: return "operación no válida";
    default: return "error del sistema número " + std::to_string(numero);
    }
}

} // namespace tes
