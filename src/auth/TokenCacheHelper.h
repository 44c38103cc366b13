#pragma once

#include "auth/IdentityTypes.h"

#include <QList>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace zuvo::identity {

// The identity client's lasting memory: the signed-in accounts with their
// refresh tokens, in one file of the user data folder that only its owner can
// read, replaced whole on every change. Access tokens never reach the file.
// Nothing here is ever logged. Safe to use from any thread.
class TokenCacheHelper {
public:
    // The user data folder + "/msalcache.bin".
    static QString cacheFilePath();

    explicit TokenCacheHelper(QString path = cacheFilePath());

    struct Entry {
        Account account;
        QString refreshToken;
    };

    std::optional<Entry> current() const;
    QList<Entry> entries() const;
    std::optional<Entry> find(const QString& identifier) const;

    // Stores the entry and makes it the current account.
    bool store(const Entry& entry);
    // Replaces the refresh token of an account only while that account is
    // still cached and still holds expectedToken, so that a refresh that
    // overlapped a sign-out or another refresh cannot bring back or roll back
    // what was removed or rotated. False when nothing was written.
    bool rotate(const QString& identifier, const QString& expectedToken, const QString& newToken);
    // Forgets the account; true when it was cached.
    bool remove(const QString& identifier);

private:
    struct State {
        QString current;
        QList<Entry> entries;
    };
    State load() const;
    bool save(const State& state) const;

    QString path;
    mutable std::mutex mutex;
};

} // namespace zuvo::identity
