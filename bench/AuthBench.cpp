// The bearer token's fast path: a fresh token is handed out without asking
// the identity service, once per back-end request.
#include "auth/AccessToken.h"
#include "core/AuthenticationManager.h"
#include "auth/AzureHelper.h"
#include "FakeBackend.h"
#include "HeadlessAuthenticator.h"
#include "IdentityProvider.h"
#include "auth/OAuthProtocol.h"
#include "core/UrlSession.h"

#include <QApplication>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

// Calls run back to back on a token that main has already obtained; DoNotOptimize keeps each
// result alive.
void BM_GetAccessTokenFresh(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AuthenticationManager::GetAccessToken());
}
BENCHMARK(BM_GetAccessTokenFresh);

void BM_AuthorizeRequest(benchmark::State& state)
{
    // The URL is built once; each iteration authorises a fresh request, so no header is left over
    // from the one before.
    const QUrl url(AuthenticationManager::ServerApiUrl() + QStringLiteral("/api/Icons/Search"));
    for (auto _ : state) {
        QNetworkRequest request(url);
        AuthenticationManager::AuthorizeRequest(request);
        benchmark::DoNotOptimize(request);
    }
}
BENCHMARK(BM_AuthorizeRequest);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    backend::FakeBackend backend;
    // A negative result from start() ends the run with status 1 before any benchmark runs.
    if (backend.start() < 0)
        return 1;
    backend.identity().setOutcome(backend::IdentityProvider::Outcome::Approve);
    // Both the API and the identity URL point at the fake backend, and are set before the helper
    // is initialised and sign-in is attempted.
    qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(backend.baseUrl()));
    qputenv("ZUVO_IDENTITY_URL", QByteArray::fromStdString(backend.baseUrl()));
    AzureHelper::Initialize();
    AzureHelper::PublicClientApp()->setWebAuthenticator(zuvo::test::HeadlessAuthenticator());
    // Benchmarks run only when interactive sign-in succeeds and yields a non-empty token;
    // otherwise the run ends with status 1.
    if (AzureHelper::SignInInteractive() != AzureHelper::AzureSignInResult::Success || AuthenticationManager::GetAccessToken().isEmpty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
