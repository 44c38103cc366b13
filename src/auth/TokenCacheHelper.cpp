#include "auth/TokenCacheHelper.h"

#include "core/AtomicFile.h"
#include "core/Json.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zuvo::identity {

QString TokenCacheHelper::cacheFilePath()
{
    return StaticHelper::UserDataPath() + QStringLiteral("/msalcache.bin");
}

TokenCacheHelper::TokenCacheHelper(QString path)
    : path(std::move(path))
{
}

// The file is read at every access: it is small, and another process of the
// same user (a second copy of the program) may have changed it.
TokenCacheHelper::State TokenCacheHelper::load() const
{
    State state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    const QByteArray bytes = file.readAll();
    const std::optional<nlohmann::json> parsed = json::Parse(bytes);
    if (!parsed || !parsed->is_object())
        return state;
    const nlohmann::json& j = *parsed;
    state.current = json::String(j, "current").value_or(QString());
    auto accounts = j.find("accounts");
    if (accounts == j.end() || !accounts->is_array())
        return state;
    for (const auto& item : *accounts) {
        if (!item.is_object())
            continue;
        Entry entry;
        entry.account.identifier = json::String(item, "identifier").value_or(QString());
        entry.account.username = json::String(item, "username").value_or(QString());
        entry.account.name = json::String(item, "name").value_or(QString());
        entry.account.authority = json::String(item, "authority").value_or(QString());
        entry.refreshToken = json::String(item, "refreshToken").value_or(QString());
        if (!entry.account.identifier.isEmpty() && !entry.refreshToken.isEmpty())
            state.entries.append(entry);
    }
    return state;
}

bool TokenCacheHelper::save(const State& state) const
{
    if (state.entries.isEmpty()) {
        // Nothing worth keeping: no file at all is the safest empty cache.
        return !QFileInfo::exists(path) || QFile::remove(path);
    }
    nlohmann::ordered_json j;
    j["current"] = state.current.toStdString();
    j["accounts"] = nlohmann::ordered_json::array();
    for (const Entry& entry : state.entries) {
        nlohmann::ordered_json item;
        item["identifier"] = entry.account.identifier.toStdString();
        item["username"] = entry.account.username.toStdString();
        item["name"] = entry.account.name.toStdString();
        item["authority"] = entry.account.authority.toStdString();
        item["refreshToken"] = entry.refreshToken.toStdString();
        j["accounts"].push_back(item);
    }
    QDir().mkpath(QFileInfo(path).path());
    // The new file is created readable by its owner only before any byte is
    // written, and then renamed over the old one.
    return AtomicFile::Write(path, QByteArray::fromStdString(j.dump()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<TokenCacheHelper::Entry> TokenCacheHelper::current() const
{
    std::lock_guard lock(mutex);
    const State state = load();
    for (const Entry& entry : state.entries) {
        if (entry.account.identifier == state.current)
            return entry;
    }
    return std::nullopt;
}

QList<TokenCacheHelper::Entry> TokenCacheHelper::entries() const
{
    std::lock_guard lock(mutex);
    return load().entries;
}

std::optional<TokenCacheHelper::Entry> TokenCacheHelper::find(const QString& identifier) const
{
    std::lock_guard lock(mutex);
    for (const Entry& entry : load().entries) {
        if (entry.account.identifier == identifier)
            return entry;
    }
    return std::nullopt;
}

bool TokenCacheHelper::store(const Entry& entry)
{
    std::lock_guard lock(mutex);
    State state = load();
    state.entries.removeIf([&](const Entry& e) { return e.account.identifier == entry.account.identifier; });
    state.entries.append(entry);
    state.current = entry.account.identifier;
    return save(state);
}

bool TokenCacheHelper::rotate(const QString& identifier, const QString& expectedToken, const QString& newToken)
{
    std::lock_guard lock(mutex);
    State state = load();
    for (Entry& entry : state.entries) {
        if (entry.account.identifier == identifier && entry.refreshToken == expectedToken) {
            entry.refreshToken = newToken;
            return save(state);
        }
    }
    return false;
}

bool TokenCacheHelper::remove(const QString& identifier)
{
    std::lock_guard lock(mutex);
    State state = load();
    const auto removed = state.entries.removeIf([&](const Entry& e) { return e.account.identifier == identifier; });
    if (removed == 0)
        return false;
    if (state.current == identifier)
        state.current.clear();
    return save(state);
}

} // namespace zuvo::identity
