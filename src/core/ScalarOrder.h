#pragma once

#include <QString>

#include <algorithm>

namespace zuvo {

// a before b in Unicode scalar order: UTF-16 code unit order, corrected for
// the characters beyond the Basic Multilingual Plane. Lists that sort by name
// (the search bar, the favourite commands) share it, so they agree.
inline bool ScalarLess(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = x[i].unicode();
        char16_t v = y[i].unicode();
        if (u == v)
            continue;
        // Surrogates sort after U+E000..U+FFFF in scalar order, though their
        // units are smaller.
        if (u >= 0xD800 && v >= 0xD800) {
            u = static_cast<char16_t>(u >= 0xE000 ? u - 0x800 : u + 0x2000);
            v = static_cast<char16_t>(v >= 0xE000 ? v - 0x800 : v + 0x2000);
        }
        return u < v;
    }
    return a.size() < b.size();
}

} // namespace zuvo
