// SPDX-License-Identifier: GPL-3.0-or-later
// A user-interface thread for the music's tests and benchmarks: functions
// posted from any thread wait in a queue until the owning thread runs them.
#pragma once

#include "music/device/MMControl1.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace tes {

class ColaPublicada
{
public:
    Publicador publicador()
    {
        return [this](std::function<void()> f) {
            {
                std::lock_guard g(m_);
                cola_.push_back(std::move(f));
            }
            cv_.notify_one();
        };
    }

    /// Runs what is queued, and what those functions post in turn.
    void ejecuta()
    {
        for (;;) {
            std::function<void()> f;
            {
                std::lock_guard g(m_);
                if (cola_.empty())
                    return;
                f = std::move(cola_.front());
                cola_.pop_front();
            }
            f();
            ++atendidos;
        }
    }

    /// Sleeps until something is posted and runs it, until the given time.
    void corre(std::chrono::steady_clock::time_point hasta)
    {
        while (std::chrono::steady_clock::now() < hasta) {
            {
                std::unique_lock b(m_);
                cv_.wait_until(b, hasta, [this] { return !cola_.empty(); });
            }
            ejecuta();
        }
    }

    /// Functions run so far.
    long atendidos = 0;

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> cola_;
};

} // namespace tes
