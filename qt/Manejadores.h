// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QLockFile;

namespace tes {

class CanalInstancia;

/// Runs an event handler of the logic. An error that leaves a handler is
/// shown in a message box and ends the program, as nothing above the
/// handler could deal with it (and exceptions must not cross Qt's loop).
void protege(const std::function<void()>& manejador);

/// The locks that mark this process as the running instance (the second
/// may be null); released by terminaAhora before the process ends.
void registraCandado(QLockFile* candado, QLockFile* otro = nullptr);

/// The channel this process listens on; its socket file is removed by
/// terminaAhora before the process ends (if it is still the channel's).
void registraCanal(const CanalInstancia* canal);

/// Ends the process at once with the given status, inside or outside the
/// event loop. Destructors do not run: the program keeps no state that
/// needs saving, the instance lock is released, the channel's socket file
/// removed and output is flushed.
[[noreturn]] void terminaAhora(int codigo);

} // namespace tes
