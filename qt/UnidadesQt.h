// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

namespace tes {

/// Twips to whole logical pixels, as every size written to the toolkit.
inline int aPixeles(Twips v, Twips twipsPorPixel)
{
    return static_cast<int>(std::lround(v / twipsPorPixel));
}

/// A size never goes below zero pixels.
inline int aPixelesTamano(Twips v, Twips twipsPorPixel)
{
    return std::max(0, aPixeles(v, twipsPorPixel));
}

inline Twips aTwips(int pixeles, Twips twipsPorPixel)
{
    return static_cast<Twips>(pixeles) * twipsPorPixel;
}

inline QColor aQColor(const Color& c)
{
    return QColor(c.r, c.g, c.b);
}

inline QString aQString(const std::string& s)
{
    return QString::fromStdString(s);
}

inline std::string aTexto(const QString& s)
{
    return s.toStdString();
}

} // namespace tes
