// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DecodificaHEIF.h"

#include "qt/ArchivosDibujo.h"
#include "qt/DecodificaJPEG.h"
#include "qt/UnidadesQt.h"
#include "platform/Carpetas.h"
#include "platform/RevisionFoto.h"

#include <QPainter>

#include <cstdint>
#include <cstring>
#include <memory>

#include <libheif/heif.h>

namespace tes {

namespace {

bool abandonada(const std::atomic<bool>* abandono)
{
    return abandono && abandono->load(std::memory_order_relaxed);
}

/// The file's bytes as libheif reads them: it asks for each part when it
/// needs it (the tiles' data as it decodes them), and once the decode is
/// abandoned every read fails, which stops it.
struct Lector
{
    const QByteArray* datos = nullptr;
    std::int64_t posicion = 0;
    const std::atomic<bool>* abandono = nullptr;
};

Lector& lectorDe(void* u)
{
    return *static_cast<Lector*>(u);
}

std::int64_t posicionLector(void* u)
{
    return lectorDe(u).posicion;
}

int leeLector(void* destino, std::size_t n, void* u)
{
    Lector& l = lectorDe(u);
    const auto largo = static_cast<std::int64_t>(l.datos->size());
    if (abandonada(l.abandono) || n > static_cast<std::uint64_t>(largo - l.posicion))
        return 1;
    if (n == 0)
        return 0;  // libheif may ask for nothing, into no buffer at all
    std::memcpy(destino, l.datos->constData() + l.posicion, n);
    l.posicion += static_cast<std::int64_t>(n);
    return 0;
}

int buscaLector(std::int64_t posicion, void* u)
{
    Lector& l = lectorDe(u);
    if (posicion < 0 || posicion > static_cast<std::int64_t>(l.datos->size()))
        return 1;
    l.posicion = posicion;
    return 0;
}

heif_reader_grow_status creceLector(std::int64_t tamano, void* u)
{
    // The whole file is already in memory: it never grows.
    return tamano <= static_cast<std::int64_t>(lectorDe(u).datos->size()) ? heif_reader_grow_status_size_reached
                                                                          : heif_reader_grow_status_size_beyond_eof;
}

const heif_reader lectorHEIF{1, posicionLector, leeLector, buscaLector, creceLector};

struct LiberaContexto
{
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct LiberaManejador
{
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct LiberaImagen
{
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct LiberaOpciones
{
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

/// The codec of a HEIF file as its brands name it, for the message of a
/// system that lacks its decoder.
const char* nombreCodec(const QByteArray& datos)
{
    return nombreFormato(formatoFoto(datos.left(4096).toStdString()));
}

/// Throws the error libheif gave as the player's message, or as an
/// abandoned decode when that is why it failed.
[[noreturn]] void falla(const heif_error& e, const QByteArray& datos, const std::string& ruta,
                        const std::atomic<bool>* abandono)
{
    if (abandonada(abandono))
        throw DecodificacionAbandonada();
    std::string causa = causaDatosNoValidos;
    if (e.subcode == heif_suberror_Unsupported_codec)
        causa = std::string("este sistema no tiene con qué decodificar imágenes ") + nombreCodec(datos) + ".";
    else if (e.subcode == heif_suberror_End_of_data)
        causa = causaIncompleta;
    else if (e.code == heif_error_Memory_allocation_error && e.subcode != heif_suberror_Security_limit_exceeded)
        throw ErrorPlataforma("No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta));
    throw ErrorPlataforma(textoNoSeCarga(ruta, causa));
}

} // namespace

QImage decodificaHEIF(const QByteArray& datos, const std::string& ruta, const std::atomic<bool>* abandono)
{
    if (abandonada(abandono))
        throw DecodificacionAbandonada();
    Lector lector{&datos, 0, abandono};
    const std::unique_ptr<heif_context, LiberaContexto> contexto(heif_context_alloc());
    if (!contexto)
        throw ErrorPlataforma("No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta));
    heif_error e = heif_context_read_from_reader(contexto.get(), &lectorHEIF, &lector, nullptr);
    if (e.code != heif_error_Ok)
        falla(e, datos, ruta, abandono);
    heif_image_handle* h = nullptr;
    e = heif_context_get_primary_image_handle(contexto.get(), &h);
    const std::unique_ptr<heif_image_handle, LiberaManejador> manejador(h);
    if (e.code != heif_error_Ok)
        falla(e, datos, ruta, abandono);

    // The size upright, as libheif will give it: refused before decoding.
    compruebaTamanoDibujo(QSize(heif_image_handle_get_width(h), heif_image_handle_get_height(h)),
                          aQString(nombreLegible(ruta)));
    const bool alfa = heif_image_handle_has_alpha_channel(h);
    const std::unique_ptr<heif_decoding_options, LiberaOpciones> opciones(heif_decoding_options_alloc());
    opciones->convert_hdr_to_8bit = 1;
    heif_image* i = nullptr;
    e = heif_decode_image(h, &i, heif_colorspace_RGB, alfa ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                          opciones.get());
    const std::unique_ptr<heif_image, LiberaImagen> decodificada(i);
    if (e.code != heif_error_Ok || !i)
        falla(e, datos, ruta, abandono);
    if (abandonada(abandono))
        throw DecodificacionAbandonada();

    int paso = 0;
    const std::uint8_t* plano = heif_image_get_plane_readonly(i, heif_channel_interleaved, &paso);
    const int ancho = heif_image_get_width(i, heif_channel_interleaved);
    const int alto = heif_image_get_height(i, heif_channel_interleaved);
    if (!plano || ancho <= 0 || alto <= 0)
        throw ErrorPlataforma(textoNoSeCarga(ruta, causaDatosNoValidos));
    compruebaTamanoDibujo(QSize(ancho, alto), aQString(nombreLegible(ruta)));

    // libheif's pixels are read in place and turned into the game's format
    // in one pass.
    QImage imagen;
    if (alfa) {
        const QImage vista(plano, ancho, alto, paso,
                           heif_image_is_premultiplied_alpha(i) ? QImage::Format_RGBA8888_Premultiplied
                                                                : QImage::Format_RGBA8888);
        imagen = QImage(ancho, alto, QImage::Format_RGB32);
        if (!imagen.isNull()) {
            imagen.fill(Qt::white);
            QPainter pintor(&imagen);
            pintor.drawImage(0, 0, vista);
        }
    } else {
        const QImage vista(plano, ancho, alto, paso, QImage::Format_RGB888);
        imagen = vista.convertToFormat(QImage::Format_RGB32);
    }
    if (imagen.isNull())
        throw ErrorPlataforma("No hay memoria suficiente para cargar la imagen " + nombreLegible(ruta));
    return imagen;
}

} // namespace tes
