// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dibujo.h"

#include <cstdint>

namespace tes {

/// The picture-slicing control: holds one picture and a grid over it.
/// A cell is a view of the one picture, never a copy of its pixels.
class PictureClip
{
public:
    const Dibujo& Picture() const { return picture_; }
    void Picture(const Dibujo& d) { picture_ = d; }

    void Cols(std::int16_t c) { cols_ = c; }
    void Rows(std::int16_t r) { rows_ = r; }
    std::int16_t Cols() const { return cols_; }
    std::int16_t Rows() const { return rows_; }

    /// Width and height of the whole picture in pixels.
    std::int16_t Width() const;
    std::int16_t Height() const;

    /// Cell i of the grid; throws ErrorPlataforma for an index outside it
    /// or an empty picture.
    Dibujo GraphicCell(int i) const;

private:
    Dibujo picture_;
    std::int16_t cols_ = 1;
    std::int16_t rows_ = 1;
};

} // namespace tes
