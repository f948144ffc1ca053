// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DecodificaFranjas.h"

#include "platform/RevisionJPEG.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tes {

namespace {

/// Where the parts of a JPEG lie, as far as cutting it needs.
struct MapaJPEG
{
    int ancho = 0;
    int alto = 0;
    std::size_t alturaMarco = 0;   // the frame header's two bytes of height
    std::size_t inicioDatos = 0;   // the scan's first byte of compressed data
    unsigned intervalo = 0;        // the last DRI before the scan
    std::vector<std::size_t> reinicios;  // each restart marker's first 0xFF
    std::vector<std::size_t> codigos;    // and its code byte
    std::size_t fin = 0;           // the end marker's first 0xFF
};

constexpr unsigned char rst0 = 0xD0;

/// Walks the markers from the start to the first scan's data. Strict:
/// anything a decoder would only put up with (stray bytes, a second frame,
/// a height left for later) says no.
bool leeCabeceras(const unsigned char* d, std::size_t n, MapaJPEG& m)
{
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    std::size_t i = 2;
    int marcos = 0;
    for (;;) {
        if (i >= n || d[i] != 0xFF)
            return false;
        while (i < n && d[i] == 0xFF)
            ++i;
        if (i + 2 >= n)
            return false;
        const unsigned char codigo = d[i++];
        if (codigo == 0x00 || codigo == 0x01 || (codigo >= 0xD0 && codigo <= 0xD9))
            return false;  // no marker without a length belongs here
        const std::size_t largo = (std::size_t(d[i]) << 8) | d[i + 1];
        if (largo < 2 || i + largo > n)
            return false;
        const unsigned char* s = d + i + 2;
        const std::size_t cuerpo = largo - 2;
        if (esMarcaSOF(codigo)) {
            // Baseline or extended sequential with Huffman coding, 8 bits.
            if ((codigo != 0xC0 && codigo != 0xC1) || ++marcos > 1 || cuerpo < 6 || s[0] != 8)
                return false;
            m.alturaMarco = i + 3;
            m.alto = (s[1] << 8) | s[2];
            m.ancho = (s[3] << 8) | s[4];
        } else if (codigo == 0xDD) {
            if (cuerpo != 2)
                return false;
            m.intervalo = (unsigned(s[0]) << 8) | s[1];
        } else if (codigo == 0xDC || codigo == 0xCC) {
            return false;  // a height given after the data; arithmetic conditioning
        } else if (codigo == 0xDA) {
            if (marcos != 1)
                return false;
            m.inicioDatos = i + largo;
            return true;
        }
        i += largo;
    }
}

/// Walks the scan's compressed data: a 0xFF in it is a stuffed byte (0xFF
/// 0x00) or, after any fill bytes, a marker. Only restart markers in their
/// order, then the end marker, are accepted.
bool leeDatos(const unsigned char* d, std::size_t n, MapaJPEG& m)
{
    std::size_t i = m.inicioDatos;
    for (;;) {
        if (i >= n)
            return false;
        const void* ff = std::memchr(d + i, 0xFF, n - i);
        if (!ff)
            return false;
        const std::size_t p = static_cast<std::size_t>(static_cast<const unsigned char*>(ff) - d);
        std::size_t q = p + 1;
        while (q < n && d[q] == 0xFF)
            ++q;
        if (q >= n)
            return false;
        const unsigned char codigo = d[q];
        if (codigo == 0x00) {
            i = q + 1;
        } else if (codigo >= 0xD0 && codigo <= 0xD7) {
            if (codigo != rst0 + m.reinicios.size() % 8)
                return false;
            m.reinicios.push_back(p);
            m.codigos.push_back(q);
            i = q + 1;
        } else if (codigo == 0xD9) {
            m.fin = p;
            return true;
        } else {
            return false;
        }
    }
}

} // namespace

std::vector<FranjaJPEG> cortaEnFranjas(const QByteArray& datos, const CabeceraFranjas& c, int franjas)
{
    if (franjas < 2 || c.intervalo == 0 || c.mcusPorFila <= 0 || c.altoMCU <= 0 || c.ancho <= 0 || c.alto <= 0)
        return {};
    const std::int64_t intervalo = c.intervalo;
    const std::int64_t porFila = c.mcusPorFila;
    const int filas = c.filasMCU();
    // The MCU rows of one restart step: each step starts a row.
    int paso = 0;
    if (intervalo % porFila == 0)
        paso = static_cast<int>(intervalo / porFila);
    else if (porFila % intervalo == 0)
        paso = 1;
    else
        return {};
    const int pasos = (filas + paso - 1) / paso;
    const int n = std::min(franjas, pasos);
    if (n < 2)
        return {};

    const auto* d = reinterpret_cast<const unsigned char*>(datos.constData());
    const auto largo = static_cast<std::size_t>(datos.size());
    MapaJPEG m;
    if (!leeCabeceras(d, largo, m) || m.ancho != c.ancho || m.alto != c.alto || m.intervalo != c.intervalo)
        return {};
    if (!leeDatos(d, largo, m))
        return {};
    const std::int64_t intervalos = (porFila * filas + intervalo - 1) / intervalo;
    if (static_cast<std::int64_t>(m.reinicios.size()) != intervalos - 1)
        return {};

    const auto inicioIntervalo = [&m](std::int64_t k) {
        return k == 0 ? m.inicioDatos : m.codigos[static_cast<std::size_t>(k - 1)] + 1;
    };
    const auto finIntervalo = [&m, intervalos](std::int64_t k) {
        return k + 1 == intervalos ? m.fin : m.reinicios[static_cast<std::size_t>(k)];
    };

    std::vector<FranjaJPEG> r(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s) {
        FranjaJPEG& f = r[static_cast<std::size_t>(s)];
        f.desde = static_cast<int>(std::int64_t(s) * pasos / n) * paso;
        f.hasta = std::min(filas, static_cast<int>(std::int64_t(s + 1) * pasos / n) * paso);
        f.primera = s == 0 ? 0 : f.desde - paso;
        // The last MCU row the stream holds: the one below the strip, or
        // the picture's last.
        const int ultima = s + 1 == n ? filas - 1 : f.hasta;
        const std::int64_t k0 = f.primera * porFila / intervalo;
        const std::int64_t k1 = ((ultima + 1) * porFila - 1) / intervalo;
        const int alto = std::min(c.alto, (ultima + 1) * c.altoMCU) - f.primera * c.altoMCU;

        const std::size_t desde = inicioIntervalo(k0);
        const std::size_t hasta = finIntervalo(k1);
        f.flujo.reserve(static_cast<qsizetype>(m.inicioDatos + (hasta - desde) + 2));
        f.flujo.append(datos.constData(), static_cast<qsizetype>(m.inicioDatos));
        f.flujo[static_cast<qsizetype>(m.alturaMarco)] = static_cast<char>(alto >> 8);
        f.flujo[static_cast<qsizetype>(m.alturaMarco + 1)] = static_cast<char>(alto & 0xFF);
        f.flujo.append(datos.constData() + desde, static_cast<qsizetype>(hasta - desde));
        // The restart markers inside, numbered again from RST0: the decoder
        // expects that order from the start of a stream.
        for (std::int64_t k = k0; k < k1; ++k) {
            const std::size_t donde = m.inicioDatos + (m.codigos[static_cast<std::size_t>(k)] - desde);
            f.flujo[static_cast<qsizetype>(donde)] = static_cast<char>(rst0 + (k - k0) % 8);
        }
        f.flujo.append("\xFF\xD9", 2);
    }
    return r;
}

} // namespace tes
