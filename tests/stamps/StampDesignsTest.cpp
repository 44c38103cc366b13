// The design pictures: names, numbers and the scan of the picture folder.
#include "stamps/StampDesigns.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace zuvo;

// Each parameter pairs a name with the number extractImageNumber should return, or an empty
// optional where no number is expected.
class ImageNumber : public ::testing::TestWithParam<std::pair<const char*, std::optional<int64_t>>> {};

TEST_P(ImageNumber, IsTheWholeRestAfterTheFirstStamp)
{
    // The optionals compare equal only when both are empty or both hold the same value, so a case
    // expecting nothing fails if any number comes back.
    EXPECT_EQ(StampDesigns::extractImageNumber(QString::fromUtf8(GetParam().first)), GetParam().second);
}

// The cases pin the rule: the whole text after the first "Stamp_" must be one integer. So
// "Stamp_03" gives 3, "Stamp_+5" gives 5 and "MyStamp_5" gives 5. A value past the int64 range, an
// empty rest, trailing letters or a second "Stamp_" give nothing, and "stamp_3" shows that the
// match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Names, ImageNumber,
    ::testing::Values(std::pair{"Stamp_3", std::optional<int64_t>(3)}, std::pair{"Stamp_12", std::optional<int64_t>(12)},
                      std::pair{"MyStamp_5", std::optional<int64_t>(5)}, std::pair{"Stamp_03", std::optional<int64_t>(3)},
                      std::pair{"Stamp_+5", std::optional<int64_t>(5)},
                      std::pair{"Stamp_99999999999", std::optional<int64_t>(99999999999)},
                      std::pair{"Stamp_99999999999999999999", std::optional<int64_t>()},
                      std::pair{"Stamp_", std::optional<int64_t>()}, std::pair{"Stamp_3b", std::optional<int64_t>()},
                      std::pair{"Logo", std::optional<int64_t>()}, std::pair{"stamp_3", std::optional<int64_t>()},
                      std::pair{"Stamp_1Stamp_2", std::optional<int64_t>()}));

TEST(DesignOrder, NumberThenNameUnnumberedLast)
{
    QStringList names{"Stamp_3b", "Logo", "Stamp_10", "Stamp_03", "Stamp_2", "Stamp_3", "Stamp_1"};
    // Numbered names come first in number order, with ties such as "Stamp_03" and "Stamp_3"
    // settled by name ('0' sorts before '3'). Unnumbered names follow by name, so "Logo" comes
    // before "Stamp_3b".
    std::sort(names.begin(), names.end(), StampDesigns::DesignLess);
    EXPECT_EQ(names, (QStringList{"Stamp_1", "Stamp_2", "Stamp_03", "Stamp_3", "Stamp_10", "Logo", "Stamp_3b"}));
}

namespace {

void Picture(const QString& path)
{
    // A real 4x4 PNG is written so the scan meets a readable picture. A failing ASSERT here
    // returns only from this helper, not from the calling test.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

} // namespace

TEST(DesignScan, ListsPicturesNamedPngInEveryFolderInDesignOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("sub/deeper"));
    ASSERT_TRUE(QDir(root).mkpath("sub_png"));
    Picture(root + "/Stamp_10_png.png");
    Picture(root + "/Stamp_2_png.png");
    Picture(root + "/Stamp_1_png.png");
    Picture(root + "/sub/deeper/Stamp_5_png.png");
    Picture(root + "/Stamp_4.png");       // no "_png"
    Picture(root + "/Logo_png.png");      // no number
    Picture(root + "/x_png2.png");        // no "_png.png": the whole name
    Picture(root + "/Stamp 7_png.png");   // the file's name, not its URL
    Picture(root + "/sub_png/StampAdd.png"); // only the file name counts
    QFile text(root + "/notes_png.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QFile fake(root + "/Stamp_6_png.png"); // a picture's name, not its content
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("plain text");
    fake.close();

    // Names ending "_png.png" lose that ending, and files in subfolders are found. "Stamp_4.png",
    // the text file, the PNG in "sub_png" and the fake picture with text content are all left out.
    // "Stamp 7" and "x_png2.png" hold no "Stamp_" number, so they sort by name after "Logo".
    EXPECT_EQ(StampDesigns::Scan(root),
              (QStringList{"Stamp_1", "Stamp_2", "Stamp_5", "Stamp_10", "Logo", "Stamp 7", "x_png2.png"}));
}

TEST(DesignScan, NoPicturesOrNoFolderGiveNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty folder, a folder that does not exist and an empty path all give an empty list.
    EXPECT_TRUE(StampDesigns::Scan(dir.path()).isEmpty());
    EXPECT_TRUE(StampDesigns::Scan(dir.path() + "/missing").isEmpty());
    EXPECT_TRUE(StampDesigns::Scan(QString()).isEmpty());
}

TEST(DesignScan, PicturePathAddsTheEnding)
{
    // PicturePath joins the folder and the name with "/" and appends "_png.png", which is the
    // reverse of the trimming the scan does.
    EXPECT_EQ(StampDesigns::PicturePath("/ui", "Stamp 7"), "/ui/Stamp 7_png.png");
}
