// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace tes {

/// Maps in the pages of a freshly allocated buffer on a helper thread, from
/// its end backwards, while the caller fills it from its start: the cost of
/// fresh memory (a fifth of decoding a photo) then runs beside the filling
/// instead of inside it. The helper never touches the contents. It stops
/// when this object goes; it does nothing for small buffers or where the
/// system does not offer the request.
class AnticipaPaginas
{
public:
    AnticipaPaginas(void* datos, std::size_t bytes);
    ~AnticipaPaginas();
    AnticipaPaginas(const AnticipaPaginas&) = delete;
    AnticipaPaginas& operator=(const AnticipaPaginas&) = delete;

private:
    std::atomic<bool> basta_{false};
    std::thread hilo_;
};

} // namespace tes
