// Sign-in as the macro code does it after start-up: the sign-in request
// handed over, a silent sign-in, the interactive one when that finds nobody,
// then an update check.
#include "../Tour.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

struct Outcome {
    bool called = false;
    VbaBool success = 0;
    int32_t result = -1;
};
Outcome silentOutcome;
Outcome signInOutcome;
Outcome updateOutcome;

void SignInRequested() {}
void SilentDone(VbaBool success) { silentOutcome = {true, success, 0}; }
void SignInDone(VbaBool success, int32_t result) { signInOutcome = {true, success, result}; }
void UpdateDone(VbaBool available) { updateOutcome = {true, available, 0}; }

// Runs the program's event loop until the outcome arrives.
bool Await(const Outcome& outcome, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (outcome.called || clock.elapsed() > seconds * 1000)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    return outcome.called;
}

// The user the add-in remembers, as its settings file holds it. The add-in's
// folder lies in the Library folder of the home's first two folders.
QString RememberedUser()
{
    const QStringList home = QDir::cleanPath(QDir::homePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString library = QLatin1Char('/') + QStringList(home.mid(0, 2)).join(QLatin1Char('/')) + QStringLiteral("/Library");
    QFile file(library + QStringLiteral("/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo/UserSettings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no settings)");
    const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    return settings.value(QStringLiteral("LoggedUser")).toString() + QStringLiteral(" <")
        + settings.value(QStringLiteral("Email")).toString() + QStringLiteral(">");
}

} // namespace

ZUVO_TOUR_STEP(150, "sign in and check for updates")
{
    auto setLoginFn = ZUVO_RESOLVE(context.addin, setLogin);
    auto signInSilentFn = ZUVO_RESOLVE(context.addin, SignInSilent);
    auto signInFn = ZUVO_RESOLVE(context.addin, SignIn);
    auto checkForUpdatesFn = ZUVO_RESOLVE(context.addin, CheckForUpdates);
    if (setLoginFn == nullptr || signInSilentFn == nullptr || signInFn == nullptr || checkForUpdatesFn == nullptr) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }
    context.report(QStringLiteral("host: setLogin() -> %1").arg(setLoginFn(&SignInRequested)));

    context.report(QStringLiteral("host: SignInSilent() -> %1").arg(signInSilentFn(&SilentDone)));
    if (!Await(silentOutcome, 30)) {
        context.report(QStringLiteral("host: the silent sign-in did not answer"));
        return false;
    }
    context.report(QStringLiteral("host: silent sign-in: %1").arg(silentOutcome.success != 0 ? "signed in" : "nobody remembered"));

    if (silentOutcome.success == 0) {
        context.report(QStringLiteral("host: SignIn() -> %1").arg(signInFn(&SignInDone)));
        if (!Await(signInOutcome, 90)) {
            context.report(QStringLiteral("host: the sign-in did not answer"));
            return false;
        }
        context.report(QStringLiteral("host: sign-in: success %1, result %2").arg(signInOutcome.success).arg(signInOutcome.result));
        if (signInOutcome.result != 3)
            return false;
    }
    context.report(QStringLiteral("host: signed in as %1").arg(RememberedUser()));

    context.report(QStringLiteral("host: CheckForUpdates() -> %1").arg(checkForUpdatesFn(&UpdateDone)));
    if (!Await(updateOutcome, 30)) {
        context.report(QStringLiteral("host: the update check did not answer"));
        return false;
    }
    context.report(QStringLiteral("host: update available: %1").arg(updateOutcome.success != 0 ? "yes" : "no"));
    return true;
}
