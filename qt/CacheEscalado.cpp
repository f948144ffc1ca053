// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CacheEscalado.h"

#include <QTimer>

#include "qt/FuenteDibujoQt.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>

namespace tes {

namespace {

// Cells of one grid differ by one source pixel, so at a shared scale their
// scaled sizes differ from the target by up to one scale step: such a copy
// still serves (the piece is then cropped or widened by a device pixel or
// two, which cannot be seen, instead of being rescaled at every paint).
bool sirve(double escala, int lado, int destino)
{
    return std::abs(lado * escala - destino) <= escala + 1.0;
}

// Start of a run of `destino` pixels centred on the scaled cell, kept inside
// the scaled copy.
int inicio(int x, int lado, double escala, int destino, int total)
{
    const int centrado = static_cast<int>(std::lround(x * escala + (lado * escala - destino) / 2.0));
    return std::clamp(centrado, 0, std::max(0, total - destino));
}

// Every cache in the program (all on the user-interface thread), so that a
// small window can scale from a copy a larger one already made.
std::vector<CacheEscalado*>& registro()
{
    static std::vector<CacheEscalado*> caches;
    return caches;
}

// Copies made ahead of their first paint (siembra), waiting to be taken.
struct Semilla
{
    std::weak_ptr<const FuenteDibujo> fuente;
    double sx = 1;
    double sy = 1;
    QImage imagen;
};

std::vector<Semilla>& semillas()
{
    static std::vector<Semilla> lista;
    return lista;
}

} // namespace

CacheEscalado::CacheEscalado()
{
    registro().push_back(this);
}

CacheEscalado::~CacheEscalado()
{
    std::erase(registro(), this);
}

const QImage* CacheEscalado::copiaMayor(const FuenteDibujo* clave, QSize fuente, int ancho, int alto)
{
    const QImage* mejor = nullptr;
    for (const CacheEscalado* cache : registro())
        for (const Copia& c : cache->copias_) {
            const QSize s = c.imagen.size();
            // Smaller than the picture (never an enlarged copy), yet at
            // least twice the size asked for.
            if (c.clave == clave && !c.fuente.expired() && s.width() < fuente.width() && s.height() < fuente.height()
                && s.width() >= 2 * ancho && s.height() >= 2 * alto && (!mejor || s.width() < mejor->width()))
                mejor = &c.imagen;
        }
    return mejor;
}

CacheEscalado::Copia* CacheEscalado::encuentra(const Dibujo& d, QSize destino)
{
    const auto& r = d.recorte();
    for (auto& c : copias_) {
        if (c.clave == d.fuente().get() && !c.fuente.expired() && sirve(c.sx, r.ancho, destino.width())
            && sirve(c.sy, r.alto, destino.height()))
            return &c;
    }
    // A copy made ahead for this picture at this size: taken as it is.
    auto& lista = semillas();
    std::erase_if(lista, [](const Semilla& s) { return s.fuente.expired(); });
    for (const Semilla& s : lista) {
        if (s.fuente.lock() == d.fuente() && sirve(s.sx, r.ancho, destino.width()) && sirve(s.sy, r.alto, destino.height())) {
            // Copies of pictures no longer shown go first, as when scaling.
            std::erase_if(copias_, [](const Copia& c) { return c.fuente.expired(); });
            if (copias_.size() >= maximoCopias) {
                auto viejo = std::min_element(copias_.begin(), copias_.end(),
                                              [](const Copia& a, const Copia& b) { return a.uso < b.uso; });
                copias_.erase(viejo);
            }
            Copia c;
            c.fuente = s.fuente;
            c.clave = d.fuente().get();
            c.sx = s.sx;
            c.sy = s.sy;
            c.imagen = s.imagen;  // shared, not copied
            c.parte = QSize(r.ancho, r.alto);
            c.destino = destino;
            copias_.push_back(std::move(c));
            // The new board is being painted: the windows that show this
            // picture take their copies now. Whatever is left of them a
            // moment later no paint wants (a size the new board does not
            // use): it is let go rather than kept until the next click.
            QTimer::singleShot(1000, [fuente = s.fuente] {
                std::erase_if(semillas(), [&](const Semilla& x) {
                    return x.fuente.expired() || x.fuente.lock() == fuente.lock();
                });
            });
            return &copias_.back();
        }
    }
    return nullptr;
}

std::size_t CacheEscalado::copiasSinFuente() const
{
    return static_cast<std::size_t>(
        std::count_if(copias_.begin(), copias_.end(), [](const Copia& c) { return c.fuente.expired(); }));
}

std::size_t CacheEscalado::semillasEsperando()
{
    return semillas().size();
}

std::vector<CacheEscalado::Destino> CacheEscalado::destinosDe(const Dibujo& d)
{
    std::vector<Destino> destinos;
    for (const CacheEscalado* cache : registro())
        for (const Copia& c : cache->copias_) {
            if (c.clave != d.fuente().get() || c.fuente.expired() || !c.destino.isValid())
                continue;
            if (std::none_of(destinos.begin(), destinos.end(),
                             [&](const Destino& x) { return x.parte == c.parte && x.dispositivo == c.destino; }))
                destinos.push_back({c.parte, c.destino});
        }
    return destinos;
}

void CacheEscalado::siembra(const Dibujo& d, double sx, double sy, QImage imagen)
{
    auto& lista = semillas();
    std::erase_if(lista, [](const Semilla& s) { return s.fuente.expired(); });
    // Only the last picture's copies wait: an older one was not loaded.
    std::erase_if(lista, [&](const Semilla& s) { return s.fuente.lock() != d.fuente(); });
    lista.push_back({d.fuente(), sx, sy, std::move(imagen)});
}

void CacheEscalado::haceSitio()
{
    std::erase_if(copias_, [](const Copia& c) { return c.fuente.expired(); });
    if (copias_.size() >= maximoCopias) {
        auto viejo = std::min_element(copias_.begin(), copias_.end(),
                                      [](const Copia& a, const Copia& b) { return a.uso < b.uso; });
        copias_.erase(viejo);
    }
}

CacheEscalado::Copia CacheEscalado::planifica(const Dibujo& d, QSize destino, const QImage*& desde,
                                              QSize& tamano) const
{
    const auto& fuente = FuenteDibujoQt::de(d)->imagen();
    const auto& r = d.recorte();
    Copia c;
    c.fuente = d.fuente();
    c.clave = d.fuente().get();
    c.sx = static_cast<double>(destino.width()) / r.ancho;
    c.sy = static_cast<double>(destino.height()) / r.alto;
    c.parte = QSize(r.ancho, r.alto);
    c.destino = destino;
    tamano = QSize(std::max(1, static_cast<int>(std::lround(fuente.width() * c.sx))),
                   std::max(1, static_cast<int>(std::lround(fuente.height() * c.sy))));
    desde = &fuente;
    if (tamano != fuente.size())
        if (const QImage* mayor = copiaMayor(c.clave, fuente.size(), tamano.width(), tamano.height()))
            desde = mayor;
    return c;
}

CacheEscalado::Copia& CacheEscalado::escala(const Dibujo& d, QSize destino)
{
    haceSitio();
    const QImage* desde = nullptr;
    QSize tamano;
    Copia c = planifica(d, destino, desde, tamano);
    if (tamano == desde->size())
        c.imagen = *desde;  // shared, not copied
    else
        c.imagen = desde->scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ++escalados_;
    copias_.push_back(std::move(c));
    return copias_.back();
}

std::vector<CacheEscalado::Falta> CacheEscalado::faltan(const std::vector<Pedido>& pedidos)
{
    std::vector<Falta> lista;
    for (const Pedido& p : pedidos) {
        const auto& r = p.dibujo.recorte();
        if (!FuenteDibujoQt::de(p.dibujo) || r.ancho <= 0 || r.alto <= 0 || p.destino.isEmpty()
            || encuentra(p.dibujo, p.destino))
            continue;
        // Pieces of one grid differ by a source pixel: one copy serves them.
        const auto misma = [&](const Copia& c) {
            return c.clave == p.dibujo.fuente().get() && sirve(c.sx, r.ancho, p.destino.width())
                   && sirve(c.sy, r.alto, p.destino.height());
        };
        if (std::any_of(lista.begin(), lista.end(), [&](const Falta& f) { return misma(f.copia); })
            || std::any_of(encargos_.begin(), encargos_.end(), [&](const Encargo& e) { return misma(e.copia); }))
            continue;
        Falta f;
        f.copia = planifica(p.dibujo, p.destino, f.desde, f.tamano);
        if (f.tamano == f.desde->size())
            continue;  // no scaling: busca() shares the picture itself
        lista.push_back(std::move(f));
    }
    return lista;
}

void CacheEscalado::guarda(Copia copia)
{
    if (copia.imagen.isNull())
        return;  // out of memory: busca() tries again
    haceSitio();
    ++escalados_;
    copia.uso = ++reloj_;
    copias_.push_back(std::move(copia));
}

void CacheEscalado::prepara(const std::vector<Pedido>& pedidos)
{
    recoge();
    std::vector<Falta> lista = faltan(pedidos);
    // A single copy is made by busca() as the paint goes, as always.
    if (lista.size() < 2 || lista.size() > maximoCopias)
        return;
    std::vector<std::thread> hilos;
    for (std::size_t i = 1; i < lista.size(); ++i)
        hilos.emplace_back([&f = lista[i]] {
            f.copia.imagen = f.desde->scaled(f.tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
    lista[0].copia.imagen = lista[0].desde->scaled(lista[0].tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (std::thread& h : hilos)
        h.join();
    for (Falta& f : lista)
        guarda(std::move(f.copia));
}

void CacheEscalado::anticipa(const std::vector<Pedido>& pedidos)
{
    std::vector<Falta> lista = faltan(pedidos);
    if (lista.size() + encargos_.size() > maximoCopias)
        return;
    for (Falta& f : lista) {
        // The thread scales its own reference to the pixels: the picture
        // may be let go here meanwhile.
        try {
            encargos_.push_back({std::move(f.copia), std::async(std::launch::async, [desde = *f.desde, tamano = f.tamano] {
                                     return desde.scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                                 })});
        } catch (const std::system_error&) {
            return;  // no thread to spare: the paint makes the rest
        }
    }
}

void CacheEscalado::recoge()
{
    for (Encargo& e : encargos_) {
        e.copia.imagen = e.imagen.get();
        guarda(std::move(e.copia));
    }
    encargos_.clear();
}

void CacheEscalado::vacia()
{
    // Copies on their way are waited for and dropped with the others.
    for (Encargo& e : encargos_)
        e.imagen.wait();
    encargos_.clear();
    copias_.clear();
}

std::optional<CacheEscalado::Trozo> CacheEscalado::busca(const Dibujo& d, QSize destino)
{
    recoge();
    const auto& r = d.recorte();
    if (!FuenteDibujoQt::de(d) || r.ancho <= 0 || r.alto <= 0 || destino.isEmpty())
        return std::nullopt;
    Copia* c = encuentra(d, destino);
    if (!c)
        c = &escala(d, destino);
    c->uso = ++reloj_;

    const int w = std::min(destino.width(), c->imagen.width());
    const int h = std::min(destino.height(), c->imagen.height());
    const int x = inicio(r.x, r.ancho, c->sx, w, c->imagen.width());
    const int y = inicio(r.y, r.alto, c->sy, h, c->imagen.height());
    return Trozo{&c->imagen, QRect(x, y, w, h)};
}

} // namespace tes
