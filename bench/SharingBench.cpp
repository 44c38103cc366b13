// Sharing and referrals: the e-mail test on 100 graphemes and on the input
// that once backtracked (target: under 10 µs), isValid over 1,000 entries
// (10 ms), the size question (50 µs), the chooser and the panel from call to
// shown, offscreen (20 ms and 30 ms), a referral from send to result on
// loopback (30 ms), and the longest stall of the main loop while the send
// waits for a token refresh of 1 s (5 ms). Signed in against the loopback
// back end in a home of its own.
#include "FakeBackend.h"
#include "HeadlessAuthenticator.h"
#include "IdentityProvider.h"
#include "auth/AccessToken.h"
#include "auth/AzureHelper.h"
#include "core/Logger.h"
#include "core/SettingsHelper.h"
#include "platform/View.h"
#include "sharing/EmailPresentationHelper.h"
#include "sharing/ReferAFriendState.h"
#include "sharing/ReferralClient.h"
#include "sharing/Validators.h"
#include "sharing/ui/ReferAFriend.h"
#include "sharing/ui/SendPresentationUIView.h"
#include "sharing/ui/UIHelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>

using namespace zuvo;

namespace {

// Set in main before any benchmark runs; the stall benchmark changes the identity delay through
// it.
backend::FakeBackend* server = nullptr;

// Runs the event loop in passes of at most 1 ms until done() holds or the limit passes, then asks
// done() once more, so a condition met right at the deadline still returns true.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// Concatenates copies of item: Repeat("ab", 3) is "ababab", and zero or fewer times gives an empty
// string.
QString Repeat(const QString& item, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += item;
    return text;
}

void BM_EmailTest100Graphemes(benchmark::State& state)
{
    // 94 letters outside the BMP, "@" and "ex.de": 100 graphemes, a match.
    const QString text = Repeat(QStringLiteral("\U0001D49C"), 94) + QStringLiteral("@ex.de");
    // QString keeps each letter outside the BMP as a surrogate pair, so the text is 188 + 6 = 194
    // UTF-16 units for its 100 graphemes.
    for (auto _ : state)
        benchmark::DoNotOptimize(validators::emailValidator(text));
}
BENCHMARK(BM_EmailTest100Graphemes)->Unit(benchmark::kMicrosecond);

void BM_EmailTestBacktrackingInput(benchmark::State& state)
{
    // An 11-unit prefix with 44 copies of the two units \a: 11 + 88 = 99 units.
    const QString text = QStringLiteral("a@[1.1.1.a:") + Repeat(QStringLiteral("\\a"), 44);
    for (auto _ : state)
        benchmark::DoNotOptimize(validators::emailValidator(text));
}
BENCHMARK(BM_EmailTestBacktrackingInput)->Unit(benchmark::kMicrosecond);

void BM_EmailTest101Graphemes(benchmark::State& state)
{
    // 95 letters and the 6 units of "@ex.de" make 101, one past the 100 of the first case.
    const QString text = Repeat(QStringLiteral("a"), 95) + QStringLiteral("@ex.de");
    for (auto _ : state)
        benchmark::DoNotOptimize(validators::emailValidator(text));
}
BENCHMARK(BM_EmailTest101Graphemes)->Unit(benchmark::kMicrosecond);

void BM_IsValid1000Entries(benchmark::State& state)
{
    ReferAFriendState form;
    // 1,000 distinct addresses, friend0 to friend999, none equal to the own address given to
    // isValid.
    for (int i = 0; i < 1000; ++i)
        form.emailList << QStringLiteral("friend%1@example.com").arg(i);
    const std::optional<QString> own = QStringLiteral("ada@example.com");
    for (auto _ : state)
        benchmark::DoNotOptimize(form.isValid(own));
}
BENCHMARK(BM_IsValid1000Entries)->Unit(benchmark::kMillisecond);

// Starts at -1, so a run where the callback is never called fails the check after the loop.
int32_t answer = -1;
void Answer(int32_t proceed)
{
    answer = proceed;
}

void BM_CheckFileSize(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/deck.pptx");
    QFile file(path);
    // resize extends the empty file to that size without writing content; failure in open or
    // resize skips the benchmark.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(26214400)) {
        state.SkipWithError("no file");
        return;
    }
    file.close();
    // Converted once, outside the loop, and kept alive so the pointer passed each call stays
    // valid.
    const std::u16string units = path.toStdU16String();
    for (auto _ : state)
        EmailPresentationHelper::checkFileSizeNative(units.c_str(), &Answer, {});
    if (answer != 1)
        state.SkipWithError("wrong answer");
}
BENCHMARK(BM_CheckFileSize)->Unit(benchmark::kMicrosecond);

void BM_ChooserShown(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const WindowRef window = View::ShowWindow(new SendPresentationUIView(false), SendPresentationUIView::WindowStyle);
        PumpUntil([&] { return window->isVisible(); });
        // Manual time spans construction to visibility; the close below falls outside it.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        window->close();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ChooserShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PanelShown(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        UIHelper::showReferAFriend();
        PumpUntil([] { return UIHelper::OpenPanel() != nullptr && UIHelper::OpenPanel()->isVisible(); });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        UIHelper::CloseView();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PanelShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SendToResult(benchmark::State& state)
{
    const ReferToAFriendRequest request{{QStringLiteral("grace@example.com")}};
    for (auto _ : state) {
        // -1 means pending; the callback sets 1 on success and 0 on failure.
        std::atomic<int> result{-1};
        QElapsedTimer timer;
        timer.start();
        ReferralClient::sendRequestToReferZuvoToFriendsAsync(request, [&](bool ok) { result = ok ? 1 : 0; });
        PumpUntil([&] { return result >= 0; });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // A failed send and a send still pending after the 10 s limit both skip.
        if (result != 1)
            state.SkipWithError("the referral failed");
    }
}
BENCHMARK(BM_SendToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The longest gap between two turns of the main loop while a send waits for
// a refresh of 1 s on its worker.
void BM_MainLoopStallDuringRefresh(benchmark::State& state)
{
    const ReferToAFriendRequest request{{QStringLiteral("grace@example.com")}};
    // Every token request now waits 1 s at the identity service; the delay is set back to 0 after
    // the loop.
    server->identity().setTokenDelay(std::chrono::milliseconds(1000));
    for (auto _ : state) {
        // Reset before each send so every iteration starts from the same token state.
        AuthenticationManager::ResetToken();
        std::atomic<int> result{-1};
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        ReferralClient::sendRequestToReferZuvoToFriendsAsync(request, [&](bool ok) { result = ok ? 1 : 0; });
        // Taken after the send call returns, so time spent inside the call is not counted as a
        // gap.
        last = clock.nsecsElapsed();
        while (result < 0 && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const qint64 now = clock.nsecsElapsed();
            // Gap between successive passes: passes ending at 3, 4 and 12 ms make longest 8 ms.
            longest = std::max(longest, now - last);
            last = now;
        }
        // The reported time is the longest gap, not the whole wait, which goes to the waited_ms
        // counter instead.
        state.SetIterationTime(longest / 1e9);
        state.counters["waited_ms"] = static_cast<double>(clock.elapsed());
        if (result != 1)
            state.SkipWithError("the referral failed");
    }
    server->identity().setTokenDelay(std::chrono::milliseconds(0));
}
// Three iterations, as each waits about a second for the token.
BENCHMARK(BM_MainLoopStallDuringRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QStringLiteral("/tmp/zuvo-bench-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    server = new backend::FakeBackend();
    // A negative result from start() ends the program with code 1.
    if (server->start() < 0)
        return 1;
    server->identity().setOutcome(backend::IdentityProvider::Outcome::Approve);
    // Tokens the client does not keep in its memory: a refresh reaches the
    // identity service.
    server->identity().setTokenLifetime(std::chrono::seconds(200));
    // Both the API and the identity URL point at the same loopback server.
    qputenv("ZUVO_SERVER_API_URL", QByteArray::fromStdString(server->baseUrl()));
    qputenv("ZUVO_IDENTITY_URL", QByteArray::fromStdString(server->baseUrl()));
    Logger::Init();
    SettingsHelper::Initialize();
    AzureHelper::Initialize();
    AzureHelper::PublicClientApp()->setWebAuthenticator(zuvo::test::HeadlessAuthenticator());
    // Without a successful sign-in and a non-empty token the program exits with 1 before any
    // benchmark.
    if (AzureHelper::SignInInteractive() != AzureHelper::AzureSignInResult::Success || AuthenticationManager::GetAccessToken().isEmpty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
