#pragma once

// What the translation suites share: a temporary home, the loopback back end
// (also the identity, translation and generative-text services) and a
// sign-in page without a window. The addresses are fixed at their first use,
// so all of it is set up once, before any test runs.

#include "AuthTestEnvironment.h"
#include "TestSupport.h"
#include "TranslationService.h"
#include "auth/AzureHelper.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace zuvo::test {

// The sign-in suites' environment, with the connectivity check answered by
// the back end and an identity service that approves at once.
class TranslateTestEnvironment : public AuthTestEnvironment {
public:
    static backend::TranslationService& Service() { return Backend().translation(); }

    void SetUp() override
    {
        AuthTestEnvironment::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(Backend().connectivityUrls()));
        Identity().setOutcome(backend::IdentityProvider::Outcome::Approve);
        Identity().setTokenLifetime(std::chrono::seconds(3600));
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
