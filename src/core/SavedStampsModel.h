#pragma once

#include "core/Json.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

enum class StampPosition { topLeft, topRight, bottomLeft, bottomRight, center, deleted };

struct StampPositionInfo {
    StampPosition position;
    const char* rawValue;
    const char* description;
};
inline constexpr std::array<StampPositionInfo, 6> StampPositions{{
    {StampPosition::topLeft, "topLeft", "Top Left"},
    {StampPosition::topRight, "topRight", "Top Right"},
    {StampPosition::bottomLeft, "bottomLeft", "Bottom Left"},
    {StampPosition::bottomRight, "bottomRight", "Bottom Right"},
    {StampPosition::center, "center", "center"},
    {StampPosition::deleted, "deleted", "-1"},
}};

QString RawValue(StampPosition position);
QString Description(StampPosition position);
std::optional<StampPosition> StampPositionFromRaw(const QString& rawValue);

// One stamp. Stamps are shared objects: the saved list and the windows hold
// the same record.
class StampModel {
public:
    static constexpr int32_t DefaultFillColor = 10733922; // 0xA3C962: red 98, green 201, blue 163
    static constexpr int32_t White = 16777215;

    explicit StampModel(QString name = QStringLiteral("Draft"));
    StampModel(QString name, QString design);
    StampModel(QString name, StampPosition position, QString design, int32_t fillColor, int32_t outlineColor,
               int32_t textColor);

    // An independent record with the same field values.
    static std::shared_ptr<StampModel> CopyFrom(const StampModel& other);

    nlohmann::ordered_json ToJson() const;
    // Every field must be present with its type; nothing otherwise.
    static std::shared_ptr<StampModel> FromJson(const nlohmann::json& j);

    QString name;
    StampPosition position = StampPosition::topRight;
    QString design = QStringLiteral("Stamp_3");
    int32_t fillColor = DefaultFillColor;
    int32_t outlineColor = White;
    int32_t textColor = White;
};
using StampModelRef = std::shared_ptr<StampModel>;

// The user's list of stamps; a shared object held by the settings.
class SavedStampsModel {
public:
    std::vector<StampModelRef> stampsList;

    // A new list of the seven stamps a new user starts with, on every call.
    static std::shared_ptr<SavedStampsModel> defaultValue();
    // Design name given to new stamps; changeable at run time.
    static QString defaultStampDesign();
    static void setDefaultStampDesign(const QString& design);

    nlohmann::ordered_json ToJson() const;
    // "stampsList" must be an array of valid stamps; nothing otherwise.
    static std::shared_ptr<SavedStampsModel> FromJson(const nlohmann::json& j);
};
using SavedStampsRef = std::shared_ptr<SavedStampsModel>;

} // namespace zuvo
