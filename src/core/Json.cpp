#include "core/Json.h"

namespace zuvo::json {

namespace {

// The nesting is measured on the bytes, outside strings, before anything
// is allocated. For a valid document this is exactly the depth of the
// parsed value; an invalid one fails the parse anyway.
bool NestsTooDeep(const char* data, size_t size)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::json> Parse(const char* data, size_t size)
{
    if (data == nullptr || NestsTooDeep(data, size))
        return std::nullopt;
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded())
        return std::nullopt;
    return document;
}

} // namespace zuvo::json
