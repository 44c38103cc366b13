// The release notes through the built library, against the loopback back
// end.
#include "core/BuildConfig.h"
#include "E2E.h"
#include "FakeBackend.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zuvo::test;
using zuvo::backend::FakeBackend;

namespace {

// Every request check goes through the one backend that StartedBackend returns.
FakeBackend& Backend()
{
    return StartedBackend();
}

// Neither developer mode nor an update: start-up shows no notes.
const auto* environment = ::testing::AddGlobalTestEnvironment(new AddinEnvironment);

std::vector<QWidget*> ShownReleaseNotes()
{
    std::vector<QWidget*> shown;
    // Finds the notes widget by object name in each visible window, so the result has one entry
    // per open notes window.
    for (QWidget* window : VisibleWindows()) {
        if (auto* notes = window->findChild<QWidget*>(QStringLiteral("showReleaseNotess")))
            shown.push_back(notes);
    }
    return shown;
}

std::string RunningVersion()
{
    // The version the running library reports depends on the installed-folder setting: the project
    // version when it is set, otherwise this fixed string.
    return ZUVO_PROGRAM_FOLDER_INSTALLED ? ZUVO_PROJECT_VERSION : "99.99.99.99";
}

class ReleaseNotes : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Closes every window and pumps, so the next test starts with no notes on screen.
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }
};

TEST_F(ReleaseNotes, StartUpWithoutAnUpdateShowsNone)
{
    // This holds only because the global environment starts the add-in without developer mode and
    // without an update.
    EXPECT_TRUE(ShownReleaseNotes().empty());
}

TEST_F(ReleaseNotes, ShowsTheNotesOfTheRunningVersion)
{
    // Clearing first means only requests caused by this call are checked below.
    Backend().clearRequests();
    ZUVO_EXPORT_FN(showReleaseNotes)();
    const std::vector<QWidget*> shown = ShownReleaseNotes();
    // No pump runs before this check, so the window must already exist when the export returns.
    ASSERT_EQ(shown.size(), 1u) << "the window is on screen when the export returns";
    EXPECT_EQ(shown[0]->property("fromVersion").toString().toStdString(), RunningVersion());

    QObject* model = shown[0]->findChild<QObject*>(QStringLiteral("viewModel"));
    ASSERT_NE(model, nullptr);
    // Loading goes through the backend on later event passes, so the test pumps for up to 15s
    // until the view model reports it has finished.
    ASSERT_TRUE(PumpUntil([&] { return model->property("didFinishLoading").toBool(); }, 15s));
    EXPECT_EQ(model->property("pageTitle").toString().toStdString(), FakeBackend::ReleaseNotesTitle());
    const std::string expected = "/ReleaseNotes/Retrieve?fromVersion=" + RunningVersion() + "&OS=MacOS";
    const auto requests = Backend().requestsTo("/ReleaseNotes/Retrieve");
    ASSERT_FALSE(requests.empty());
    // Every request to the endpoint must carry the running version and the OS parameter, not just
    // the first one.
    for (const auto& request : requests)
        EXPECT_EQ(request.target, expected);
}

TEST_F(ReleaseNotes, EachCallOpensAnotherWindowAndCloseAllClosesThem)
{
    ZUVO_EXPORT_FN(showReleaseNotes)();
    ZUVO_EXPORT_FN(showReleaseNotes)();
    EXPECT_EQ(ShownReleaseNotes().size(), 2u);
    // No pump runs between closing and checking, so the windows must be gone when closeAllWindows
    // returns.
    ZUVO_EXPORT_FN(closeAllWindows)();
    EXPECT_TRUE(ShownReleaseNotes().empty());
}

} // namespace
