// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/EscrituraSegura.h"

#include "app/plataforma/Descriptor.h"
#include "gift/Cifrado.h"
#include "gift/ErrorSistema.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes {

namespace {

constexpr std::size_t kBloqueCopia = 64 * 1024;

// Messages name the player's files only: the original and the file being
// made. The hidden temporary file is an inner detail of the write.
[[noreturn]] void falla(const std::string& que, const std::string& ruta, int numero)
{
    throw ErrorArchivo(que + " «" + ruta + "»: " + describeErrorSistema(numero));
}

/// Lets a test make a step fail with the message a real I/O error gives.
void compruebaPaso(const InyectorFallos& fallos, PasoArchivo paso, const std::string& que, const std::string& ruta)
{
    if (fallos && fallos(paso))
        falla(que, ruta, EIO);
}

std::string carpetaDe(const std::string& ruta)
{
    const auto carpeta = std::filesystem::path(ruta).parent_path();
    return carpeta.empty() ? std::string(".") : carpeta.string();
}

bool sinPermisoEscritura(const std::string& ruta, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(ruta.c_str(), W_OK) != 0;
}

/// Removes a file on scope exit unless told it was kept.
class BorradoPendiente
{
public:
    explicit BorradoPendiente(std::string ruta) : ruta_(std::move(ruta)) {}
    ~BorradoPendiente()
    {
        if (!ruta_.empty())
            ::unlink(ruta_.c_str());
    }
    BorradoPendiente(const BorradoPendiente&) = delete;
    BorradoPendiente& operator=(const BorradoPendiente&) = delete;

    void conserva() { ruta_.clear(); }

private:
    std::string ruta_;
};

/// Reads up to `n` bytes at `posicion`; fewer only at the end of the file.
std::size_t leeEn(int fd, std::uint8_t* destino, std::size_t n, off_t posicion, const std::string& ruta)
{
    std::size_t leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::pread(fd, destino + leidos, n - leidos, posicion + static_cast<off_t>(leidos));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            falla("No se puede leer", ruta, errno);
        }
        if (r == 0)
            break;
        leidos += static_cast<std::size_t>(r);
    }
    return leidos;
}

void escribeTodo(int fd, const std::uint8_t* datos, std::size_t n, const std::string& ruta)
{
    while (n > 0) {
        const ssize_t r = ::write(fd, datos, n);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            falla("No se puede escribir", ruta, errno);
        }
        datos += r;
        n -= static_cast<std::size_t>(r);
    }
}

/// Publishes `temporal` as `destino` unless `destino` exists, in one step.
void publicaSinSobrescribir(const std::string& temporal, const std::string& destino)
{
    if (::renameat2(AT_FDCWD, temporal.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS)
        falla("No se puede crear", destino, errno);
    // File systems without that flag: a hard link also refuses to replace.
    if (::link(temporal.c_str(), destino.c_str()) != 0)
        falla("No se puede crear", destino, errno);
    ::unlink(temporal.c_str());
}

void sincronizaCarpeta(const std::string& carpeta)
{
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself already happened
        ::close(fd);
    }
}

} // namespace

void compruebaModificable(const std::string& ruta)
{
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) != 0)
        falla("No se encuentra", ruta, errno);
    if (!S_ISREG(st.st_mode))
        throw ErrorArchivo("«" + ruta + "» no es un archivo normal");
    if (sinPermisoEscritura(ruta, st))
        throw ErrorArchivo("«" + ruta + "» es de solo lectura");

    const std::string carpeta = carpetaDe(ruta);
    struct stat stCarpeta {};
    if (::stat(carpeta.c_str(), &stCarpeta) != 0)
        falla("No se encuentra la carpeta", carpeta, errno);
    if (sinPermisoEscritura(carpeta, stCarpeta) || ::access(carpeta.c_str(), X_OK) != 0)
        throw ErrorArchivo("La carpeta «" + carpeta + "» es de solo lectura");
}

void reescribeCabecera(const std::string& origen,
                       const std::string& destino,
                       ModoEscritura modo,
                       const std::function<void(std::span<std::uint8_t>)>& transforma,
                       const InyectorFallos& fallos)
{
    const bool reemplaza = modo == ModoEscritura::ReemplazaOriginal;
    if (reemplaza != (origen == destino))
        throw ErrorArchivo("Destino no válido para «" + origen + "»");

    compruebaPaso(fallos, PasoArchivo::AbrirOriginal, "No se puede abrir", origen);
    // A link is followed only when the original is kept. O_NONBLOCK: a pipe
    // swapped in after the checks is refused below instead of waited on.
    const int banderas =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | (modo == ModoEscritura::ConservaOriginal ? 0 : O_NOFOLLOW);
    Descriptor entrada(::open(origen.c_str(), banderas));
    if (entrada.fd() < 0)
        falla("No se puede abrir", origen, errno);
    struct stat st {};
    if (::fstat(entrada.fd(), &st) != 0)
        falla("No se puede abrir", origen, errno);
    if (!S_ISREG(st.st_mode))
        throw ErrorArchivo("«" + origen + "» no es un archivo normal");

    if (!reemplaza) {
        struct stat existente {};
        if (::lstat(destino.c_str(), &existente) == 0)
            throw ErrorArchivo("Ya existe «" + destino + "»");
    }

    compruebaPaso(fallos, PasoArchivo::LeerOriginal, "No se puede leer", origen);
    std::vector<std::uint8_t> cabecera(kBytesCifrados, 0);
    leeEn(entrada.fd(), cabecera.data(), cabecera.size(), 0, origen);
    transforma(cabecera);

    compruebaPaso(fallos, PasoArchivo::CrearTemporal, "No se puede crear", destino);
    // A short fixed name: one built from the destination's could pass the
    // longest name the folder allows when the destination's does not.
    std::string plantilla = (std::filesystem::path(carpetaDe(destino)) / ".teselario.XXXXXX").string();
    Descriptor salida(::mkostemp(plantilla.data(), O_CLOEXEC));
    if (salida.fd() < 0)
        falla("No se puede crear", destino, errno);
    const std::string& temporal = plantilla;
    BorradoPendiente borraTemporal(temporal);

    const mode_t permisos = modo == ModoEscritura::ConservaOriginal ? ((st.st_mode & 0777) | S_IWUSR)
                                                                    : (st.st_mode & 07777);
    if (::fchmod(salida.fd(), permisos) != 0)
        falla("No se pueden poner los permisos de", destino, errno);

    compruebaPaso(fallos, PasoArchivo::EscribirTemporal, "No se puede escribir", destino);
    escribeTodo(salida.fd(), cabecera.data(), cabecera.size(), destino);
    std::vector<std::uint8_t> bloque(kBloqueCopia);
    for (off_t posicion = static_cast<off_t>(kBytesCifrados);;) {
        const std::size_t n = leeEn(entrada.fd(), bloque.data(), bloque.size(), posicion, origen);
        if (n == 0)
            break;
        escribeTodo(salida.fd(), bloque.data(), n, destino);
        posicion += static_cast<off_t>(n);
    }

    compruebaPaso(fallos, PasoArchivo::CerrarTemporal, "No se puede escribir", destino);
    if (::fsync(salida.fd()) != 0)
        falla("No se puede escribir", destino, errno);
    if (salida.cierra() != 0)
        falla("No se puede escribir", destino, errno);

    compruebaPaso(fallos, PasoArchivo::PublicarDestino, reemplaza ? "No se puede reemplazar" : "No se puede crear",
                  destino);
    if (reemplaza) {
        if (::rename(temporal.c_str(), destino.c_str()) != 0)
            falla("No se puede reemplazar", destino, errno);
    } else {
        publicaSinSobrescribir(temporal, destino);
    }
    borraTemporal.conserva();

    if (modo == ModoEscritura::MueveOriginal) {
        BorradoPendiente deshaz(destino);
        compruebaPaso(fallos, PasoArchivo::BorrarOriginal, "No se puede quitar", origen);
        if (::unlink(origen.c_str()) != 0)
            falla("No se puede quitar", origen, errno);
        deshaz.conserva();
    }
    sincronizaCarpeta(carpetaDe(destino));
}

} // namespace tes
