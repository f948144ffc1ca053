// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tes {

/// Thrown by the in-memory platform's termina(): the program has ended with
/// this status. It is deliberately not a std::exception, so the logic's own
/// error handlers (which catch ErrorPlataforma or std::exception) let it pass
/// up to the test.
struct FinPrograma
{
    int codigo = 0;
};

} // namespace tes
