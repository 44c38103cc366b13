#pragma once

#include <zuvo/addin.h>

#include <cstdint>
#include <string>

namespace zuvo {

// The macro language's 16-bit Boolean. Any non-zero value reads as true; the
// add-in only ever writes -1 or 0.
class VbaBool {
public:
    constexpr VbaBool() = default;
    constexpr VbaBool(bool value) : Int16Value(value ? -1 : 0) {}
    constexpr explicit VbaBool(int16_t raw) : Int16Value(raw != 0 ? -1 : 0) {}

    constexpr bool BoolValue() const { return Int16Value != 0; }
    constexpr ::VbaBool raw() const { return Int16Value; }
    std::string ToString() const { return BoolValue() ? "true" : "false"; }

    friend constexpr bool operator==(VbaBool a, VbaBool b) { return a.BoolValue() == b.BoolValue(); }
    friend constexpr bool operator==(VbaBool a, bool b) { return a.BoolValue() == b; }

private:
    ::VbaBool Int16Value = 0;
};
static_assert(sizeof(VbaBool) == sizeof(::VbaBool));

// Reading a Boolean argument of the boundary.
constexpr bool ReadVbaBool(::VbaBool raw) { return raw != 0; }
// Writing a Boolean into the boundary.
constexpr ::VbaBool ToVbaBool(bool value) { return value ? ::VbaBool(-1) : ::VbaBool(0); }

} // namespace zuvo
