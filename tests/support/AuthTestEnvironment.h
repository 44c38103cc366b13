#pragma once

// What the sign-in suites share: a temporary home, the loopback back end
// (which is also the identity service) and a sign-in page without a window,
// which fetches the authorize address and hands back the redirect it answers
// with. The addresses are fixed at their first use, so all of it is set up
// once, before any test runs.

#include "core/AuthenticationManager.h"
#include "auth/AzureHelper.h"
#include "FakeBackend.h"
#include "HeadlessAuthenticator.h"
#include "IdentityProvider.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"
#include "TestSupport.h"
#include "auth/TokenCacheHelper.h"
#include "core/UrlSession.h"

#include <QNetworkRequest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuvo::test {

using Outcome = backend::IdentityProvider::Outcome;

class AuthTestEnvironment : public ::testing::Environment {
public:
    static backend::FakeBackend& Backend()
    {
        static auto* backend = new backend::FakeBackend();
        return *backend;
    }

    static backend::IdentityProvider& Identity() { return Backend().identity(); }

    void SetUp() override
    {
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        ASSERT_GT(Backend().start(), 0);
        const QByteArray base = QByteArray::fromStdString(Backend().baseUrl());
        qputenv("ZUVO_SERVER_API_URL", base);
        qputenv("ZUVO_IDENTITY_URL", base);
        qputenv("ZUVO_UPDATE_URL", QByteArray::fromStdString(Backend().installerUrl()));
        Logger::Init();
        SettingsHelper::Initialize();
        AzureHelper::Initialize();
        auto client = AzureHelper::PublicClientApp();
        ASSERT_NE(client, nullptr);
        client->setWebAuthenticator(HeadlessAuthenticator());
    }
};

// Back to nobody signed in, no cached account and the default scripts.
inline void ResetSignIn()
{
    AzureHelper::SignOut();
    PumpUntil([] { return identity::TokenCacheHelper().entries().isEmpty(); });
    auto& identity = AuthTestEnvironment::Identity();
    identity.setOutcome(Outcome::Approve);
    identity.setResetOutcome(Outcome::Approve);
    identity.setStateOverride("");
    // Tokens the client does not reuse from its memory, so that every silent
    // request reaches the service, yet not due for a refresh.
    identity.setTokenLifetime(std::chrono::seconds(200));
    identity.setTokenDelay(std::chrono::milliseconds(0));
    identity.setIdTokenPatch(nullptr);
    identity.setOmitIdTokenOnRefresh(false);
    identity.setTokenError(0, std::string());
}

inline QString Setting(const char* name)
{
    return SettingsHelper::GetSetting<QString>(QString::fromLatin1(name)).value_or(QStringLiteral("<none>"));
}

} // namespace zuvo::test
