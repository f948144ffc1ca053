// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SenalesFin.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tes {

namespace {

constexpr int senales[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, for the signal handler (one set of handlers
// per process).
volatile sig_atomic_t extremoEscritura = -1;

extern "C" void alRecibir(int senal)
{
    const int guardado = errno;
    const unsigned char byte = static_cast<unsigned char>(senal);
    if (extremoEscritura >= 0)
        [[maybe_unused]] const ssize_t escrito = ::write(extremoEscritura, &byte, 1);
    errno = guardado;
}

} // namespace

SenalesFin::SenalesFin(std::function<void()> alPedir)
    : alPedir_(std::move(alPedir))
{
    if (::pipe2(tuberia_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // no pipe: the signals keep their usual effect
    extremoEscritura = tuberia_[1];
    aviso_ = std::make_unique<QSocketNotifier>(tuberia_[0], QSocketNotifier::Read);
    QObject::connect(aviso_.get(), &QSocketNotifier::activated, this, [this] { atiende(); });
    struct sigaction accion{};
    accion.sa_handler = alRecibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (int senal : senales) {
        // A signal ignored from the start stays ignored: started with
        // nohup, the game is meant to outlive its terminal.
        struct sigaction antes{};
        if (::sigaction(senal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN)
            continue;
        ::sigaction(senal, &accion, nullptr);
        instaladas_.push_back(senal);
    }
}

SenalesFin::~SenalesFin()
{
    if (tuberia_[0] < 0)
        return;
    struct sigaction porDefecto{};
    porDefecto.sa_handler = SIG_DFL;
    sigemptyset(&porDefecto.sa_mask);
    for (int senal : instaladas_)
        ::sigaction(senal, &porDefecto, nullptr);
    extremoEscritura = -1;
    aviso_.reset();
    ::close(tuberia_[0]);
    ::close(tuberia_[1]);
}

void SenalesFin::atiende()
{
    unsigned char leidos[16];
    while (::read(tuberia_[0], leidos, sizeof leidos) > 0) {
    }
    if (alPedir_)
        alPedir_();
}

} // namespace tes
