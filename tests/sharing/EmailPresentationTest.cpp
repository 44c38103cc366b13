// The send flow's numbers and the size question.
#include "sharing/EmailPresentationHelper.h"

#include "core/Paths.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

using namespace zuvo;

namespace {

// Each entry is the four integers handed to the opening callback, in order.
std::vector<std::array<int32_t, 4>> calls;

void Record(int32_t type, int32_t slides, int32_t app, int32_t exportOnly)
{
    calls.push_back({type, slides, app, exportOnly});
}

// The text keys are mapped to numbers: pdf with selectedSlidesTrue gives 1 and 3, and ppt with
// selectedSlidesFalse gives 0 and 2. The third argument passes through as given, and the last flag
// becomes 1 or 0.
TEST(SendFile, HandsTheChoiceOverAsTheTableNumbersIt)
{
    calls.clear();
    EmailPresentationHelper::BeginOpening(&Record);
    EmailPresentationHelper::SendFile(QStringLiteral("pdf"), QStringLiteral("selectedSlidesTrue"), 0, true);
    EmailPresentationHelper::SendFile(QStringLiteral("ppt"), QStringLiteral("selectedSlidesFalse"), 1, false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::array<int32_t, 4>{1, 3, 0, 1}));
    EXPECT_EQ(calls[1], (std::array<int32_t, 4>{0, 2, 1, 0}));
}

// An unknown file key ("doc"), an unknown slides key ("selectedSlides") and a null callback each
// produce no call.
TEST(SendFile, CallsNothingForAnUnknownKeyOrWithoutCallback)
{
    calls.clear();
    EmailPresentationHelper::BeginOpening(&Record);
    EmailPresentationHelper::SendFile(QStringLiteral("doc"), QStringLiteral("selectedSlidesTrue"), 0, false);
    EmailPresentationHelper::SendFile(QStringLiteral("ppt"), QStringLiteral("selectedSlides"), 0, false);
    EmailPresentationHelper::BeginOpening(nullptr);
    EmailPresentationHelper::SendFile(QStringLiteral("ppt"), QStringLiteral("selectedSlidesTrue"), 0, false);
    EXPECT_TRUE(calls.empty());
}

// BeginOpening removes the send folder under the user data path, together with its subfolder and
// file. A second call, with no folder present, leaves nothing behind and does not fail.
TEST(SendFile, EveryOpeningDeletesTheSendFolder)
{
    const QString folder = StaticHelper::UserDataPath() + QStringLiteral("/send");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    QFile file(folder + QStringLiteral("/deck.pptx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EmailPresentationHelper::BeginOpening(&Record);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EmailPresentationHelper::BeginOpening(&Record); // no folder: nothing to do
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A sparse file of that length.
QString MakeFile(const QString& folder, const QString& name, qint64 bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    // The file is grown with resize rather than written to. An empty return tells the caller that
    // creating or sizing it failed.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
        return QString();
    return path;
}

struct SizeCase {
    const char* name;
    qint64 bytes;
    int32_t answer;
};

// Shows each case by its name in gtest output instead of as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileSize : public ::testing::TestWithParam<SizeCase> { };

TEST_P(FileSize, AnswersByWholeMebibytes)
{
    QTemporaryDir folder;
    const QString path = MakeFile(folder.path(), QStringLiteral("deck.pptx"), GetParam().bytes);
    ASSERT_FALSE(path.isEmpty());
    const auto answer = EmailPresentationHelper::CheckFileSize(path);
    ASSERT_TRUE(answer.proceed.has_value()) << answer.error.toStdString();
    EXPECT_EQ(*answer.proceed, GetParam().answer);
}

// The cases show where the answer changes. Sizes up to 27262975 bytes, one byte short of 26 ×
// 1048576, answer 1. Exactly 27262976 answers 0, so 25.5 MiB still passes.
INSTANTIATE_TEST_SUITE_P(Cases, FileSize,
                         ::testing::Values(SizeCase{"empty", 0, 1}, SizeCase{"exactly25MiB", 26214400, 1},
                                           SizeCase{"25AndAHalfMiB", 26738688, 1},
                                           SizeCase{"oneByteShortOf26MiB", 27262975, 1},
                                           SizeCase{"exactly26MiB", 27262976, 0}));

std::vector<int32_t> answers;
void Answer(int32_t proceed)
{
    answers.push_back(proceed);
}

TEST(FileSizeQuestion, FollowsALinkAndReadsRelativeAndNonBmpPaths)
{
    QTemporaryDir folder;
    const QString big = MakeFile(folder.path(), QStringLiteral("big.pdf"), 30 * 1048576);
    const QString link = folder.path() + QStringLiteral("/link.pdf");
    // The link points at a 30 MiB file. An answer of 0 shows that the size is read from the
    // target, not from the link itself.
    ASSERT_TRUE(QFile::link(big, link));
    EXPECT_EQ(EmailPresentationHelper::CheckFileSize(link).proceed, std::optional<int32_t>(0));

    const QString wide = MakeFile(folder.path(), QStringLiteral("deck \U0001D11E.pptx"), 10);
    answers.clear();
    // A character outside the Basic Multilingual Plane becomes a surrogate pair in UTF-16. The
    // path must survive that conversion for the 10-byte file to be found and answered with 1.
    const std::u16string units = wide.toStdU16String();
    EmailPresentationHelper::checkFileSizeNative(units.c_str(), &Answer, {});
    EXPECT_EQ(answers, std::vector<int32_t>{1});

    const QString previous = QDir::currentPath();
    // A relative name is resolved against the current directory. The previous directory is
    // restored afterwards, so later tests are unaffected.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(EmailPresentationHelper::CheckFileSize(QStringLiteral("big.pdf")).proceed, std::optional<int32_t>(0));
    QDir::setCurrent(previous);
}

TEST(FileSizeQuestion, AnUnreadableItemGivesTheNoteAndNoAnswer)
{
    QTemporaryDir folder;
    struct Case {
        QString path;
        QString reason;
    };
    // A missing file and a directory each produce one note, "Error retrieving file size: "
    // followed by the system's reason, and no answer.
    const Case cases[] = {
        {folder.path() + QStringLiteral("/missing.pptx"), QStringLiteral("No such file or directory")},
        {folder.path(), QStringLiteral("Is a directory")},
    };
    for (const Case& c : cases) {
        answers.clear();
        QStringList notes;
        const std::u16string units = c.path.toStdU16String();
        EmailPresentationHelper::checkFileSizeNative(units.c_str(), &Answer,
                                                     [&](const QString& note) { notes << note; });
        EXPECT_TRUE(answers.empty()) << c.path.toStdString();
        EXPECT_EQ(notes, QStringList{QStringLiteral("Error retrieving file size: ") + c.reason});
    }
}

TEST(FileSizeQuestion, ANullPathOrCallbackDoesNothing)
{
    answers.clear();
    int notes = 0;
    const std::u16string units = u"/nowhere";
    // A null path or a null answer callback makes the call return with neither an answer nor a
    // note.
    EmailPresentationHelper::checkFileSizeNative(nullptr, &Answer, [&](const QString&) { ++notes; });
    EmailPresentationHelper::checkFileSizeNative(units.c_str(), nullptr, [&](const QString&) { ++notes; });
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(notes, 0);
}

} // namespace
