// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace tes {

/// Turns SIGTERM, SIGHUP and SIGINT (logout, shutdown, a closed terminal,
/// Ctrl+C) into a call on the user-interface thread, so the program ends
/// as when its main window is closed instead of being cut off. The signal
/// handler only writes the signal's number into a pipe; the event loop
/// reads it and calls the function.
class SenalesFin final : public QObject
{
public:
    explicit SenalesFin(std::function<void()> alPedir);
    ~SenalesFin() override;

private:
    void atiende();

    std::function<void()> alPedir_;
    int tuberia_[2] = {-1, -1};
    std::vector<int> instaladas_;
    std::unique_ptr<QSocketNotifier> aviso_;
};

} // namespace tes
