#pragma once

// What the translation suites share: a temporary home, the loopback back end
// (also the identity, translation and generative-text services) and a
// sign-in page without a window. The addresses are fixed at their first use,
// so all of it is set up once, before any test runs.

#include "FakeBackend.h"
#include "HeadlessAuthenticator.h"
#include "IdentityProvider.h"
#include "TestSupport.h"
#include "TranslationService.h"
#include "auth/AzureHelper.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace zuvo::test {

class TranslateTestEnvironment : public ::testing::Environment {
public:
    static backend::FakeBackend& Backend()
    {
        static auto* backend = new backend::FakeBackend();
        return *backend;
    }
    static backend::TranslationService& Service() { return Backend().translation(); }

    void SetUp() override
    {
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        ASSERT_GT(Backend().start(), 0);
        const QByteArray base = QByteArray::fromStdString(Backend().baseUrl());
        qputenv("ZUVO_SERVER_API_URL", base);
        qputenv("ZUVO_IDENTITY_URL", base);
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(Backend().connectivityUrls()));
        Logger::Init();
        SettingsHelper::Initialize();
        AzureHelper::Initialize();
        auto client = AzureHelper::PublicClientApp();
        ASSERT_NE(client, nullptr);
        client->setWebAuthenticator(HeadlessAuthenticator());
        Backend().identity().setOutcome(backend::IdentityProvider::Outcome::Approve);
        Backend().identity().setTokenLifetime(std::chrono::seconds(3600));
    }
};

inline void SignIn()
{
    ASSERT_EQ(AzureHelper::SignInInteractive(), AzureHelper::AzureSignInResult::Success);
}

inline void SignOut()
{
    AzureHelper::SignOut();
}

inline void ResetTranslationService()
{
    auto& service = TranslateTestEnvironment::Service();
    service.setLanguages(backend::TranslationService::DefaultLanguages());
    service.setLanguageMode(backend::TranslationService::LanguageMode::List);
    service.setLatency(std::chrono::milliseconds(0));
    service.resetPeaks();
    TranslateTestEnvironment::Backend().setConnectivity(200, 200);
}

// The requests to path once at least count have been recorded: the back
// end records a request after its answer has gone out.
inline std::vector<backend::RecordedRequest> RequestsTo(const std::string& path, std::size_t count)
{
    auto& backend = TranslateTestEnvironment::Backend();
    PumpUntil([&] { return backend.requestsTo(path).size() >= count; }, std::chrono::seconds(3));
    return backend.requestsTo(path);
}

// The remote log records of one function that have arrived within a short
// settling time (records travel on the logger's own thread).
inline std::vector<std::string> LogMessagesOf(const std::string& function, std::size_t atLeast = 1)
{
    std::vector<std::string> messages;
    auto collect = [&] {
        messages.clear();
        for (const auto& request : TranslateTestEnvironment::Backend().requestsTo("/api/LoggingService/Log")) {
            const auto record = nlohmann::json::parse(request.body, nullptr, false);
            if (record.is_object() && record.value("execfuntion", std::string()) == function)
                messages.push_back(record.value("message", std::string()));
        }
        return messages.size() >= atLeast;
    };
    PumpUntil(collect, std::chrono::seconds(3));
    Pump(std::chrono::milliseconds(150));
    collect();
    return messages;
}

} // namespace zuvo::test
