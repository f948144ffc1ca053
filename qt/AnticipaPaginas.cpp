// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/AnticipaPaginas.h"

#include <cstdint>
#include <system_error>

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tes {

namespace {

constexpr std::size_t desdeBytes = std::size_t(8) << 20;
constexpr std::size_t trozo = std::size_t(2) << 20;

} // namespace

AnticipaPaginas::AnticipaPaginas(void* datos, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    if (!datos || bytes < desdeBytes)
        return;
    const auto pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto inicio = (reinterpret_cast<std::uintptr_t>(datos) + pagina - 1) / pagina * pagina;
    const auto fin = (reinterpret_cast<std::uintptr_t>(datos) + bytes) / pagina * pagina;
    if (fin <= inicio)
        return;
    try {
        hilo_ = std::thread([this, inicio, fin] {
            // Only on a processor nobody else wants: a preview decoding
            // beside it must not wait for it.
            const sched_param ninguna{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &ninguna);
            for (std::uintptr_t hasta = fin; hasta > inicio && !basta_.load(std::memory_order_relaxed);) {
                const std::uintptr_t desde = hasta - inicio > trozo ? hasta - trozo : inicio;
                // Faults the pages in as a write would, without writing.
                if (madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_POPULATE_WRITE) != 0)
                    return;  // an older system: the filling faults them in itself
                hasta = desde;
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the buffer fills as usual.
    }
#else
    (void)datos;
    (void)bytes;
#endif
}

AnticipaPaginas::~AnticipaPaginas()
{
    basta_ = true;
    if (hilo_.joinable())
        hilo_.join();
}

} // namespace tes
