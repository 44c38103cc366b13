#pragma once

// What the icon suites share: a temporary home, a temporary folder whose
// path holds a character outside the BMP, the loopback back end (also the
// identity and icon service) and a sign-in page without a window. The
// addresses and the temporary folder are fixed at their first use, so all of
// it is set up once, before any test runs.

#include "FakeBackend.h"
#include "HeadlessAuthenticator.h"
#include "IconService.h"
#include "IdentityProvider.h"
#include "TestSupport.h"
#include "auth/AzureHelper.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"
#include "core/TempFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace zuvo::test {

class IconsTestEnvironment : public ::testing::Environment {
public:
    static backend::FakeBackend& Backend()
    {
        static auto* backend = new backend::FakeBackend();
        return *backend;
    }
    static backend::IconService& Icons() { return Backend().icons(); }

    // The temporary folder's parent, named with U+1D11E.
    static QString TempParent()
    {
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zuvo-icons-\U0001D11E-XXXXXX"));
        return folder.path();
    }

    void SetUp() override
    {
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        ASSERT_FALSE(TempParent().isEmpty());
        qputenv("TMPDIR", TempParent().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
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

// Back to the service's defaults.
inline void ResetIconService()
{
    auto& icons = IconsTestEnvironment::Icons();
    icons.setSearchStatus(200);
    icons.setCategoriesStatus(200);
    icons.setDownloadStatus(200);
    icons.setDelay(std::chrono::milliseconds(0));
    icons.setSearchBody(std::nullopt);
    icons.setCategoriesBody(std::nullopt);
    icons.setFirstFormFails(false);
    icons.setForeignSvgOrigin(false);
    icons.setIconCount(0);
    icons.setOversizedDownload(false);
    icons.setBrokenPreviews({});
    icons.setBearerRequired(true);
    IconsTestEnvironment::Backend().setConnectivity(200, 200);
    IconsTestEnvironment::Backend().setConnectivityDelay(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
}

// The requests to path once at least count have been recorded: the back
// end records a request after its answer has gone out.
inline std::vector<backend::RecordedRequest> RequestsTo(const std::string& path, std::size_t count)
{
    auto& backend = IconsTestEnvironment::Backend();
    PumpUntil([&] { return backend.requestsTo(path).size() >= count; }, std::chrono::seconds(3));
    return backend.requestsTo(path);
}

// Every request once at least count to paths starting with prefix are in.
inline std::vector<backend::RecordedRequest> RequestsUnder(const std::string& prefix, std::size_t count)
{
    auto& backend = IconsTestEnvironment::Backend();
    auto matching = [&] {
        std::vector<backend::RecordedRequest> found;
        for (const auto& request : backend.requests()) {
            if (request.path.rfind(prefix, 0) == 0)
                found.push_back(request);
        }
        return found;
    };
    PumpUntil([&] { return matching().size() >= count; }, std::chrono::seconds(3));
    return matching();
}

// The remote log records of one function that have arrived within a short
// settling time (records travel on the logger's own thread).
inline std::vector<std::string> LogMessagesOf(const std::string& function, std::size_t atLeast = 1)
{
    std::vector<std::string> messages;
    auto collect = [&] {
        messages.clear();
        for (const auto& request : IconsTestEnvironment::Backend().requestsTo("/api/LoggingService/Log")) {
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
