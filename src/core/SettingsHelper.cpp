#include "core/SettingsHelper.h"

#include "core/AtomicFile.h"
#include "core/Logger.h"
#include "core/Paths.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zuvo {

nlohmann::ordered_json SettingsModel::ToJson() const
{
    nlohmann::ordered_json j;
    j["ShortcutsEnabled"] = ShortcutsEnabled;
    j["AutoSwitchTozuvo"] = AutoSwitchTozuvo;
    j["anchorShape"] = anchorShape;
    nlohmann::ordered_json favourites = nlohmann::ordered_json::array();
    for (const QString& id : FavFeatures)
        favourites.push_back(id.toStdString());
    j["FavFeatures"] = favourites;
    j["FavFeaturesEnabled"] = FavFeaturesEnabled;
    j["FlipAIEditingDirection"] = FlipAIEditingDirection;
    j["newVersion"] = newVersion;
    j["Email"] = Email.toStdString();
    j["LoggedUser"] = LoggedUser.toStdString();
    j["From"] = From.ToJson();
    j["To"] = To.ToJson();
    j["savedStampsModel"] = savedStampsModel ? savedStampsModel->ToJson() : SavedStampsModel().ToJson();
    j["defaultStampDesign"] = defaultStampDesign.toStdString();
    return j;
}

SettingsModel SettingsModel::FromJson(const nlohmann::json& j, QStringList* replacedMembers)
{
    SettingsModel model;
    auto take = [&](const char* key, auto value, auto& field) {
        if (value)
            field = *value;
        else if (replacedMembers)
            replacedMembers->append(QString::fromLatin1(key));
    };
    if (!j.is_object()) {
        if (replacedMembers)
            replacedMembers->append(QStringLiteral("*"));
        return model;
    }
    take("ShortcutsEnabled", json::Bool(j, "ShortcutsEnabled"), model.ShortcutsEnabled);
    take("AutoSwitchTozuvo", json::Bool(j, "AutoSwitchTozuvo"), model.AutoSwitchTozuvo);
    take("anchorShape", json::Bool(j, "anchorShape"), model.anchorShape);
    take("FavFeatures", json::StringList(j, "FavFeatures"), model.FavFeatures);
    take("FavFeaturesEnabled", json::Bool(j, "FavFeaturesEnabled"), model.FavFeaturesEnabled);
    take("FlipAIEditingDirection", json::Bool(j, "FlipAIEditingDirection"), model.FlipAIEditingDirection);
    take("newVersion", json::Bool(j, "newVersion"), model.newVersion);
    take("Email", json::String(j, "Email"), model.Email);
    take("LoggedUser", json::String(j, "LoggedUser"), model.LoggedUser);
    auto language = [&](const char* key) {
        auto it = j.find(key);
        return it == j.end() ? std::nullopt : Language::FromJson(*it);
    };
    take("From", language("From"), model.From);
    take("To", language("To"), model.To);
    auto stamps = j.find("savedStampsModel");
    SavedStampsRef list = stamps == j.end() ? nullptr : SavedStampsModel::FromJson(*stamps);
    take("savedStampsModel", list ? std::optional<SavedStampsRef>(list) : std::nullopt, model.savedStampsModel);
    take("defaultStampDesign", json::String(j, "defaultStampDesign"), model.defaultStampDesign);
    return model;
}

namespace {

// The record and the file have a lock each. The record lock may be taken
// while the file lock is held (a save copies the record), never the other
// way round.
std::mutex recordMutex;
std::mutex fileMutex;
bool prettyPrinted = false;
bool loaded = false;
SettingsModel* currentRecord = nullptr;

SettingsModel& Record()
{
    if (currentRecord == nullptr)
        currentRecord = new SettingsModel();
    return *currentRecord;
}

const QString ReloadFunction = QStringLiteral("ReloadSettings()");

QString BackupPath()
{
    return SettingsHelper::SettingsPath() + QStringLiteral(".bak");
}

// Reads the file into a record. A file that is not JSON at all (nested
// deeper than any real settings file included), or that needed a default
// for any member, is first copied aside so that the next save cannot
// destroy what it held. One that exists but cannot be read is renamed
// aside instead, which needs no permission to read it.
SettingsModel ReadFile()
{
    const QString path = SettingsHelper::SettingsPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a file that this user may not read goes aside: none at all,
        // or one that failed to open for another reason (no descriptor
        // left, a folder in its place), stays where it is.
        if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0 || errno == ENOENT)
            return SettingsModel();
        // The message names no folder: entries also go to the back end.
        if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(BackupPath()).constData()) == 0)
            Logger::Error(QStringLiteral("Warning: UserSettings.json cannot be read (%1); it was renamed to "
                                         "UserSettings.json.bak and the defaults are used.")
                              .arg(file.errorString()),
                          false, ReloadFunction);
        else
            Logger::Error(QStringLiteral("Warning: UserSettings.json cannot be read (%1) nor renamed (%2); the "
                                         "defaults are used.")
                              .arg(file.errorString(), QString::fromLocal8Bit(std::strerror(errno))),
                          false, ReloadFunction);
        return SettingsModel();
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const std::optional<nlohmann::json> parsed = json::Parse(bytes);
    static const nlohmann::json notParsed;
    QStringList replaced;
    SettingsModel model = SettingsModel::FromJson(parsed ? *parsed : notParsed, &replaced);
    if (!replaced.isEmpty()) {
        QFile::remove(BackupPath());
        QFile::copy(path, BackupPath());
    }
    return model;
}

// Loads the file once before anything else touches the record, so that an
// export called before start-up cannot save defaults over the user's file.
void EnsureLoaded()
{
    {
        std::lock_guard lock(recordMutex);
        if (loaded)
            return;
    }
    SettingsHelper::ReloadSettings();
}

} // namespace

QString SettingsHelper::SettingsPath()
{
    static const QString path = StaticHelper::UserDataPath() + QStringLiteral("/UserSettings.json");
    return path;
}

void SettingsHelper::Initialize()
{
    {
        std::lock_guard lock(fileMutex);
        prettyPrinted = true;
    }
    // What saves killed half-way left behind.
    AtomicFile::RemoveLeftovers(SettingsPath());
    ReloadSettings();
}

void SettingsHelper::ReloadSettings()
{
    SettingsModel model;
    {
        std::lock_guard lock(fileMutex);
        model = ReadFile();
    }
    std::lock_guard lock(recordMutex);
    Record() = std::move(model);
    loaded = true;
}

void SettingsHelper::SaveSettings()
{
    EnsureLoaded();
    // The text is made under the file lock, so that of two saves on two
    // threads the newer record is always the one the file keeps, and under
    // the record lock, because the stamp list inside is shared, not copied.
    std::lock_guard lock(fileMutex);
    std::string text;
    {
        std::lock_guard recordLock(recordMutex);
        const auto json = Record().ToJson();
        text = prettyPrinted ? json.dump(2) : json.dump();
    }
    AtomicFile::Write(SettingsPath(), QByteArray::fromStdString(text));
}

SettingsModel SettingsHelper::Current()
{
    EnsureLoaded();
    std::lock_guard lock(recordMutex);
    return Record();
}

void SettingsHelper::SetCurrent(const SettingsModel& settings)
{
    EnsureLoaded();
    std::lock_guard lock(recordMutex);
    Record() = settings;
}

void SettingsHelper::Update(const std::function<void(SettingsModel&)>& change)
{
    EnsureLoaded();
    std::lock_guard lock(recordMutex);
    change(Record());
}

std::optional<SettingValue> SettingsHelper::GetSettingValue(const QString& propName)
{
    const SettingsModel s = Current();
    if (propName == QLatin1String("ShortcutsEnabled")) return s.ShortcutsEnabled;
    if (propName == QLatin1String("AutoSwitchTozuvo")) return s.AutoSwitchTozuvo;
    if (propName == QLatin1String("anchorShape")) return s.anchorShape;
    if (propName == QLatin1String("FavFeatures")) return s.FavFeatures;
    if (propName == QLatin1String("FavFeaturesEnabled")) return s.FavFeaturesEnabled;
    if (propName == QLatin1String("FlipAIEditingDirection")) return s.FlipAIEditingDirection;
    if (propName == QLatin1String("newVersion")) return s.newVersion;
    if (propName == QLatin1String("Email")) return s.Email;
    if (propName == QLatin1String("LoggedUser")) return s.LoggedUser;
    if (propName == QLatin1String("From")) return s.From;
    if (propName == QLatin1String("To")) return s.To;
    if (propName == QLatin1String("savedStampsModel")) return s.savedStampsModel;
    if (propName == QLatin1String("defaultStampDesign")) return s.defaultStampDesign;
    return std::nullopt;
}

namespace {

template <class T, class Field>
void Assign(const SettingValue& value, Field SettingsModel::*field)
{
    const T* typed = std::get_if<T>(&value);
    if constexpr (std::is_same_v<T, SavedStampsRef>) {
        if (typed != nullptr && *typed == nullptr)
            return; // no list is not a list
    }
    if (typed != nullptr)
        SettingsHelper::Update([&](SettingsModel& s) { s.*field = *typed; });
}

} // namespace

void SettingsHelper::SetSetting(const QString& propName, const SettingValue& newValue)
{
    // The anchor is written as "AnchorShape" and read as "anchorShape"; both
    // names are part of what the macro code and the windows speak.
    if (propName == QLatin1String("ShortcutsEnabled"))
        Assign<bool>(newValue, &SettingsModel::ShortcutsEnabled);
    else if (propName == QLatin1String("AutoSwitchTozuvo"))
        Assign<bool>(newValue, &SettingsModel::AutoSwitchTozuvo);
    else if (propName == QLatin1String("FlipAIEditingDirection"))
        Assign<bool>(newValue, &SettingsModel::FlipAIEditingDirection);
    else if (propName == QLatin1String("newVersion"))
        Assign<bool>(newValue, &SettingsModel::newVersion);
    else if (propName == QLatin1String("Email"))
        Assign<QString>(newValue, &SettingsModel::Email);
    else if (propName == QLatin1String("LoggedUser"))
        Assign<QString>(newValue, &SettingsModel::LoggedUser);
    else if (propName == QLatin1String("From"))
        Assign<Language>(newValue, &SettingsModel::From);
    else if (propName == QLatin1String("To"))
        Assign<Language>(newValue, &SettingsModel::To);
    else if (propName == QLatin1String("AnchorShape"))
        Assign<bool>(newValue, &SettingsModel::anchorShape);
    else if (propName == QLatin1String("savedStampsModel"))
        Assign<SavedStampsRef>(newValue, &SettingsModel::savedStampsModel);
    else
        Logger::Error(QStringLiteral("Setting Property (") + propName + QStringLiteral(") not added to switch case"),
                      false, QStringLiteral("SetSetting(propName:newValue:)"));
    SaveSettings();
}

} // namespace zuvo
