// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

namespace tes {

/// Pixel rectangle inside a picture.
struct RectPixeles
{
    int x = 0;
    int y = 0;
    int ancho = 0;
    int alto = 0;

    friend bool operator==(const RectPixeles&, const RectPixeles&) = default;
};

/// Cell i of a picture cut into columnas x filas: column i mod columnas,
/// row i div columnas. Cell edges fall at floor(k * size / count), so the
/// cells tile the picture exactly, with no gap and no overlap, whatever its
/// size; neighbouring cells differ by at most one pixel.
inline RectPixeles rectCelda(int anchoDibujo, int altoDibujo, int columnas, int filas, int i)
{
    const auto borde = [](int tamano, int k, int cuenta) {
        return static_cast<int>(static_cast<std::int64_t>(tamano) * k / cuenta);
    };
    const int c = i % columnas;
    const int f = i / columnas;
    const int x0 = borde(anchoDibujo, c, columnas);
    const int x1 = borde(anchoDibujo, c + 1, columnas);
    const int y0 = borde(altoDibujo, f, filas);
    const int y1 = borde(altoDibujo, f + 1, filas);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The pixels behind a picture. Each platform derives its own (a QImage for
/// Qt, bare sizes for the in-memory layer); the logic only sees the size.
class FuenteDibujo
{
public:
    virtual ~FuenteDibujo() = default;
    virtual int ancho() const = 0;
    virtual int alto() const = 0;
};

/// A picture handle: a shared, immutable source plus the rectangle of it
/// that this picture shows. Copying a Dibujo never copies pixels, so a cell
/// of the puzzle is a view of the one picture, and two images may show the
/// same picture object. An empty Dibujo has handle 0.
class Dibujo
{
public:
    Dibujo() = default;

    explicit Dibujo(std::shared_ptr<const FuenteDibujo> fuente)
        : fuente_(std::move(fuente))
    {
        if (fuente_)
            recorte_ = {0, 0, fuente_->ancho(), fuente_->alto()};
    }

    /// True when the picture is empty (handle 0).
    bool vacio() const { return !fuente_; }

    /// Width and height in pixels of what this picture shows.
    int ancho() const { return recorte_.ancho; }
    int alto() const { return recorte_.alto; }

    /// A view of part of this picture, in this picture's own coordinates.
    Dibujo vista(RectPixeles r) const
    {
        Dibujo d = *this;
        d.recorte_ = {recorte_.x + r.x, recorte_.y + r.y, r.ancho, r.alto};
        return d;
    }

    const std::shared_ptr<const FuenteDibujo>& fuente() const { return fuente_; }
    const RectPixeles& recorte() const { return recorte_; }

    /// Same source and same rectangle: the same picture object.
    friend bool operator==(const Dibujo& a, const Dibujo& b)
    {
        return a.fuente_ == b.fuente_ && (a.vacio() || a.recorte_ == b.recorte_);
    }

private:
    std::shared_ptr<const FuenteDibujo> fuente_;
    RectPixeles recorte_;
};

} // namespace tes
