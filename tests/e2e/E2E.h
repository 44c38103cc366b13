#pragma once

#include "AddinLibrary.h"
#include "FakeBackend.h"

#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace zuvo::test {

// The built add-in, loaded once per process the way the macro code loads it.
AddinLibrary& Addin();

// Resolves an export or fails the test that asked for it.
#define ZUVO_EXPORT_FN(name)                                                                          \
    ([]() {                                                                                           \
        auto fn = ZUVO_RESOLVE(::zuvo::test::Addin(), name);                                          \
        if (fn == nullptr)                                                                            \
            ADD_FAILURE() << "export " #name " not found: " << ::zuvo::test::Addin().error();         \
        return fn;                                                                                    \
    }())

// Names of the functions that the public header declares.
std::set<std::string> DeclaredExports();
// Names in the library's dynamic symbol table that it defines.
std::set<std::string> DefinedDynamicSymbols();

// A fresh home directly below /tmp, made HOME for the process, so that the
// add-in's user data folder (fixed at its first use) lies inside it.
class TemporaryHome {
public:
    TemporaryHome();
    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    // The add-in's user data folder under this home.
    QString userData() const;
    // A file or folder in the user data folder ("/UserSettings.json").
    QString file(const QString& relative) const { return userData() + relative; }

private:
    QTemporaryDir dir;
};

// The loopback back end of this process, started on first use, with the
// add-in's server and identity addresses pointed at it. Start-up reads them,
// so call this before InitializeAddin.
zuvo::backend::FakeBackend& StartedBackend();

// Leaves a user in the settings file as one who signed in before, with
// shortcuts on; the next start-up reads it.
void RememberSignedInUser(const TemporaryHome& home);

// The suite's home, made on first use and kept for the process (the user
// data folder is fixed at its first use).
TemporaryHome& Home();

// The start most suites share, once per process before their tests: the
// suite's home (Home()), the loopback back end (StartedBackend()) unless the
// suite needs none, InitializeAddin, then the suite's own steps. Register it
// with ::testing::AddGlobalTestEnvironment.
class AddinEnvironment : public ::testing::Environment {
public:
    struct Options {
        bool backend = true;
        // Developer mode (the local log files), switched on after start-up,
        // which in developer mode would open the release notes.
        bool devMode = false;
        // What start-up must find: a settings file, an address.
        std::function<void()> beforeStart = {};
        // The suite's own set-up once the add-in runs.
        std::function<void()> afterStart = {};
    };

    AddinEnvironment() = default;
    explicit AddinEnvironment(Options options) : options(std::move(options)) {}

    void SetUp() override;

private:
    Options options;
};

// Fails the test and closes every add-in window when a window is still open
// 10 s after the watchdog was made, so that a modal export stuck on a key
// that did nothing returns instead of hanging the suite.
class Watchdog {
public:
    Watchdog()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 10 s";
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        timer.start(10000);
    }

private:
    QTimer timer;
};

// A host predicate that always answers yes.
inline VbaBool Yes()
{
    return -1;
}

QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& content);

} // namespace zuvo::test
