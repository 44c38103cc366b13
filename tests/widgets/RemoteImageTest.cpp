// The remote image view and its loader against the loopback back end: the
// requests each appearance makes, what the view shows, and fetches replaced
// or dropped.
#include "FakeBackend.h"
#include "Pictures.h"
#include "TestSupport.h"
#include "widgets/CustomAsyncImage.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace zuvo;
using namespace zuvo::test;
using zuvo::backend::DrawPng;
using zuvo::backend::FakeBackend;

namespace {

// Fill colours given to DrawPng. They are compared with Centre's result, which masks off the alpha
// byte.
constexpr std::uint32_t Red = 0xCC2020;
constexpr std::uint32_t Blue = 0x2040CC;

class RemoteImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake back end must start before any URL can be built. An assertion failure in SetUp
        // stops the test.
        ASSERT_GT(backend.start(), 0);
    }

    QUrl url(const std::string& name) const { return QUrl(QString::fromStdString(backend.fileUrl(name))); }

    // Filters every recorded request down to the path that url() points at for this file.
    std::vector<backend::RecordedRequest> requestsFor(const std::string& name) const
    {
        return backend.requestsTo("/files/" + name);
    }

    // A view in a window of its own, with a label as its placeholder.
    std::unique_ptr<QWidget> window(const QUrl& address, CustomAsyncImage** view)
    {
        // The view is a child of the returned host, so destroying the host deletes the view too.
        // The view is 50 by 50 inside an 80 by 80 host.
        auto host = std::make_unique<QWidget>();
        host->resize(80, 80);
        *view = new CustomAsyncImage(address, [] { return new QLabel(QStringLiteral("loading")); }, host.get());
        (*view)->setGeometry(0, 0, 50, 50);
        return host;
    }

    // The picture's colour at its centre.
    static QRgb Centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 4) & 0xFFFFFF; }

    FakeBackend backend;
};

TEST_F(RemoteImage, APictureIsShownAfterOnePlainRequest)
{
    backend.setFile("a.png", {200, DrawPng(400, 400, Red)});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("a.png"), &view);
    // The loader is created when the view is first shown, not when it is constructed.
    EXPECT_EQ(view->loader(), nullptr) << "no loader before the view is shown";
    host->show();
    ASSERT_TRUE(PumpUntil([&] { return view->showsPicture(); }));
    EXPECT_FALSE(view->placeholder()->isVisible());
    EXPECT_EQ(view->property("zuvoState").toString(), QStringLiteral("picture"));
    // Decoded at most twice the view's size.
    EXPECT_LE(view->loader()->image().width(), 100);
    EXPECT_LE(view->loader()->image().height(), 100);
    // Waits after the picture appears so that any stray second request is recorded before the
    // count.
    Pump(100ms);
    const auto requests = requestsFor("a.png");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));
}

// One reply the view cannot show: its status and body. name becomes the test's name.
struct NoPictureCase {
    const char* name;
    int status;
    std::string body;
};

class RemoteImageNoPicture : public RemoteImage, public ::testing::WithParamInterface<NoPictureCase> {};

// A body that is not a picture, whatever the status, leads to exactly one
// authorised attempt carrying the bare "Bearer ", and then to nothing more.
TEST_P(RemoteImageNoPicture, TriesOnceMoreWithTheBareBearerAndThenStops)
{
    // Every case is served as text/html, so only the status and the body differ between cases.
    backend.setFile("b", {GetParam().status, GetParam().body, "text/html"});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("b"), &view);
    host->show();
    ASSERT_TRUE(PumpUntil([&] { return requestsFor("b").size() == 2; }));
    // A further 300 ms with no third request shows that retrying stops after the one authorised
    // attempt.
    Pump(300ms);
    const auto requests = requestsFor("b");
    ASSERT_EQ(requests.size(), 2u) << "no third request";
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));
    ASSERT_TRUE(requests[1].hasHeader("Authorization"));
    // The server reads the header value without its trailing space.
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer");
    EXPECT_FALSE(view->showsPicture());
    EXPECT_TRUE(view->placeholder()->isVisible());
    EXPECT_EQ(view->property("zuvoState").toString(), QStringLiteral("placeholder"));
}

// An HTML page, an empty body, a server error and a PNG cut to its first 30 bytes all count as no
// picture.
INSTANTIATE_TEST_SUITE_P(Replies, RemoteImageNoPicture,
                         ::testing::Values(NoPictureCase{"Html200", 200, "<html>not a picture</html>"},
                                           NoPictureCase{"Empty200", 200, ""},
                                           NoPictureCase{"Error500", 500, "server error"},
                                           NoPictureCase{"TruncatedPng", 200, DrawPng(40, 40, Red).substr(0, 30)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteImage, APictureSentWithAnErrorStatusIsShown)
{
    // A valid PNG sent with a 404 status is shown, with no retry: the body decides, not the
    // status.
    backend.setFile("e.png", {404, DrawPng(20, 20, Blue)});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("e.png"), &view);
    host->show();
    ASSERT_TRUE(PumpUntil([&] { return view->showsPicture(); }));
    Pump(100ms);
    EXPECT_EQ(requestsFor("e.png").size(), 1u);
}

TEST_F(RemoteImage, AnAddressThatIsNotHttpIsNeverFetched)
{
    CustomAsyncImage* view = nullptr;
    // A file URL: the loader exists once the view is shown, but no request reaches the back end.
    auto host = window(QUrl(QStringLiteral("file:///etc/hostname")), &view);
    QSignalSpy* spy = nullptr;
    host->show();
    ASSERT_NE(view->loader(), nullptr);
    // The spy is made after showing because the loader does not exist before then.
    spy = new QSignalSpy(view->loader(), &ImageLoader::imageChanged);
    // Both attempts end with nothing, and nothing is fetched.
    ASSERT_TRUE(PumpUntil([&] { return spy->count() == 2; }));
    Pump(100ms);
    EXPECT_EQ(spy->count(), 2);
    EXPECT_FALSE(view->showsPicture());
    EXPECT_TRUE(backend.requests().empty());
    delete spy;
}

TEST_F(RemoteImage, ShowingAgainFetchesAgainAndKeepsThePictureUntilTheNewResult)
{
    backend.setFile("c.png", {200, DrawPng(20, 20, Red)});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("c.png"), &view);
    host->show();
    ASSERT_TRUE(PumpUntil([&] { return view->showsPicture(); }));
    view->hide();
    // The new reply is delayed 300 ms and is not a picture. The old picture must stay on screen
    // until that reply arrives.
    backend.setFile("c.png", {200, "gone", "text/plain", 300ms});
    view->show();
    Pump(100ms);
    EXPECT_TRUE(view->showsPicture()) << "the picture stays while the new fetch runs";
    EXPECT_EQ(requestsFor("c.png").size(), 1u);
    // The new result, empty, replaces it; then the authorised attempt.
    ASSERT_TRUE(PumpUntil([&] { return requestsFor("c.png").size() == 3; }));
    ASSERT_TRUE(PumpUntil([&] { return !view->showsPicture(); }));
    EXPECT_TRUE(view->placeholder()->isVisible());
}

TEST_F(RemoteImage, ANewerFetchReplacesTheOneRunning)
{
    // The red reply is held 400 ms. Hiding and showing the view 50 ms later starts a second fetch,
    // whose blue reply is served at once.
    backend.setFile("d.png", {200, DrawPng(20, 20, Red), "image/png", 400ms});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("d.png"), &view);
    host->show();
    ASSERT_NE(view->loader(), nullptr);
    QSignalSpy changes(view->loader(), &ImageLoader::imageChanged);
    // Lets the first request leave; the back end holds its reply.
    Pump(50ms);
    view->hide();
    backend.setFile("d.png", {200, DrawPng(20, 20, Blue)});
    view->show();
    ASSERT_TRUE(PumpUntil([&] { return view->showsPicture(); }));
    // Past the first reply's delay: its red picture never arrives.
    Pump(600ms);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Centre(view->loader()->image()), Blue);
}

TEST_F(RemoteImage, ACancelledFetchDeliversNothing)
{
    backend.setFile("f", {200, "not a picture", "text/plain", 200ms});
    // The loader is used alone, without a view. Cancelled at once, it emits nothing and keeps a
    // null image.
    ImageLoader loader(url("f"));
    QSignalSpy changes(&loader, &ImageLoader::imageChanged);
    loader.load();
    loader.cancel();
    Pump(500ms);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(loader.image().isNull());
    EXPECT_LE(requestsFor("f").size(), 1u) << "no authorised attempt after a cancelled fetch";
}

TEST_F(RemoteImage, AViewLeavingForGoodDropsItsFetch)
{
    backend.setFile("g.png", {200, DrawPng(20, 20, Red), "image/png", 200ms});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("g.png"), &view);
    host->show();
    QPointer<ImageLoader> loader = view->loader();
    ASSERT_FALSE(loader.isNull());
    // Deleting the view also deletes its loader, which the QPointer observes.
    delete view;
    EXPECT_TRUE(loader.isNull()) << "the loader goes with its view";
    Pump(500ms);
    EXPECT_LE(requestsFor("g.png").size(), 1u);
}

TEST_F(RemoteImage, ANewAddressIsTakenOnlyBeforeTheFirstShowing)
{
    backend.setFile("red.png", {200, DrawPng(20, 20, Red)});
    backend.setFile("blue.png", {200, DrawPng(20, 20, Blue)});
    CustomAsyncImage* view = nullptr;
    auto host = window(url("red.png"), &view);
    // Before the first showing, setUrl replaces the address, so blue is fetched.
    view->setUrl(url("blue.png"));
    host->show();
    ASSERT_TRUE(PumpUntil([&] { return view->showsPicture(); }));
    EXPECT_EQ(Centre(view->loader()->image()), Blue);
    // After showing, setUrl has no effect: showing again refetches blue, and red is never
    // requested.
    view->setUrl(url("red.png"));
    view->hide();
    view->show();
    ASSERT_TRUE(PumpUntil([&] { return requestsFor("blue.png").size() == 2; }));
    Pump(100ms);
    EXPECT_EQ(view->loader()->url(), url("blue.png"));
    EXPECT_TRUE(requestsFor("red.png").empty());
    EXPECT_EQ(Centre(view->loader()->image()), Blue);
}

} // namespace
