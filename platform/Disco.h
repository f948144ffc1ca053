// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tes {

// The one way the game's logic reaches the disk: paths, what stands at a
// name, folders, removal, reading a file without waiting, and the steps of
// a safe write. No toolkit here: the logic folders and the stamp maker use
// it as they are. Steps whose failure the caller reports return the
// system's error number (0 when the step worked), so each caller keeps its
// own words.

// --- Paths ---------------------------------------------------------------

/// `nombre` inside `carpeta`, with one separator between them. An empty
/// folder gives the name alone; an absolute name stands on its own.
std::string uneRuta(const std::string& carpeta, const std::string& nombre);

/// The last part of a path: "b.jpg" for "/a/b.jpg"; "" when it ends in '/'.
std::string nombreDe(const std::string& ruta);

/// The path without its last part: "/a" for "/a/b.jpg"; "" for a bare name.
std::string carpetaPadre(const std::string& ruta);

/// Where a symbolic link points, as written in it; nothing when `ruta` is
/// no link or cannot be read.
std::optional<std::string> destinoDeEnlace(const std::string& ruta);

// --- What stands at a name ----------------------------------------------

enum class TipoEntrada {
    Corriente,    // a regular file
    Carpeta,
    Enlace,       // a symbolic link (only when links are not followed)
    Tuberia,      // a named pipe (FIFO)
    Socket,
    Dispositivo,  // a character or block device
    Otra,
};

struct EstadoEntrada
{
    TipoEntrada tipo = TipoEntrada::Otra;
    unsigned permisos = 0;      // the permission bits, set-id and sticky bits included
    std::uint64_t tamano = 0;   // in bytes, as the file system says
    std::int64_t modificado = 0;  // the last change of its contents, in whole seconds since 1970
    /// Which file it is (device and file number) and when its contents
    /// last changed, in nanoseconds: the same values mean the same,
    /// unchanged file.
    std::uint64_t dispositivo = 0;
    std::uint64_t numero = 0;
    std::int64_t modificadoNs = 0;

    /// The same regular file, not changed since `antes` was taken.
    bool mismoArchivoQue(const EstadoEntrada& antes) const
    {
        return tipo == TipoEntrada::Corriente && antes.tipo == TipoEntrada::Corriente && dispositivo == antes.dispositivo
               && numero == antes.numero && tamano == antes.tamano && modificadoNs == antes.modificadoNs;
    }
};

/// What stands at `ruta`: the link itself unless `sigueEnlace`. Returns 0
/// and fills `estado`, or the error number.
int estadoDe(const std::string& ruta, bool sigueEnlace, EstadoEntrada& estado);

/// Whether anything stands at the name, a link not followed: a dangling
/// link, a pipe or a folder count. A name that cannot be looked at for any
/// other reason than being absent (no permission, say) counts as taken.
bool hayAlgoEn(const std::string& ruta);

/// Whether this user may write `ruta` (the system's own check).
bool puedeEscribir(const std::string& ruta);

/// Whether this user may go into the folder `carpeta`.
bool puedeEntrar(const std::string& carpeta);

// --- Folders and removal ------------------------------------------------

/// Creates the folder and any missing folder above it. Best effort: a
/// failure shows later, when something is written there.
void creaCarpetas(const std::string& carpeta);

/// Removes the file (an empty folder too); true when it went or nothing
/// was there, false when it is still there.
bool borraArchivo(const std::string& ruta);

/// Removes the name (the file too, when that was its last name); never a
/// folder. Returns 0 or the error number.
int borraNombre(const std::string& ruta);

// --- Reading without waiting --------------------------------------------

/// The steps of leeArchivoCorriente, in order.
enum class PasoLectura {
    Abrir,
    Examinar,  // what the open name holds
    Leer,
};

/// A whole regular file read by leeArchivoCorriente.
struct LecturaCorriente
{
    /// The error number of the step that failed; 0 when none did. After a
    /// failed read `datos` is empty.
    int error = 0;
    /// The step that failed, when one did.
    PasoLectura pasoFallido = PasoLectura::Abrir;
    /// What the name held once open; the bytes are read only of a regular file.
    TipoEntrada tipo = TipoEntrada::Otra;
    /// The size the file system gave when it was opened.
    std::uint64_t tamano = 0;
    /// The bytes read: at most the limit asked for.
    std::string datos;
    /// Whether the read reached the end of the file within the limit.
    bool entero = false;

    /// Opened, a regular file, and read without error.
    bool leido() const { return error == 0 && tipo == TipoEntrada::Corriente; }
};

/// Reads the file at `ruta` (a link is followed) without ever waiting for
/// something that is not a regular file: it is opened without blocking, so
/// a named pipe or a device is never waited on, and only a regular file is
/// read. At most `maximo` bytes are kept; `entero` tells whether the file
/// held no more than that. A terminal is never taken as the program's own.
LecturaCorriente leeArchivoCorriente(const std::string& ruta, std::size_t maximo);

// --- The steps of a safe write ------------------------------------------

/// An open file of the disk, closed when it goes out of scope. Each step
/// returns 0 when it worked, else the error number.
class ArchivoAbierto
{
public:
    /// Opens an existing file for reading without waiting for a pipe or a
    /// device. Unless `sigueEnlace`, a link at the name makes it fail.
    static ArchivoAbierto paraLeer(const std::string& ruta, bool sigueEnlace);
    /// Creates a new file, readable and writable by this user only, under
    /// `plantilla` with its last six characters "XXXXXX" made unique; on
    /// success `plantilla` holds the name it got.
    static ArchivoAbierto nuevoUnico(std::string& plantilla);

    ~ArchivoAbierto();
    ArchivoAbierto(const ArchivoAbierto&) = delete;
    ArchivoAbierto& operator=(const ArchivoAbierto&) = delete;

    bool abierto() const { return descriptor_ >= 0; }
    /// Why the open failed; 0 when it worked.
    int errorAlAbrir() const { return errorAlAbrir_; }

    int estado(EstadoEntrada& estado) const;
    /// Reads up to `n` bytes at `posicion` into `destino`; `leidos` is
    /// fewer than `n` only at the end of the file.
    int leeEn(std::uint8_t* destino, std::size_t n, std::uint64_t posicion, std::size_t& leidos) const;
    /// Writes all `n` bytes at the current position.
    int escribe(const std::uint8_t* datos, std::size_t n);
    int cambiaPermisos(unsigned permisos);
    /// Waits until the file's bytes are on the disk.
    int sincroniza();
    /// Closes now: a late write error shows here.
    int cierra();

private:
    ArchivoAbierto(int descriptor, int error) : descriptor_(descriptor), errorAlAbrir_(error) {}

    int descriptor_ = -1;
    int errorAlAbrir_ = 0;
};

/// Gives the file `temporal` the name `destino` only if no file has that
/// name, in one step (where the file system cannot, a second name is made
/// and the first removed). Returns 0 or the error number; EEXIST when
/// `destino` was taken. On failure `temporal` is left as it was.
int publicaSinSobrescribir(const std::string& temporal, const std::string& destino);

/// Gives the file `desde` the name `hacia` in one step, replacing whatever
/// file had it. Returns 0 or the error number.
int renombra(const std::string& desde, const std::string& hacia);

/// Asks the system to put the folder's list of names on the disk, so a
/// rename in it survives a power cut. Best effort: the rename already
/// happened.
void sincronizaCarpeta(const std::string& carpeta);

/// Asks the system to back the whole 2 MB stretches of a large fresh buffer
/// (a photo's bytes or pixels) with 2 MB pages where it offers them on
/// request: on some machines first touching memory 4 KB at a time costs
/// more than filling it. Only advice: a refusal changes nothing.
void paginasGrandes(void* datos, std::size_t bytes);

/// Removes a name when it goes out of scope, unless told to keep it: a
/// file written half way never outlives a failure.
class BorradoPendiente
{
public:
    explicit BorradoPendiente(std::string ruta) : ruta_(std::move(ruta)) {}
    ~BorradoPendiente();
    BorradoPendiente(const BorradoPendiente&) = delete;
    BorradoPendiente& operator=(const BorradoPendiente&) = delete;

    void conserva() { ruta_.clear(); }

private:
    std::string ruta_;
};

} // namespace tes
