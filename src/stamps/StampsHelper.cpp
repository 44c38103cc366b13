/*
 * Reads and edits the saved stamp list through the settings and hands a chosen stamp to the apply
 * callback. Look-ups work on the pointer copies that SavedStamps returns. Add, remove and
 * store-edit change the list inside SettingsHelper::Update and then write the settings. StoreEdit
 * ends with sendtoVBA, which turns the stamp into a text, a position code and a design number for
 * the callback.
 */
#include "stamps/StampsHelper.h"

#include "core/MainThread.h"
#include "stamps/StampDesigns.h"
#include "core/SettingsHelper.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace zuvo {

QColor StampsHelper::fromRGBInt32(int32_t rgbInt)
{
    // Red is the low byte: 0x00336699 gives red 153, green 102 and blue 51, always fully opaque.
    return QColor::fromRgbF(static_cast<float>((rgbInt & 0xFF) / 255.0), static_cast<float>(((rgbInt >> 8) & 0xFF) / 255.0),
                            static_cast<float>(((rgbInt >> 16) & 0xFF) / 255.0), 1.0f);
}

bool StampsHelper::SameName(const QString& a, const QString& b)
{
    // Equal texts skip normalization. Otherwise "é" as one code point and as "e" plus a combining
    // accent compare equal.
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

std::vector<StampModelRef> StampsHelper::SavedStamps()
{
    std::vector<StampModelRef> stamps;
    // Only the pointers are copied, so the records stay shared with the settings. An absent list
    // leaves the result empty.
    SettingsHelper::Update([&](SettingsModel& s) {
        if (s.savedStampsModel)
            stamps = s.savedStampsModel->stampsList;
    });
    return stamps;
}

StampLookup StampsHelper::GetStampModelFromSettings(const QString& stampName)
{
    const auto list = SettingsHelper::GetSetting<SavedStampsRef>(QStringLiteral("savedStampsModel"));
    // With no saved list or no default design, the result is a not-found record with an empty
    // design.
    if (!list || !*list)
        return {false, std::make_shared<StampModel>(stampName, QString())};
    const auto design = SettingsHelper::GetSetting<QString>(QStringLiteral("defaultStampDesign"));
    if (!design)
        return {false, std::make_shared<StampModel>(stampName, QString())};
    // Exact or canonical matches win over case-insensitive ones, even when a case match comes
    // earlier in the list.
    const std::vector<StampModelRef> stamps = SavedStamps();
    for (const StampModelRef& stamp : stamps) {
        if (stamp && SameName(stamp->name, stampName))
            return {true, stamp};
    }
    // QString::toLower applies the full mapping ("İ" becomes "i" and a
    // combining dot); composing afterwards keeps equivalent texts equal.
    const QString wanted = stampName.toLower().normalized(QString::NormalizationForm_C);
    for (const StampModelRef& stamp : stamps) {
        if (stamp && stamp->name.toLower().normalized(QString::NormalizationForm_C) == wanted)
            return {true, stamp};
    }
    // A new record named as asked, with the default design; it is added to no list here.
    return {false, std::make_shared<StampModel>(stampName, *design)};
}

bool StampsHelper::IsValidStampName(const QString& name)
{
    // QChar::isSpace is Unicode's White_Space property.
    return !name.trimmed().isEmpty();
}

bool StampsHelper::IsStampNameExists(const QString& name)
{
    for (const StampModelRef& stamp : SavedStamps()) {
        if (stamp && SameName(stamp->name, name))
            return true;
    }
    return false;
}

int32_t StampsHelper::PositionCode(StampPosition position)
{
    switch (position) {
    case StampPosition::topLeft:
        return 3;
    case StampPosition::topRight:
        return 0;
    case StampPosition::bottomLeft:
        return 2;
    case StampPosition::bottomRight:
        return 1;
    case StampPosition::center:
        return 4;
    case StampPosition::deleted:
        return -1;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

int32_t StampsHelper::DesignNumber(const QString& design)
{
    // The last "Stamp_" counts, so "Stamp_Stamp_7" gives 7. A name without it is parsed whole:
    // "12" gives 12 and "Blue" gives 3.
    const qsizetype at = design.lastIndexOf(QLatin1String("Stamp_"));
    const std::optional<int64_t> number = ParseWholeNumber(at < 0 ? design : design.mid(at + 6));
    // Numbers beyond 32 bits, such as 3000000000, also give 3.
    if (!number || *number < INT32_MIN || *number > INT32_MAX)
        return 3;
    return static_cast<int32_t>(*number);
}

QString StampsHelper::HandOverText(const StampModel& stamp, const QString& oldname)
{
    return oldname.isEmpty() ? stamp.name : stamp.name + QStringLiteral("**") + oldname;
}

void StampsHelper::sendtoVBA(ZuvoApplyStampCallback model, const StampModel& stamp, const QString& oldname)
{
    if (model == nullptr)
        return;
    const QString text = HandOverText(stamp, oldname);
    const int32_t position = PositionCode(stamp.position);
    const int32_t design = DesignNumber(stamp.design);
    // Capturing by reference holds because this call waits for the lambda before the locals go
    // away.
    StaticHelper::ForceInvokeOnMainThread(true, [&] {
        // A buffer of the call's own: the macro code may keep nothing of it.
        std::vector<ZuvoChar> units(static_cast<std::size_t>(text.size()) + 1, 0);
        std::copy(text.utf16(), text.utf16() + text.size(), units.begin());
        model(units.data(), static_cast<int32_t>(text.size()), position, design, stamp.fillColor,
              stamp.outlineColor, stamp.textColor);
    });
}

void StampsHelper::AddStamp(const StampModelRef& stamp)
{
    // Without a saved list nothing is appended, yet the settings are still written.
    SettingsHelper::Update([&](SettingsModel& s) {
        if (s.savedStampsModel)
            s.savedStampsModel->stampsList.push_back(stamp);
    });
    SettingsHelper::SaveSettings();
}

bool StampsHelper::RemoveStamp(const QString& name)
{
    bool removed = false;
    SettingsHelper::Update([&](SettingsModel& s) {
        if (!s.savedStampsModel)
            return;
        auto& list = s.savedStampsModel->stampsList;
        // The loop returns right after erase, so the iterator is never advanced past it; only the
        // first match goes.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it && SameName((*it)->name, name)) {
                list.erase(it);
                removed = true;
                return;
            }
        }
    });
    SettingsHelper::SaveSettings();
    return removed;
}

void StampsHelper::StoreEdit(ZuvoApplyStampCallback model, bool found, const QString& oldName,
                             const StampModelRef& newStamp)
{
    // A null stamp is replaced by an empty-named record, so the list and the hand-over always get
    // a record.
    const StampModelRef stamp = newStamp ? newStamp : std::make_shared<StampModel>(QString());
    SettingsHelper::Update([&](SettingsModel& s) {
        if (!s.savedStampsModel)
            return;
        auto& list = s.savedStampsModel->stampsList;
        // When the look-up found nothing, nothing is removed and the hand-over gets no old name.
        if (found) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it && SameName((*it)->name, oldName)) {
                    list.erase(it);
                    break;
                }
            }
        }
        list.push_back(stamp);
    });
    SettingsHelper::SaveSettings();
    sendtoVBA(model, *stamp, found ? oldName : QString());
}

} // namespace zuvo
