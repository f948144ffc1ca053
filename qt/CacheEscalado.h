// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dibujo.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace tes {

/// Pre-scaled copies of the pictures a surface draws. All pieces of a board
/// are views of one picture shown at one size, so a single smooth scaling of
/// the whole picture (per scale in use, at the device pixel ratio) serves
/// every piece, and painting then copies pixels 1:1.
class CacheEscalado
{
public:
    CacheEscalado();
    ~CacheEscalado();
    CacheEscalado(const CacheEscalado&) = delete;
    CacheEscalado& operator=(const CacheEscalado&) = delete;

    /// What to draw: a rectangle of a pre-scaled copy, already of the
    /// requested device size (or smaller when the copy is too small).
    struct Trozo
    {
        const QImage* imagen = nullptr;
        QRect origen;
    };

    /// The pre-scaled rectangle for picture d shown at `destino` device
    /// pixels; made on first use. Nothing for an empty or foreign picture.
    std::optional<Trozo> busca(const Dibujo& d, QSize destino);

    /// A picture and the device size a paint will ask for it at.
    struct Pedido
    {
        Dibujo dibujo;
        QSize destino;
    };
    /// Makes the copies `pedidos` lack, side by side on threads of their
    /// own when there are several (each scaling keeps to one processor);
    /// busca() then finds them.
    void prepara(const std::vector<Pedido>& pedidos);
    /// Starts making the copies `pedidos` lack on threads of their own and
    /// returns at once: a window about to be shown scales while the window
    /// system maps it. The next prepara() or busca() takes them, waiting
    /// for those not done yet.
    void anticipa(const std::vector<Pedido>& pedidos);
    /// Copies started by anticipa() and not taken yet.
    std::size_t encargos() const { return encargos_.size(); }

    /// Copies kept at most; the least recently used goes first.
    static constexpr std::size_t maximoCopias = 6;

    /// A part of a picture and the device size it is drawn at.
    struct Destino
    {
        QSize parte;
        QSize dispositivo;
    };
    /// The sizes at which parts of `d`'s source are drawn now, in any
    /// window's cache.
    static std::vector<Destino> destinosDe(const Dibujo& d);
    /// A copy of a whole picture, scaled by (sx, sy), made elsewhere (off
    /// the user-interface thread) for drawing its cells: any window's cache
    /// takes it instead of scaling the picture itself.
    static void siembra(const Dibujo& d, double sx, double sy, QImage imagen);

    /// Copies made since the cache was created.
    std::uint64_t escalados() const { return escalados_; }
    /// Copies still held of pictures nothing shows any more.
    std::size_t copiasSinFuente() const;
    /// Copies made ahead (siembra) not taken or let go yet.
    static std::size_t semillasEsperando();
    void vacia();

private:
    struct Copia
    {
        std::weak_ptr<const FuenteDibujo> fuente;
        const FuenteDibujo* clave = nullptr;
        double sx = 1;
        double sy = 1;
        QImage imagen;
        std::uint64_t uso = 0;
        QSize parte;    // the part of the picture it was made for
        QSize destino;  // and the device size of that part
    };

    Copia* encuentra(const Dibujo& d, QSize destino);
    /// The smallest copy of that source (of size `fuente`), in any window's
    /// cache, smaller than the source and at least twice the size asked
    /// for: scaling from it looks the same as from the whole picture and
    /// reads far fewer pixels.
    static const QImage* copiaMayor(const FuenteDibujo* clave, QSize fuente, int ancho, int alto);
    Copia& escala(const Dibujo& d, QSize destino);
    /// A copy `pedidos` lack, the picture to scale it from and its size.
    struct Falta
    {
        Copia copia;
        const QImage* desde = nullptr;
        QSize tamano;
    };
    /// The copies `pedidos` lack (one per scale), made neither here nor
    /// ahead nor on their way.
    std::vector<Falta> faltan(const std::vector<Pedido>& pedidos);
    /// Takes the copies anticipa() started, once they are done.
    void recoge();
    void guarda(Copia copia);
    /// A copy of `d` for `destino`, all but its pixels, and the picture to
    /// scale them from (whole, or a larger copy already made).
    Copia planifica(const Dibujo& d, QSize destino, const QImage*& desde, QSize& tamano) const;
    /// Room for one more copy: those of pictures gone, then the least
    /// recently used.
    void haceSitio();

    std::vector<Copia> copias_;
    struct Encargo
    {
        Copia copia;
        std::future<QImage> imagen;
    };
    std::vector<Encargo> encargos_;
    std::uint64_t reloj_ = 0;
    std::uint64_t escalados_ = 0;
};

} // namespace tes
