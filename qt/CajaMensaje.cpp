// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CajaMensaje.h"

#include <QStringList>

namespace tes {

namespace {

/// Longest line shown whole; a path of a few directories is far less.
constexpr qsizetype maximoLinea = 480;
/// A run without spaces longer than this gets places to break.
constexpr qsizetype maximoPieza = 60;
/// Longest piece between two places to break in such a run.
constexpr qsizetype pieza = 40;

const QChar cortePosible(0x200B);  // zero width space: a break, nothing shown

QString conCortes(const QString& corrida)
{
    QString r;
    r.reserve(corrida.size() + corrida.size() / pieza * 2);
    qsizetype desdeCorte = 0;
    for (const QChar c : corrida) {
        r += c;
        ++desdeCorte;
        if (c == QLatin1Char('/') || desdeCorte >= pieza) {
            r += cortePosible;
            desdeCorte = 0;
        }
    }
    return r;
}

QString lineaCaja(QString linea)
{
    if (linea.size() > maximoLinea) {
        qsizetype mitad = maximoLinea / 2;
        qsizetype final = maximoLinea - mitad - 1;
        // Never half a character written as two units.
        if (linea[mitad - 1].isHighSurrogate())
            --mitad;
        if (linea[linea.size() - final].isLowSurrogate())
            --final;
        linea = linea.left(mitad) + QChar(0x2026) + linea.right(final);
    }
    QString r;
    r.reserve(linea.size());
    qsizetype i = 0;
    while (i < linea.size()) {
        qsizetype fin = i;
        while (fin < linea.size() && !linea[fin].isSpace())
            ++fin;
        const QString corrida = linea.mid(i, fin - i);
        r += corrida.size() > maximoPieza ? conCortes(corrida) : corrida;
        while (fin < linea.size() && linea[fin].isSpace())
            r += linea[fin++];
        i = fin;
    }
    return r;
}

} // namespace

QString textoCaja(const QString& texto)
{
    QStringList lineas = texto.split(QLatin1Char('\n'));
    for (QString& l : lineas)
        l = lineaCaja(std::move(l));
    return lineas.join(QLatin1Char('\n'));
}

} // namespace tes
