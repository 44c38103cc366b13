// The icon exports through the built library: sendIconsInformationzas
// stepping icons through their alternatives, and the calls that start
// nothing.
#include "E2E.h"
#include "IconService.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

QString TempParent()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zuvo-e2e-icons-\U0001D11E-XXXXXX"));
    return folder.path();
}

class IconsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Home();
        qputenv("TMPDIR", TempParent().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
        auto& backend = StartedBackend();
        qputenv("ZUVO_CONNECTIVITY_URLS", QByteArray::fromStdString(backend.connectivityUrls()));
        // Nobody signs in here: the downloads are served without a token.
        backend.icons().setBearerRequired(false);
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new IconsEnvironment());

struct Change {
    QString path;
    QString tag;
    int32_t newIndex;
    int32_t entry;
    bool onMainThread;
};
std::vector<Change> changes;

void Changed(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag, int32_t tagLength, int32_t newIndex,
             int32_t entry)
{
    changes.push_back({QString::fromUtf16(path, pathLength), QString::fromUtf16(tag, tagLength), newIndex, entry,
                       QThread::currentThread() == QCoreApplication::instance()->thread()});
}

std::vector<zuvo::backend::RecordedRequest> Downloads()
{
    return StartedBackend().requestsTo("/api/Icons/DownloadIcon");
}

class IconExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        changes.clear();
        StartedBackend().clearRequests();
        StartedBackend().icons().setFirstFormFails(false);
    }

    // Sends the tags and indexes, freeing (overwriting) every text as soon
    // as the call returns, as the host may.
    int32_t Send(const std::vector<std::u16string>& tags, std::vector<int32_t> indexes)
    {
        std::vector<std::unique_ptr<std::u16string>> owned;
        std::vector<const ZuvoChar*> names;
        for (const auto& tag : tags) {
            owned.push_back(std::make_unique<std::u16string>(tag));
            names.push_back(reinterpret_cast<const ZuvoChar*>(owned.back()->c_str()));
        }
        const vbaChangeIconModel record{static_cast<int32_t>(tags.size()), names.data(), indexes.data(), Changed};
        const int32_t result = ZUVO_EXPORT_FN(sendIconsInformationzas)(&record);
        for (auto& text : owned)
            text->assign(text->size(), u'#');
        std::fill(indexes.begin(), indexes.end(), 99);
        return result;
    }
};

TEST_F(IconExports, EachIconGetsItsNextAlternativeOnTheMainThread)
{
    const std::u16string tag = u"ic0000,48;ic0002,48;ic0004,48";
    ASSERT_EQ(Send({tag, tag, u"animals,cat.svg"}, {2, std::numeric_limits<int32_t>::max(), -1}), 0);
    ASSERT_TRUE(PumpUntil([] { return changes.size() == 3; }));
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.entry < b.entry; });
    EXPECT_EQ(changes[0].newIndex, 0);
    EXPECT_EQ(changes[1].newIndex, static_cast<int32_t>((int64_t{INT32_MAX} + 1) % 3));
    EXPECT_EQ(changes[2].newIndex, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(changes[i].entry, i + 1);
        EXPECT_TRUE(changes[i].onMainThread);
        // The length counts UTF-16 units: the folder's character outside the
        // BMP counts two, and the name still ends in ".svg".
        EXPECT_TRUE(changes[i].path.contains(QStringLiteral("\U0001D11E")));
        EXPECT_TRUE(changes[i].path.endsWith(QStringLiteral(".svg"))) << changes[i].path.toStdString();
        EXPECT_TRUE(QFile::exists(changes[i].path));
    }
    EXPECT_EQ(changes[0].tag, QString::fromStdU16String(tag));
    EXPECT_TRUE(ReadFile(changes[0].path).contains("ic0000"));
    EXPECT_TRUE(ReadFile(changes[2].path).contains("ic0000"));
}

TEST_F(IconExports, TheSecondAddressFormIsTriedWhenTheFirstFails)
{
    StartedBackend().icons().setFirstFormFails(true);
    ASSERT_EQ(Send({u" food,apple.svg;food,bread.svg;x,y\n"}, {0}), 0);
    ASSERT_TRUE(PumpUntil([] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].newIndex, 1);
    EXPECT_EQ(changes[0].tag, QStringLiteral("food,apple.svg;food,bread.svg;x,y"));
    EXPECT_TRUE(ReadFile(changes[0].path).contains("<svg"));
    PumpUntil([] { return Downloads().size() >= 2; });
    ASSERT_EQ(Downloads().size(), 2u);
    EXPECT_EQ(Downloads()[1].target, "/api/Icons/DownloadIcon?resourceUrl=svg/food/bread.svg");
}

TEST_F(IconExports, CountZeroAndATagWithoutAPairCallNothing)
{
    const vbaChangeIconModel empty{0, nullptr, nullptr, Changed};
    EXPECT_EQ(ZUVO_EXPORT_FN(sendIconsInformationzas)(&empty), 0);
    EXPECT_EQ(Send({u"no pairs"}, {0}), 0);
    Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(IconExports, RefusedRecordsStartNothing)
{
    const char16_t* tag = u"ic0000,48";
    const ZuvoChar* names[] = {reinterpret_cast<const ZuvoChar*>(tag)};
    const ZuvoChar* nullNames[] = {nullptr};
    int32_t indexes[] = {0};
    const vbaChangeIconModel records[] = {
        {1, names, indexes, nullptr},     // no callback
        {-1, names, indexes, Changed},    // negative count
        {1, nullptr, indexes, Changed},   // no tags
        {1, names, nullptr, Changed},     // no indexes
        {1, nullNames, indexes, Changed}, // a null tag
    };
    auto send = ZUVO_EXPORT_FN(sendIconsInformationzas);
    EXPECT_EQ(send(nullptr), -1);
    for (const auto& record : records)
        EXPECT_EQ(send(&record), -1);
    Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Downloads().empty());
}

} // namespace
