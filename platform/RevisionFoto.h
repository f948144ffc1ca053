// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RevisionJPEG.h"

#include <cstddef>
#include <string>

namespace tes {

/// The kinds of photo the game takes, told by a file's first bytes (never
/// by its name). HEIC and AVIF share one container (HEIF); a HEIF file
/// whose brands name neither counts as HEIC, the usual case.
enum class FormatoFoto { Ninguno, JPEG, PNG, WebP, HEIC, AVIF };

/// The format of the bytes of a file, from its signature.
FormatoFoto formatoFoto(const std::string& datos);

/// "JPEG", "PNG", "WebP", "HEIC", "AVIF": the name a player knows.
const char* nombreFormato(FormatoFoto formato);

/// Whether the format is one of HEIF's (HEIC, AVIF).
inline bool esHEIF(FormatoFoto f)
{
    return f == FormatoFoto::HEIC || f == FormatoFoto::AVIF;
}

/// Why a file could not be loaded when its bytes are no photo the game
/// takes, ready for textoNoSeCarga.
inline constexpr const char* causaNoEsFoto = "el archivo no es una imagen JPEG, PNG, WebP, HEIC ni AVIF.";

/// Reads a file the player chose as a photo, off the user-interface
/// thread, without ever waiting for something that is not a regular file:
/// it is opened without blocking and refused unless it is a regular file (a
/// named pipe would otherwise hold the reader until someone writes into
/// it). Reads at most `maximo` bytes into `datos` and looks at them: not
/// empty, the signature of a JPEG, PNG, WebP, HEIC or AVIF file. Returns ""
/// when they may be decoded, else the Spanish description of what is
/// wrong, ready for the player.
std::string leeArchivoFoto(const std::string& ruta, std::string& datos, std::size_t maximo = maximoBytesJPEG);

/// What a walk over the parts of a PNG, WebP or HEIF file finds, without
/// decoding (JPEGs have recorreJPEG). A few microseconds: enough to refuse
/// a file cut short or declaring a picture too large before any decoder
/// sees it.
struct EstructuraFoto
{
    /// The layout is the format's: its signature, then the part that
    /// describes the picture where the format puts it.
    bool valida = false;
    /// Every part the file declares lies whole within its bytes, up to
    /// the format's end (PNG: its end chunk; WebP: the length its header
    /// gives; HEIF: every top-level box and the picture data its items
    /// point at).
    bool completa = false;
    /// The picture's size as stored (PNG: its header; WebP: its frame or
    /// canvas; HEIF: the primary item's, cropped, before any quarter turn);
    /// 0 when not found.
    int ancho = 0;
    int alto = 0;
    /// The EXIF orientation (1..8) a PNG's or WebP's EXIF block gives; 0
    /// when there is none.
    int orientacionExif = 0;
    /// The HEIF primary item is turned a quarter (a rotation property after
    /// its size, as the decoder reads them): the decoder, which applies it,
    /// gives it alto × ancho.
    bool cuartoDeVuelta = false;

    /// Whether the picture comes out alto × ancho once upright.
    bool traspuesta() const { return cuartoDeVuelta || orientacionExif >= 5; }
};
EstructuraFoto recorreFoto(const std::string& datos, FormatoFoto formato);

/// The orientation (1..8) in an EXIF block: a TIFF header and its first
/// directory, with or without the "Exif\0\0" that JPEG puts before them.
/// 0 when it has none or the block cannot be read.
int orientacionTIFF(const unsigned char* datos, std::size_t largo);

} // namespace tes
