// SPDX-License-Identifier: GPL-3.0-or-later
// A named pipe where a picture should be, watched: a reader that opens it
// the ordinary way waits for a writer for ever.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tes::prueba {

/// Makes a named pipe at `ruta`. Should a reader still be stuck on it after
/// `paciencia` (the user-interface thread, say), the watcher opens its
/// other end and closes it again, which lets that reader go on with an
/// empty file, and notes that it had to: the test then fails instead of
/// hanging.
class TuberiaVigilada
{
public:
    explicit TuberiaVigilada(std::string ruta, std::chrono::milliseconds paciencia = std::chrono::seconds(3))
        : ruta_(std::move(ruta))
    {
        ::unlink(ruta_.c_str());
        creada_ = ::mkfifo(ruta_.c_str(), 0600) == 0;
        hilo_ = std::thread([this, paciencia] {
            const auto desde = std::chrono::steady_clock::now();
            while (!fin_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (std::chrono::steady_clock::now() - desde < paciencia)
                    continue;
                // Without a reader waiting, this open fails at once (ENXIO).
                const int fd = ::open(ruta_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    atascada_ = true;
                    ::close(fd);
                }
            }
        });
    }
    ~TuberiaVigilada()
    {
        fin_ = true;
        hilo_.join();
    }
    TuberiaVigilada(const TuberiaVigilada&) = delete;
    TuberiaVigilada& operator=(const TuberiaVigilada&) = delete;

    bool creada() const { return creada_; }
    /// Whether a reader was found waiting on the pipe.
    bool atascada() const { return atascada_; }

private:
    std::string ruta_;
    bool creada_ = false;
    std::atomic<bool> fin_{false};
    std::atomic<bool> atascada_{false};
    std::thread hilo_;
};

} // namespace tes::prueba
