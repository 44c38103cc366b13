/*
 * Maps stamp positions to and from their stored text and display text through the shared
 * StampPositions table, and turns stamps and the stamp list into JSON and back.
 * StampModel::FromJson rejects only non-objects and records without a string name; any other
 * missing or wrong-typed member keeps its default. SavedStampsModel::FromJson drops such rejected
 * records and keeps the rest. The design name for new stamps is process-wide state behind a mutex.
 */
#include "core/SavedStampsModel.h"

#include <mutex>

namespace zuvo {

// Linear search of the table; a position not found yields an empty string, which ToJson then
// writes as the stored position.
QString RawValue(StampPosition position)
{
    for (const auto& info : StampPositions) {
        if (info.position == position)
            return QString::fromLatin1(info.rawValue);
    }
    return QString();
}

QString Description(StampPosition position)
{
    for (const auto& info : StampPositions) {
        if (info.position == position)
            return QString::fromLatin1(info.description);
    }
    return QString();
}

// Exact, case-sensitive match on the stored text: "TopLeft" gives nullopt, so FromJson leaves the
// stamp at its default position, topRight.
std::optional<StampPosition> StampPositionFromRaw(const QString& rawValue)
{
    for (const auto& info : StampPositions) {
        if (rawValue == QLatin1String(info.rawValue))
            return info.position;
    }
    return std::nullopt;
}

StampModel::StampModel(QString name)
    : name(std::move(name))
{
}

StampModel::StampModel(QString name, QString design)
    : name(std::move(name)), design(std::move(design))
{
}

StampModel::StampModel(QString name, StampPosition position, QString design, int32_t fillColor, int32_t outlineColor,
                       int32_t textColor)
    : name(std::move(name)), position(position), design(std::move(design)), fillColor(fillColor),
      outlineColor(outlineColor), textColor(textColor)
{
}

std::shared_ptr<StampModel> StampModel::CopyFrom(const StampModel& other)
{
    // make_shared copies every field into a new object, so editing the copy leaves the record held
    // by the list unchanged.
    return std::make_shared<StampModel>(other);
}

nlohmann::ordered_json StampModel::ToJson() const
{
    nlohmann::ordered_json j;
    j["name"] = name.toStdString();
    // The position is stored as its raw text, e.g. bottomLeft as "bottomLeft", not as the enum's
    // number.
    j["position"] = RawValue(position).toStdString();
    j["design"] = design.toStdString();
    j["fillColor"] = fillColor;
    j["outlineColor"] = outlineColor;
    j["textColor"] = textColor;
    return j;
}

std::shared_ptr<StampModel> StampModel::FromJson(const nlohmann::json& j)
{
    // Like the settings file itself: a missing or wrong-typed member keeps its
    // default, so one damaged field never costs the user the stamp. A record
    // without a name is no stamp at all.
    if (!j.is_object())
        return nullptr;
    auto name = json::String(j, "name");
    if (!name)
        return nullptr;
    // Starting from the one-argument constructor gives each absent member its default, e.g. design
    // "Stamp_3" and white outline.
    auto stamp = std::make_shared<StampModel>(*name);
    if (auto positionText = json::String(j, "position")) {
        if (auto position = StampPositionFromRaw(*positionText))
            stamp->position = *position;
    }
    if (auto design = json::String(j, "design"))
        stamp->design = *design;
    if (auto fill = json::Int32(j, "fillColor"))
        stamp->fillColor = *fill;
    if (auto outline = json::Int32(j, "outlineColor"))
        stamp->outlineColor = *outline;
    if (auto text = json::Int32(j, "textColor"))
        stamp->textColor = *text;
    return stamp;
}

namespace {
// Guards currentDefaultDesign; the getter and the setter both lock it, so a reader on another
// thread never sees a half-written string.
std::mutex designMutex;
QString currentDefaultDesign = QStringLiteral("Stamp_3");
} // namespace

std::shared_ptr<SavedStampsModel> SavedStampsModel::defaultValue()
{
    auto list = std::make_shared<SavedStampsModel>();
    // Seven stamps with the default position, design and colours, built as new shared objects on
    // each call.
    for (const char* name : {"Confidential", "Draft", "Appendix", "Ready", "Approved", "Pending", "Review"})
        list->stampsList.push_back(std::make_shared<StampModel>(QString::fromLatin1(name)));
    return list;
}

QString SavedStampsModel::defaultStampDesign()
{
    std::lock_guard lock(designMutex);
    return currentDefaultDesign;
}

void SavedStampsModel::setDefaultStampDesign(const QString& design)
{
    std::lock_guard lock(designMutex);
    currentDefaultDesign = design;
}

nlohmann::ordered_json SavedStampsModel::ToJson() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& stamp : stampsList)
        list.push_back(stamp->ToJson());
    nlohmann::ordered_json j;
    j["stampsList"] = list;
    return j;
}

std::shared_ptr<SavedStampsModel> SavedStampsModel::FromJson(const nlohmann::json& j)
{
    if (!j.is_object())
        return nullptr;
    auto it = j.find("stampsList");
    // A missing or non-array list gives nullptr, while an array whose items are all invalid gives
    // an empty list.
    if (it == j.end() || !it->is_array())
        return nullptr;
    auto list = std::make_shared<SavedStampsModel>();
    for (const auto& item : *it) {
        // Items that StampModel::FromJson rejects are skipped; the others keep their order.
        if (auto stamp = StampModel::FromJson(item))
            list->stampsList.push_back(std::move(stamp));
    }
    return list;
}

} // namespace zuvo
