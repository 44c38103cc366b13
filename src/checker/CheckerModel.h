#pragma once

#include <zuvo/addin.h>

#include <cstdint>
#include <string>
#include <utility>

namespace zuvo {

// The checker window's model: its own copy of the macro code's record, the
// two counts its labels show and the three font sizes the user edits. A
// plain value, main thread only.
struct CheckerModel {
    // The bytes of the record the add-in reads; the rest of C's struct is
    // tail padding the macro code need not supply.
    static constexpr std::size_t RecordBytes = 244;

    CheckerVBAModel vbaModel{};
    int64_t notesCount = 0;
    int64_t unusedLayoutsCount = 0;
    static constexpr int64_t minFont = 1;
    static constexpr int64_t maxFont = 1000;
    int64_t minFontSize = 10;
    int64_t maxFontSize = 50;
    int64_t footerFontSize = 22;

    // The preview's model: every count 10, callbacks that do nothing, sizes
    // 10, 50 and 22.
    CheckerModel();
    explicit CheckerModel(const CheckerVBAModel& record);
    // The record as the macro code hands it: exactly RecordBytes read, into a
    // zeroed copy.
    static CheckerVBAModel CopyRecord(const void* record);

    // The sizes as the steppers edit them: a write truncates toward zero; a
    // value that is not finite or lies outside Int32 keeps the size as it was.
    double minFontSizeDouble() const { return static_cast<double>(minFontSize); }
    double maxFontSizeDouble() const { return static_cast<double>(maxFontSize); }
    double footerFontSizeDouble() const { return static_cast<double>(footerFontSize); }
    void setMinFontSizeDouble(double value) { Store(minFontSize, value); }
    void setMaxFontSizeDouble(double value) { Store(maxFontSize, value); }
    void setFooterFontSizeDouble(double value) { Store(footerFontSize, value); }

    // The count handlers of the notes and unused-layouts rows: the maximum a
    // row reports becomes the label's number; the position is ignored.
    void notesCountChanged(int64_t /*current*/, int64_t maximum) { notesCount = maximum; }
    void unusedLayoutsCountChanged(int64_t /*current*/, int64_t maximum) { unusedLayoutsCount = maximum; }

    // What the apply buttons send, narrowed to Int32 (saturating).
    static int32_t ToInt32(int64_t value);

private:
    static void Store(int64_t& field, double value);
};

// A number field's range made usable: both ends within minFont..maxFont, and
// a lower end above the upper one becomes the upper one.
std::pair<double, double> CheckerFieldRange(double lower, double upper);

// The stepping rules of one checker row: the counter (current of max, max -1
// for a row that only deletes all) and the local steps of a row without an
// iterate callback.
struct CheckerRowCounter {
    int64_t current = 1;
    int64_t max = 0;
    static constexpr int64_t min = 1;

    // v within min..max; a max below min gives max; max -1 leaves v as it is.
    int64_t clamp(int64_t v) const;
    // The counter as the row shows it, "3/12".
    std::string text() const;
};

} // namespace zuvo
