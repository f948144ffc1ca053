// SPDX-License-Identifier: GPL-3.0-or-later
#include "Partitura.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace tes::midi {

namespace {

// Splits at blanks; a bar line '|' is a token of its own even when it
// touches its neighbours.
std::vector<std::string_view> trozos(std::string_view texto)
{
    // Tokens are views into texto, so they stay valid only while the caller's string does. Each
    // token is nonempty, which lets callers read t[0]. Example: "C5q|D5q |" gives C5q, |, D5q, |.
    std::vector<std::string_view> t;
    std::size_t i = 0;
    auto separa = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) || ch == '|'; };
    while (i < texto.size()) {
        if (std::isspace(static_cast<unsigned char>(texto[i]))) {
            ++i;
            continue;
        }
        if (texto[i] == '|') {
            t.push_back(texto.substr(i++, 1));
            continue;
        }
        std::size_t j = i;
        while (j < texto.size() && !separa(texto[j]))
            ++j;
        t.push_back(texto.substr(i, j - i));
        i = j;
    }
    return t;
}

[[noreturn]] void falla(std::string_view motivo, std::string_view trozo)
{
    // Message format: the reason, then the offending token in quotes.
    throw std::invalid_argument(std::string(motivo) + ": '" + std::string(trozo) + "'");
}

// Pitch class of a note letter with an optional accidental at s[pos].
int claseDeNota(std::string_view s, std::size_t& pos)
{
    // Pitch classes for letters A to G, indexed by letter minus 'A'.
    static constexpr int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G')
        falla("nota desconocida", s);
    int clase = base[s[pos] - 'A'];
    ++pos;
    if (pos < s.size() && (s[pos] == '#' || s[pos] == 'b')) {
        // No wrap here: Cb gives -1 and B# gives 12, which the octave arithmetic in leeMelodia
        // turns into the right key (Cb4 is 59); leeAcordes wraps on its own.
        clase += s[pos] == '#' ? 1 : -1;
        ++pos;
    }
    return clase;
}

// pos points at the length letter. A '.' adds half (q. is 480 + 240 = 720 ticks), and anything
// after that is an error.
std::uint32_t duracion(std::string_view s, std::size_t pos)
{
    if (pos >= s.size())
        falla("falta la duración", s);
    std::uint32_t d = 0;
    switch (s[pos]) {
    case 'w': d = 4 * Negra; break;
    case 'h': d = 2 * Negra; break;
    case 'q': d = Negra; break;
    case 'e': d = Negra / 2; break;
    case 's': d = Negra / 4; break;
    default: falla("duración desconocida", s);
    }
    ++pos;
    if (pos < s.size() && s[pos] == '.') {
        d += d / 2;
        ++pos;
    }
    if (pos != s.size())
        falla("sobra texto", s);
    return d;
}

} // namespace

Melodia leeMelodia(std::string_view texto, int pulsosPorCompas, int transporte)
{
    // A bar in ticks: 4 beats give 1920.
    const std::uint32_t compas = static_cast<std::uint32_t>(pulsosPorCompas) * Negra;
    Melodia m;
    std::uint32_t inicioCompas = 0;
    for (auto t : trozos(texto)) {
        if (t == "|") {
            // Bar check at every '|': m.duracion only grows, so the unsigned difference is the
            // bar's length so far.
            if (m.duracion - inicioCompas != compas)
                falla("compás incompleto o excesivo antes de", t);
            inicioCompas = m.duracion;
            continue;
        }
        std::size_t pos = 0;
        // A rest advances time and adds no note.
        if (t[0] == 'R') {
            m.duracion += duracion(t, 1);
            continue;
        }
        const int clase = claseDeNota(t, pos);
        if (pos >= t.size() || !std::isdigit(static_cast<unsigned char>(t[pos])))
            falla("falta la octava", t);
        // A single digit, so octaves run 0 to 9.
        const int octava = t[pos] - '0';
        const auto d = duracion(t, pos + 1);
        // Key = 12 * (octave + 1) + class + transporte: F#5 gives 12 * 6 + 6 = 78, and C4 gives
        // 60.
        m.notas.push_back({m.duracion, d, 12 * (octava + 1) + clase + transporte});
        m.duracion += d;
    }
    // Text ending in '|' passes; otherwise the unclosed last bar must be exactly full. The error
    // shows the last 20 characters.
    if (m.duracion != inicioCompas && m.duracion - inicioCompas != compas)
        falla("último compás incompleto", texto.substr(texto.size() > 20 ? texto.size() - 20 : 0));
    return m;
}

Armonia leeAcordes(std::string_view texto, int pulsosPorCompas, int transporte)
{
    Armonia a;
    std::vector<std::string_view> compas;
    // Handles one bar of tokens; an empty bar, such as the one after a trailing '|', adds no
    // chords and no time.
    auto cierra = [&] {
        if (compas.empty())
            return;
        int libres = pulsosPorCompas;
        int sinDuracion = 0;
        std::vector<int> pulsos;
        for (auto t : compas) {
            const auto dos = t.find(':');
            if (dos == std::string_view::npos) {
                pulsos.push_back(0);
                ++sinDuracion;
            } else {
                // std::stoi throws std::invalid_argument or std::out_of_range if the text after
                // ':' is not a number.
                const int p = std::stoi(std::string(t.substr(dos + 1)));
                pulsos.push_back(p);
                libres -= p;
            }
        }
        // Leftover beats must split evenly. In 4 beats, "Am D" gives 2 beats each, while "C:1 F G"
        // leaves 3 beats for two chords and throws.
        if (libres < 0 || (sinDuracion == 0 && libres != 0) || (sinDuracion > 0 && libres % sinDuracion != 0))
            falla("los pulsos del compás no cuadran en", compas.front());
        for (std::size_t i = 0; i < compas.size(); ++i) {
            auto t = compas[i].substr(0, compas[i].find(':'));
            std::size_t pos = 0;
            Acorde ac;
            // Wrapped into 0..11 even for a negative transposition: C with -3 gives (-3 % 12 + 12)
            // % 12 = 9.
            ac.raiz = ((claseDeNota(t, pos) + transporte) % 12 + 12) % 12;
            const auto calidad = t.substr(pos);
            if (calidad.empty()) ac.intervalos = {0, 4, 7};
            else if (calidad == "m") ac.intervalos = {0, 3, 7};
            else if (calidad == "7") ac.intervalos = {0, 4, 7, 10};
            else if (calidad == "m7") ac.intervalos = {0, 3, 7, 10};
            else if (calidad == "maj7") ac.intervalos = {0, 4, 7, 11};
            else if (calidad == "dim") ac.intervalos = {0, 3, 6};
            else if (calidad == "sus4") ac.intervalos = {0, 5, 7};
            else falla("acorde desconocido", t);
            const int p = pulsos[i] ? pulsos[i] : libres / sinDuracion;
            ac.inicio = a.duracion;
            ac.duracion = static_cast<std::uint32_t>(p) * Negra;
            a.duracion += ac.duracion;
            a.acordes.push_back(std::move(ac));
        }
        compas.clear();
    };
    for (auto t : trozos(texto)) {
        if (t == "|")
            cierra();
        else
            compas.push_back(t);
    }
    cierra();
    return a;
}

Melodia desplaza(Melodia m, std::uint32_t ticks)
{
    // Returns a moved copy; duracion grows by the same ticks, so it stays the tick where the
    // melody ends.
    for (auto& n : m.notas)
        n.inicio += ticks;
    m.duracion += ticks;
    return m;
}

} // namespace tes::midi
