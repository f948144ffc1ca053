// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a JPEG with restart markers into horizontal strips that decode
// on their own, side by side.
#pragma once

#include <QByteArray>

#include <vector>

namespace tes {

/// What the decoder read in a JPEG's header, as far as cutting it needs. A
/// sequential picture with one scan holding every component.
struct CabeceraFranjas
{
    int ancho = 0;
    int alto = 0;
    /// Pixel rows of one MCU row (8 times the largest vertical sampling).
    int altoMCU = 0;
    int mcusPorFila = 0;
    /// MCUs between restart markers, as the header's DRI says.
    unsigned intervalo = 0;

    int filasMCU() const { return (alto + altoMCU - 1) / altoMCU; }
};

/// One strip: a JPEG stream of its own (the picture's headers with the
/// strip's height, its compressed data with the restart markers numbered
/// from the first, an end marker), and which MCU rows of the picture it
/// holds and which of them it is decoded for.
struct FranjaJPEG
{
    QByteArray flujo;
    /// The picture's MCU row the stream starts at. One restart step above
    /// `desde` (except for the first strip): the colour of the rows at a
    /// strip's top is smoothed with the rows above, which the stream must
    /// hold. The stream also holds the MCU row below `hasta`, for the same
    /// reason at its bottom; its rows are decoded but not kept.
    int primera = 0;
    /// The MCU rows whose pixels this strip gives: [desde, hasta).
    int desde = 0;
    int hasta = 0;
};

/// Cuts the JPEG in `datos` into at most `franjas` strips, each starting at
/// a restart marker. Empty when it cannot be cut: no restart markers, an
/// interval that is neither a whole number of MCU rows nor a part of one
/// row, fewer than two steps to share out, a header this reading does not
/// follow (anything but one baseline or extended Huffman frame, with one
/// scan), or compressed data that do not run through the expected restart
/// markers, in order, to the end marker (a damaged or cut file). Those are
/// left to a one-pass decode, which deals with them as it always has.
std::vector<FranjaJPEG> cortaEnFranjas(const QByteArray& datos, const CabeceraFranjas& cabecera, int franjas);

} // namespace tes
