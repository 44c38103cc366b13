#pragma once

#include <cstdint>
#include <initializer_list>

namespace zuvo {

// A bit set over a 32-bit raw value, for the option sets that cross the C
// boundary as plain integers. Any raw value is kept as given, bits without a
// named member included. Derived names the members and inherits the
// constructors (using OptionSet<Derived>::OptionSet).
template <class Derived>
class OptionSet {
public:
    int32_t rawValue = 0;

    constexpr OptionSet() = default;
    constexpr explicit OptionSet(int32_t raw) : rawValue(raw) {}
    // The union of the members.
    constexpr OptionSet(std::initializer_list<Derived> members)
    {
        for (const Derived& member : members)
            rawValue |= member.rawValue;
    }

    constexpr bool isEmpty() const { return rawValue == 0; }
    // Every bit of other is present.
    constexpr bool contains(Derived other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr bool isSubset(Derived of) const { return (rawValue & ~of.rawValue) == 0; }
    constexpr bool isSuperset(Derived of) const { return contains(of); }
    constexpr bool isDisjoint(Derived with) const { return (rawValue & with.rawValue) == 0; }

    constexpr Derived unionWith(Derived other) const { return Derived(rawValue | other.rawValue); }
    constexpr Derived intersection(Derived other) const { return Derived(rawValue & other.rawValue); }
    constexpr Derived symmetricDifference(Derived other) const { return Derived(rawValue ^ other.rawValue); }
    constexpr Derived subtracting(Derived other) const { return Derived(rawValue & ~other.rawValue); }

    constexpr void insert(Derived member) { rawValue |= member.rawValue; }
    constexpr void remove(Derived member) { rawValue &= ~member.rawValue; }
    constexpr void subtract(Derived other) { rawValue &= ~other.rawValue; }

    friend constexpr Derived operator|(Derived a, Derived b) { return a.unionWith(b); }
    friend constexpr Derived operator&(Derived a, Derived b) { return a.intersection(b); }
    friend constexpr Derived operator^(Derived a, Derived b) { return a.symmetricDifference(b); }
    friend constexpr bool operator==(Derived a, Derived b) { return a.rawValue == b.rawValue; }
};

} // namespace zuvo
