#include "translate/TextBuffers.h"

#include <cstring>

namespace zuvo {

TextBuffers::TextBuffers(const QStringList& texts)
{
    std::size_t total = 0;
    for (const QString& text : texts)
        total += static_cast<std::size_t>(text.size());
    // One block for every text, back to back: one allocation however many
    // texts there are. One unit more, so an empty text at the end still has
    // an address inside the block.
    units.resize(total + 1);
    addresses.reserve(static_cast<std::size_t>(texts.size()));
    sizes.reserve(static_cast<std::size_t>(texts.size()));
    std::size_t at = 0;
    for (const QString& text : texts) {
        const auto size = static_cast<std::size_t>(text.size());
        std::memcpy(units.data() + at, text.constData(), size * sizeof(char16_t));
        addresses.push_back(units.data() + at);
        sizes.push_back(static_cast<int32_t>(size));
        at += size;
    }
}

} // namespace zuvo
