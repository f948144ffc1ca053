// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Carpetas.h"

#include "platform/Plataforma.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tes {

namespace fs = std::filesystem;

namespace {

// Lists folders and drives and turns paths and file names into forms fit for showing, with
// case-blind wildcard matching, mount-table parsing, path normalizing and UTF-8 repair. Folder
// listings go through recorre, which walks a folder with error codes instead of exceptions. lista
// sorts the names and throws only when the folder cannot be opened, while archivosCorrientesDe
// keeps the file system's order and gives nothing on any error. unidadesDeMontajes builds the
// drive list that unidadDe searches, both comparing paths made by normaliza. nombreLegible keeps
// each sequence that secuenciaUTF8 accepts and re-encodes every other byte.
char minuscula(char c)
{
    // The cast to unsigned char keeps bytes above 0x7F, such as those of a UTF-8 name, from
    // reaching tolower as negative values, which it does not accept.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Matches one pattern against one name. Example with "foto.JPG" and "*.jpg": the star is recorded,
// '.' fails against 'f', so the retry starts one letter later each time until n reaches ".JPG",
// where every letter matches without regard to case and both strings end together.
bool coincideUno(const char* n, const char* p)
{
    // Iterative wildcard match with one backtrack point for the last '*'.
    const char* estrella = nullptr;
    const char* tras = nullptr;
    while (*n) {
        if (*p == '*') {
            estrella = p++;
            tras = n;
        } else if (*p && (*p == '?' || minuscula(*p) == minuscula(*n))) {
            ++p;
            ++n;
        } else if (estrella) {
            // After a mismatch the last star swallows one more character of the name and the rest
            // of the pattern is tried again from just after it.
            p = estrella + 1;
            n = ++tras;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder, so "foto*" matches "foto".
    while (*p == '*')
        ++p;
    return *p == '\0';
}

/// Octal escapes of the mount table (\040 for a space).
std::string desescapa(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only a backslash followed by three more characters, the first a digit, is read as an
        // octal byte; anything else is copied as it is.
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            r.push_back(static_cast<char>(std::strtol(s.substr(i + 1, 3).c_str(), nullptr, 8)));
            i += 3;
        } else {
            r.push_back(s[i]);
        }
    }
    return r;
}

// True only for a strict descendant: the character after the folder must be '/', so "/mediax" is
// not under "/media", and "/media" is not under itself.
bool bajo(const std::string& ruta, const std::string& carpeta)
{
    return ruta.size() > carpeta.size() && ruta.compare(0, carpeta.size(), carpeta) == 0
           && ruta[carpeta.size()] == '/';
}

bool menorSinCaso(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return minuscula(x) < minuscula(y); });
}

/// How a walk over a folder ended: the error that kept it from opening the
/// folder, or the one that stopped it part way; both clear when it went
/// through every entry.
struct Recorrido
{
    std::error_code alAbrir;
    std::error_code alSeguir;
};

/// Hands each entry of the folder to `visita`, in the order the file
/// system gives them.
template <class Visita>
Recorrido recorre(const std::string& carpeta, Visita visita)
{
    Recorrido r;
    // The error_code overloads keep the walk from throwing; a folder that cannot be opened leaves
    // alAbrir set and nothing visited.
    fs::directory_iterator it(carpeta, r.alAbrir);
    if (r.alAbrir)
        return r;
    // A failed step is reported through alSeguir and checked before the next visit, so the walk
    // ends keeping whatever was visited until then.
    for (; it != fs::directory_iterator(); it.increment(r.alSeguir)) {
        if (r.alSeguir)
            break;
        visita(*it);
    }
    return r;
}

template <class Filtro>
std::vector<std::string> lista(const std::string& carpeta, Filtro filtro)
{
    std::vector<std::string> r;
    // An error part way keeps what was read until then.
    const Recorrido hecho = recorre(carpeta.empty() ? std::string(".") : carpeta, [&](const fs::directory_entry& e) {
        std::error_code ec2;
        // An entry whose type cannot be read counts as not a folder, since is_directory returns
        // false when it sets ec2.
        const bool carpetaHija = e.is_directory(ec2);
        const std::string nombre = e.path().filename().string();
        if (filtro(nombre, carpetaHija))
            r.push_back(nombre);
    });
    // Only a failure to open throws; an error part way is not reported here.
    if (hecho.alAbrir)
        throw ErrorPlataforma("No se puede leer la carpeta " + carpeta + ": " + hecho.alAbrir.message());
    std::sort(r.begin(), r.end(), menorSinCaso);
    return r;
}

} // namespace

bool coincidePatron(const std::string& nombre, const std::string& patron)
{
    // Each ';'-separated piece is tried on its own; empty pieces, as in "*.jpg;;*.png", are
    // skipped, and an empty pattern matches nothing.
    std::stringstream partes(patron);
    std::string uno;
    while (std::getline(partes, uno, ';'))
        if (!uno.empty() && coincideUno(nombre.c_str(), uno.c_str()))
            return true;
    return false;
}

std::vector<std::string> unidadesDeMontajes(const std::string& montajes, const std::string& casa)
{
    // The root always comes first and the home folder second, unless the home is empty or the root
    // itself.
    std::vector<std::string> r{"/"};
    if (!casa.empty() && casa != "/")
        r.push_back(normaliza(casa));
    std::istringstream lineas(montajes);
    std::string linea;
    while (std::getline(lineas, linea)) {
        std::istringstream campos(linea);
        std::string dispositivo, punto;
        // A line with fewer than two fields is skipped.
        if (!(campos >> dispositivo >> punto))
            continue;
        // For example the field "/mnt/mi\040disco" becomes "/mnt/mi disco".
        punto = desescapa(punto);
        // Removable media and manual mounts always count; elsewhere only
        // real block devices (not /proc, tmpfs, snaps and the like).
        const bool extraible = bajo(punto, "/media") || bajo(punto, "/run/media") || bajo(punto, "/mnt");
        // Loop devices are left out although their names start with /dev/.
        const bool bloque = dispositivo.rfind("/dev/", 0) == 0 && dispositivo.rfind("/dev/loop", 0) != 0;
        if (!extraible && !bloque)
            continue;
        // A mount point equal to one already listed, the home folder included, is added once.
        if (std::find(r.begin(), r.end(), punto) == r.end())
            r.push_back(punto);
    }
    return r;
}

std::vector<std::string> unidadesDelSistema()
{
    std::ifstream f("/proc/mounts");
    std::stringstream texto;
    texto << f.rdbuf();
    // An unset HOME is passed as an empty string, which leaves the home folder out.
    const char* casa = std::getenv("HOME");
    return unidadesDeMontajes(texto.str(), casa ? casa : "");
}

std::string unidadDe(const std::string& ruta, const std::vector<std::string>& unidades)
{
    const std::string r = normaliza(ruta);
    std::string mejor;
    for (const std::string& u : unidades) {
        const std::string n = normaliza(u);
        // The root contains every path. Example: for "/media/usb/fotos" with drives "/", "/home/u"
        // and "/media/usb", the root and "/media/usb" contain it and the longer one wins; with >=
        // a later drive wins a tie in length.
        const bool contiene = r == n || n == "/" || bajo(r, n);
        if (contiene && n.size() >= mejor.size())
            mejor = u;
    }
    // Reached only when no drive contains the path, as for a list without the root.
    if (mejor.empty() && !unidades.empty())
        mejor = unidades.front();
    return mejor;
}

std::vector<std::string> subcarpetasDe(const std::string& carpeta)
{
    return lista(carpeta, [](const std::string&, bool esCarpeta) { return esCarpeta; });
}

std::vector<std::string> archivosDe(const std::string& carpeta, const std::string& patron)
{
    return lista(carpeta, [&](const std::string& nombre, bool esCarpeta) {
        return !esCarpeta && coincidePatron(nombre, patron);
    });
}

std::vector<std::string> archivosCorrientesDe(const std::string& carpeta, const std::string& patron)
{
    std::vector<std::string> r;
    const Recorrido hecho = recorre(carpeta, [&](const fs::directory_entry& e) {
        const std::string nombre = e.path().filename().string();
        std::error_code ecTipo;
        // The pattern is checked first, so is_regular_file, which follows links, is asked only for
        // matching names; a type that cannot be read counts as not regular.
        if (coincidePatron(nombre, patron) && e.is_regular_file(ecTipo))
            r.push_back(nombre);
    });
    // Any error, at the open or part way, discards even the names already gathered.
    if (hecho.alAbrir || hecho.alSeguir)
        return {};
    return r;
}

std::vector<std::string> antepasadosDe(const std::string& carpeta)
{
    std::vector<std::string> r;
    fs::path p(normaliza(carpeta));
    for (;;) {
        // For "/a/b" the loop collects "/a/b", "/a" and "/", stopping at the root, which has no
        // relative part; the reverse then puts the root first.
        r.push_back(p.string());
        if (!p.has_relative_path())
            break;
        p = p.parent_path();
    }
    std::reverse(r.begin(), r.end());
    return r;
}

std::string normaliza(const std::string& ruta)
{
    std::error_code ec;
    // Errors from absolute are ignored; lexically_normal removes "." and ".." by text alone,
    // without looking at the disk or following links.
    fs::path p = fs::absolute(ruta.empty() ? fs::path(".") : fs::path(ruta), ec).lexically_normal();
    // A trailing separator leaves an empty file name: "/a/b/" becomes "/a/b", while "/" has no
    // relative part and stays.
    if (!p.has_filename() && p.has_relative_path())
        p = p.parent_path();
    return p.string();
}

namespace {

/// Length of the valid UTF-8 sequence at s[i], or 0 when there is none
/// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t secuenciaUTF8(const std::string& s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    std::size_t largo = 0;
    unsigned char minimo = 0x80;
    unsigned char maximo = 0xBF;
    // Leads C0 and C1 would only encode overlong forms, F5 to FF lie above the last code point,
    // and a lone continuation byte is no lead, so all of these give 0.
    if (c >= 0xC2 && c <= 0xDF) {
        largo = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        largo = 3;
        // After E0 the second byte must be at least A0, since lower ones are overlong; after ED at
        // most 9F, since higher ones encode surrogates.
        if (c == 0xE0)
            minimo = 0xA0;
        if (c == 0xED)
            maximo = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        largo = 4;
        // After F0 the second byte must be at least 90 (overlong below); after F4 at most 8F
        // (above U+10FFFF beyond).
        if (c == 0xF0)
            minimo = 0x90;
        if (c == 0xF4)
            maximo = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is invalid.
    if (i + largo > s.size())
        return 0;
    if (b(i + 1) < minimo || b(i + 1) > maximo)
        return 0;
    for (std::size_t k = 2; k < largo; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return largo;
}

} // namespace

std::string nombreLegible(const std::string& bytes)
{
    std::string r;
    r.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t n = secuenciaUTF8(bytes, i); n > 0) {
            r.append(bytes, i, n);
            i += n;
        } else {
            // An invalid byte becomes the two-byte UTF-8 form of the Latin-1 character with that
            // value: 0xE9 becomes the bytes 0xC3 0xA9.
            const auto c = static_cast<unsigned char>(bytes[i++]);
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

} // namespace tes
