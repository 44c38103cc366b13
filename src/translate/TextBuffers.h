#pragma once

#include <QStringList>

#include <cstdint>
#include <vector>

namespace zuvo {

// Texts laid out as the host's completion callbacks take them: each text's
// UTF-16 units exactly, with no terminator (an empty text still has a valid
// address), the array of their addresses and the array of their lengths.
// Owned here; valid while the object lives.
class TextBuffers {
public:
    explicit TextBuffers(const QStringList& texts);

    const char16_t* const* pointers() const { return addresses.data(); }
    const int32_t* lengths() const { return sizes.data(); }
    int32_t count() const { return static_cast<int32_t>(addresses.size()); }

private:
    std::vector<char16_t> units;
    std::vector<const char16_t*> addresses;
    std::vector<int32_t> sizes;
};

} // namespace zuvo
