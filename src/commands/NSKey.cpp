/*
 * Gives NSKey values their names and hex text, finding a key's table entry through two lookup
 * arrays built at compile time.
 */
#include "commands/NSKey.h"

namespace zuvo::NSKeys {

namespace {

struct Entry {
    NSKey key;
    const char* name;
};

constexpr Entry Entries[] = {
#define ZUVO_NSKEY_ENTRY(name, value) {NSKey::name, #name},
    ZUVO_NSKEYS(ZUVO_NSKEY_ENTRY)
#undef ZUVO_NSKEY_ENTRY
};

constexpr quint16 FirstFunctionKey = 0xF700;

// Index into Entries by raw value: one table for the virtual key codes, one
// for the function-key codes.
struct Index {
    // Holds one slot per raw value below 0x100, and one per function-key code from 0xF700 through
    // 0xF747. A slot holding -1 has no entry.
    std::array<qint16, 0x100> low{};
    std::array<qint16, 0x48> functionKeys{};

    constexpr Index()
    {
        low.fill(-1);
        functionKeys.fill(-1);
        for (std::size_t i = 0; i < std::size(Entries); ++i) {
            const quint16 raw = static_cast<quint16>(Entries[i].key);
            // Any raw value of 0x100 or more is indexed as a function-key code. Since this runs in
            // constant evaluation, an out-of-range one fails compilation.
            if (raw < low.size())
                low[raw] = static_cast<qint16>(i);
            else
                functionKeys[raw - FirstFunctionKey] = static_cast<qint16>(i);
        }
    }
};

constexpr Index TheIndex;

qint16 Find(quint16 raw)
{
    if (raw < TheIndex.low.size())
        return TheIndex.low[raw];
    // Values from 0x100 to 0xF6FF, and values past 0xF747, get -1.
    if (raw >= FirstFunctionKey && raw - FirstFunctionKey < static_cast<int>(TheIndex.functionKeys.size()))
        return TheIndex.functionKeys[raw - FirstFunctionKey];
    return -1;
}

} // namespace

std::optional<NSKey> FromRawValue(quint16 rawValue)
{
    const qint16 i = Find(rawValue);
    if (i < 0)
        return std::nullopt;
    return Entries[i].key;
}

QString Name(NSKey key)
{
    const qint16 i = Find(RawValue(key));
    return i < 0 ? QString() : QString::fromLatin1(Entries[i].name);
}

QString Hex(NSKey key)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    const quint16 raw = RawValue(key);
    // Above 0xFF the number is printed without padding, so 0xF704 gives "F704". Below that there
    // are always two digits, so 0x24 gives "24" and 5 gives "05".
    if (raw > 0xFF)
        return QString::number(raw, 16).toUpper();
    const QChar pair[2] = {QLatin1Char(Digits[raw >> 4]), QLatin1Char(Digits[raw & 0xF])};
    return QString(pair, 2);
}

} // namespace zuvo::NSKeys
