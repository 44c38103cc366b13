#pragma once

#include "core/Logger.h"

#include <exception>
#include <utility>

namespace zuvo {

namespace detail {

// Logs an exception that an export caught. Logging allocates, and the caught
// exception may be an allocation failure: if logging throws too, the entry is
// lost rather than the host process.
inline void LogEscapedException(const char* function, const char* what) noexcept
{
    try {
        Logger::Error(what != nullptr ? QString::fromUtf8(what) : QStringLiteral("Unknown exception"), false,
                      QString::fromUtf8(function));
    } catch (...) {
    }
}

} // namespace detail

// Runs an export's body so that no C++ exception reaches the C caller: an
// escaping exception is logged under the export's signature text and the
// export returns its failure value instead.
template <class Result, class Body>
Result GuardedExport(const char* function, Result failure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        detail::LogEscapedException(function, error.what());
    } catch (...) {
        detail::LogEscapedException(function, nullptr);
    }
    return failure;
}

template <class Body>
void GuardedExport(const char* function, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        detail::LogEscapedException(function, error.what());
    } catch (...) {
        detail::LogEscapedException(function, nullptr);
    }
}

} // namespace zuvo
