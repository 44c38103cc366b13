#pragma once

// What the template suites share: a home of their own (the user data folder
// is fixed for the process), the back end and its search server, and the
// bearer rule with a fixed token. Set up once, before any test runs.

#include "FakeBackend.h"
#include "auth/AccessToken.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "templates/InsertTemplateHelper.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuvo::test {

inline backend::FakeBackend& TemplatesBackend()
{
    static auto* backend = new backend::FakeBackend;
    return *backend;
}

class TemplatesEnvironment : public ::testing::Environment {
public:
    // developerMode: the log file is written (the suite reads it).
    explicit TemplatesEnvironment(bool developerMode) : developerMode(developerMode) {}

    void SetUp() override
    {
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        ASSERT_GT(TemplatesBackend().start(), 0);
        qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(TemplatesBackend().baseUrl()));
        qputenv("ZUVO_SEARCH_SERVER_URL", QByteArray::fromStdString(TemplatesBackend().searchServerUrl()));
        Logger::Init();
        if (developerMode) {
            QDir().mkpath(StaticHelper::UserDataPath());
            QFile marker(StaticHelper::UserDataPath() + QStringLiteral("/DevMode"));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        InsertTemplateHelper::SetAuthorization([](const QUrl& url) {
            return QByteArray("Bearer ") + (AuthenticationManager::SendsBearerTo(url) ? "test-token" : "");
        });
        InsertTemplateHelper::Initialize();
    }

private:
    const bool developerMode;
};

} // namespace zuvo::test
