#pragma once

#include "Logger.h"

#include <exception>
#include <utility>

namespace zuvo {

// Runs an export's body so that no C++ exception reaches the C caller: an
// escaping exception is logged under the export's signature text and the
// export returns its failure value instead.
template <class Result, class Body>
Result GuardedExport(const char* function, Result failure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        Logger::Error(QString::fromUtf8(error.what()), false, QString::fromUtf8(function));
    } catch (...) {
        Logger::Error(QStringLiteral("Unknown exception"), false, QString::fromUtf8(function));
    }
    return failure;
}

template <class Body>
void GuardedExport(const char* function, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        Logger::Error(QString::fromUtf8(error.what()), false, QString::fromUtf8(function));
    } catch (...) {
        Logger::Error(QStringLiteral("Unknown exception"), false, QString::fromUtf8(function));
    }
}

} // namespace zuvo
