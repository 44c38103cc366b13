/*
 * Keeps one process-wide agenda settings record, loads it from savedPreferences.json under the
 * user data path and writes it back through AtomicFile. The record is loaded lazily: Current,
 * setSetting and SaveSettings read the file first if neither a reload nor SetCurrent has run. A
 * file that cannot be opened is renamed aside, and one with unreadable members is copied aside,
 * before defaults take their place. setSetting changes one member by name and saves straight away.
 */
#include "agenda/AgendaSettingsHelper.h"

#include "core/AtomicFile.h"
#include "core/Json.h"
#include "core/Logger.h"
#include "core/Paths.h"

#include <QFile>

#include <mutex>

namespace zuvo {

namespace {

// The record is the main thread's; the lock serialises the file's reads and
// writes (a save may also come from a test's or host's other thread).
std::mutex fileMutex;
// prettyPrinted is set only by Initialize, so saves before it write compact JSON; saves counts
// every save attempt, failed ones included.
bool prettyPrinted = false;
bool loaded = false;
int64_t saves = 0;

AgendaSettingsModel& Record()
{
    // Created on first call and never deleted, so the reference stays valid even during static
    // destruction.
    static AgendaSettingsModel* record = new AgendaSettingsModel();
    return *record;
}

QString BackupPath()
{
    return AgendaSettingsHelper::AgendaSettingsPath() + QStringLiteral(".bak");
}

AgendaSettingsModel ReadFile()
{
    const QString path = AgendaSettingsHelper::AgendaSettingsPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // One that exists and cannot be read goes aside before a save could
        // replace it; a rename does not replace an older backup by itself.
        if (QFile::exists(path)) {
            QFile::remove(BackupPath());
            if (QFile::rename(path, BackupPath()))
                Logger::Error(QStringLiteral("Warning: savedPreferences.json cannot be read; it was renamed to "
                                             "savedPreferences.json.bak and the defaults are used."),
                              false, QStringLiteral("ReloadSettings()"));
            else
                Logger::Error(QStringLiteral("Warning: savedPreferences.json cannot be read and could not be "
                                             "moved aside; the defaults are used."),
                              false, QStringLiteral("ReloadSettings()"));
        }
        // A missing file is not logged; it simply yields the defaults.
        return AgendaSettingsModel();
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const std::optional<nlohmann::json> parsed = json::Parse(bytes);
    // A parse failure passes this default, null json, so FromJson always receives a value and
    // reports which members it replaced.
    static const nlohmann::json notParsed;
    QStringList replaced;
    AgendaSettingsModel model = AgendaSettingsModel::FromJson(parsed ? *parsed : notParsed, &replaced);
    // The log names at most five replaced members, through mid(0, 5).
    if (!replaced.isEmpty()) {
        QFile::remove(BackupPath());
        // A copy rather than a rename keeps the file in place for the next save; QFile::copy does
        // not overwrite, hence the remove first.
        if (QFile::copy(path, BackupPath()))
            Logger::Error(QStringLiteral("Warning: savedPreferences.json had members that could not be read (")
                              + replaced.mid(0, 5).join(QStringLiteral(", "))
                              + QStringLiteral("); they take their defaults, and the file was copied to "
                                               "savedPreferences.json.bak."),
                          false, QStringLiteral("ReloadSettings()"));
        else
            Logger::Error(QStringLiteral("Warning: savedPreferences.json had members that could not be read and "
                                         "could not be copied aside; they take their defaults."),
                          false, QStringLiteral("ReloadSettings()"));
    }
    return model;
}

void EnsureLoaded()
{
    // loaded is read and written without the lock.
    if (!loaded)
        AgendaSettingsHelper::ReloadSettings();
}

// The field changes only if the variant holds exactly T; a mismatched type is dropped without a
// log, and the caller still saves.
template <class T>
void Assign(const AgendaSettingValue& value, T AgendaSettingsModel::*field)
{
    if (const T* typed = std::get_if<T>(&value))
        Record().*field = *typed;
}

} // namespace

QString AgendaSettingsHelper::AgendaSettingsPath()
{
    // Computed once on first call, so later changes to UserDataPath are not seen.
    static const QString path = StaticHelper::UserDataPath() + QStringLiteral("/savedPreferences.json");
    return path;
}

void AgendaSettingsHelper::Initialize()
{
    {
        std::lock_guard lock(fileMutex);
        // Set under the lock because SaveSettings reads it under the same lock.
        prettyPrinted = true;
    }
    // Leftovers from an interrupted atomic write are cleared before the file is read.
    AtomicFile::RemoveLeftovers(AgendaSettingsPath());
    ReloadSettings();
    // Saving right after the reload rewrites the file in pretty form, with defaults in place of
    // any replaced members.
    SaveSettings();
}

void AgendaSettingsHelper::ReloadSettings()
{
    AgendaSettingsModel model;
    {
        std::lock_guard lock(fileMutex);
        // Only the file read is locked; the record itself is assigned outside the lock.
        model = ReadFile();
    }
    Record() = std::move(model);
    loaded = true;
}

void AgendaSettingsHelper::SaveSettings()
{
    // A save before start-up would otherwise put defaults over the file.
    EnsureLoaded();
    std::lock_guard lock(fileMutex);
    // Counted before the finiteness check, so refused saves count as well.
    ++saves;
    const std::optional<nlohmann::ordered_json> json = Record().ToJson();
    if (!json) {
        Logger::Error(QStringLiteral("savedPreferences.json not written: a number is not finite."), false,
                      QStringLiteral("SaveSettings()"));
        return;
    }
    const std::string text = prettyPrinted ? json->dump(2) : json->dump();
    if (!AtomicFile::Write(AgendaSettingsPath(), QByteArray::fromStdString(text)))
        Logger::Error(QStringLiteral("savedPreferences.json could not be written."), false,
                      QStringLiteral("SaveSettings()"));
}

AgendaSettingsModel AgendaSettingsHelper::Current()
{
    EnsureLoaded();
    return Record();
}

void AgendaSettingsHelper::SetCurrent(const AgendaSettingsModel& settings)
{
    // Marking the record loaded stops a later Current from overwriting these settings with the
    // file; nothing is written until a save.
    loaded = true;
    Record() = settings;
}

int64_t AgendaSettingsHelper::SaveCount()
{
    std::lock_guard lock(fileMutex);
    return saves;
}

void AgendaSettingsHelper::setSetting(const QString& propName, const AgendaSettingValue& newValue)
{
    using M = AgendaSettingsModel;
    EnsureLoaded();
    // Names must match the member names exactly; an unknown name is logged, nothing changes, and
    // the save below still runs.
    if (propName == QLatin1String("name"))
        Assign(newValue, &M::name);
    else if (propName == QLatin1String("designName"))
        Assign(newValue, &M::designName);
    else if (propName == QLatin1String("layoutName"))
        Assign(newValue, &M::layoutName);
    else if (propName == QLatin1String("createSections"))
        Assign(newValue, &M::createSections);
    else if (propName == QLatin1String("setChildrenChapterSettings"))
        Assign(newValue, &M::setChildrenChapterSettings);
    else if (propName == QLatin1String("createSlideNumbers"))
        Assign(newValue, &M::createSlideNumbers);
    else if (propName == QLatin1String("shapeHeight"))
        Assign(newValue, &M::shapeHeight);
    else if (propName == QLatin1String("verticalSpacing"))
        Assign(newValue, &M::verticalSpacing);
    else if (propName == QLatin1String("marginTop"))
        Assign(newValue, &M::marginTop);
    else if (propName == QLatin1String("marginLeft"))
        Assign(newValue, &M::marginLeft);
    else if (propName == QLatin1String("marginBottom"))
        Assign(newValue, &M::marginBottom);
    else if (propName == QLatin1String("marginRight"))
        Assign(newValue, &M::marginRight);
    else if (propName == QLatin1String("createLinks"))
        Assign(newValue, &M::createLinks);
    else if (propName == QLatin1String("numbering"))
        Assign(newValue, &M::numbering);
    else if (propName == QLatin1String("titlePref"))
        Assign(newValue, &M::titlePref);
    else if (propName == QLatin1String("chapters"))
        Assign(newValue, &M::chapters);
    else if (propName == QLatin1String("highlightedChapter"))
        Assign(newValue, &M::highlightedChapter);
    else if (propName == QLatin1String("childrenChapters"))
        Assign(newValue, &M::childrenChapters);
    else if (propName == QLatin1String("iconPref"))
        Assign(newValue, &M::iconPref);
    else
        Logger::Error(QStringLiteral("Setting property (") + propName + QStringLiteral(") not added to switch case"),
                      false, QStringLiteral("setSetting(propName:newValue:)"));
    // Every call saves, even when nothing changed.
    SaveSettings();
}

} // namespace zuvo
