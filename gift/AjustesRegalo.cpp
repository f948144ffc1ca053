// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift/AjustesRegalo.h"

#include "platform/Disco.h"

#include <charconv>

namespace tes {

namespace {

// A file is used only when it is read whole within this many bytes.
constexpr std::size_t kTamanoMaximo = 4096;

std::string_view recorta(std::string_view s)
{
    // Trimming '\r' lets CRLF line ends parse the same way; '\n' has already been split off by the
    // caller.
    const auto esEspacio = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && esEspacio(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && esEspacio(s.back()))
        s.remove_suffix(1);
    return s;
}

bool claveValida(std::string_view clave, std::size_t longitud)
{
    if (clave.size() != longitud)
        return false;
    for (char c : clave) {
        // This is printable ASCII without space. Where char is signed, bytes above 127 are
        // negative, so they fail this test too.
        if (c < '!' || c > '~')
            return false;
    }
    return true;
}

std::optional<std::int16_t> constanteValida(std::string_view texto)
{
    int valor = 0;
    const char* fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data(), fin, valor);
    // from_chars takes a leading '-' but no '+' or spaces. An out-of-int value errors, and
    // trailing text such as "-12x" leaves resto short of fin.
    if (error != std::errc{} || resto != fin || texto.empty())
        return std::nullopt;
    // Zero and positive values are refused, as is anything below the int16 range.
    if (valor < -32768 || valor > -1)
        return std::nullopt;
    return static_cast<std::int16_t>(valor);
}

} // namespace

std::optional<AjustesRegalo> interpretaAjustesRegalo(std::string_view texto)
{
    AjustesRegalo ajustes;
    bool hayConstante = false;
    bool hayClave1 = false;
    bool hayClave2 = false;

    while (!texto.empty()) {
        const auto salto = texto.find('\n');
        std::string_view linea = texto.substr(0, salto);
        // When no newline remains, the rest is the last line and texto empties, so a final line
        // without a newline still counts.
        texto = salto == std::string_view::npos ? std::string_view{} : texto.substr(salto + 1);

        linea = recorta(linea);
        // A '#' is a comment only at the start of a trimmed line; one after a value stays part of
        // the value.
        if (linea.empty() || linea.front() == '#')
            continue;
        // Only the first '=' splits the line, so a key may itself contain '=' (it lies in
        // '!'..'~').
        const auto igual = linea.find('=');
        if (igual == std::string_view::npos)
            return std::nullopt;
        const std::string_view nombre = recorta(linea.substr(0, igual));
        const std::string_view valor = recorta(linea.substr(igual + 1));

        if (nombre == "constante") {
            const auto c = constanteValida(valor);
            // A repeated name rejects the whole file, even when it repeats the same value.
            if (hayConstante || !c)
                return std::nullopt;
            ajustes.constante = *c;
            hayConstante = true;
        } else if (nombre == "clave1") {
            if (hayClave1 || !claveValida(valor, 12))
                return std::nullopt;
            // Assigning to std::string copies the characters, so the settings outlive the text
            // they were read from.
            ajustes.clave1 = valor;
            hayClave1 = true;
        } else if (nombre == "clave2") {
            if (hayClave2 || !claveValida(valor, 7))
                return std::nullopt;
            ajustes.clave2 = valor;
            hayClave2 = true;
        } else {
            // Any unknown name rejects the file.
            return std::nullopt;
        }
    }
    if (!hayConstante || !hayClave1 || !hayClave2)
        return std::nullopt;
    return ajustes;
}

std::optional<AjustesRegalo> leeAjustesRegalo(const std::string& ruta)
{
    // Read without waiting: a pipe put in the file's place would otherwise
    // keep the caller (the user-interface thread) waiting for a writer.
    const LecturaCorriente lectura = leeArchivoCorriente(ruta, kTamanoMaximo);
    // A missing, unreadable or cut-off file gives nothing before any parsing.
    if (!lectura.leido() || !lectura.entero)
        return std::nullopt;
    return interpretaAjustesRegalo(lectura.datos);
}

} // namespace tes
