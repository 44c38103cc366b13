// The picture and file exports as the macro code calls them.
#include "E2E.h"
#include "Files.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace zuvo::test;

namespace {

// The user data folder follows the home folder, which the library reads
// once: every test here shares one temporary home.
class SharedHome : public ::testing::Environment {
public:
    // Sets HOME before any test runs, so the library, which reads the home folder once, keeps its
    // user data inside this temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
    }
    // The user data folder below HOME, where tests place their input and look for the library's
    // output.
    static QString UserData()
    {
        return QDir::homePath()
            + QStringLiteral("/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Add-Ins/zuvo");
    }

private:
    QTemporaryDir home;
};
const auto* const HomeEnvironment = ::testing::AddGlobalTestEnvironment(new SharedHome);

// At 72 dpi: its points are its pixels.
QImage Picture(int width, int height, QColor color = QColor(30, 120, 200))
{
    // 2835 dots per metre is about 72 dpi (2835 × 0.0254 ≈ 72.0), so one point is one pixel.
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(color);
    return image;
}

} // namespace

// ---- cropping ------------------------------------------------------------------

class CropExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh 400 by 300 PNG, plus its bytes for comparison after rejected
        // calls.
        path = folder.filePath(QStringLiteral("shape.png"));
        ASSERT_TRUE(Picture(400, 300).save(path, "PNG"));
        original = ReadFileBytes(path);
    }

    QTemporaryDir folder;
    QString path;
    QByteArray original;
};

TEST_F(CropExports, CropImageRewritesAsJpeg)
{
    auto crop = ZUVO_EXPORT_FN(CropImage);
    ASSERT_NE(crop, nullptr);
    // A successful crop returns -1. At 100% by 100% the size stays 400 by 300, but the file is
    // re-encoded as JPEG.
    EXPECT_EQ(crop(Utf16(path).c_str(), 100, 100), -1);
    EXPECT_EQ(ImageFormatOf(path), QByteArray("jpeg"));
    EXPECT_EQ(QImage(path).size(), QSize(400, 300));
    ASSERT_TRUE(Picture(400, 300).save(path, "PNG"));
    EXPECT_EQ(crop(Utf16(path).c_str(), 50, 50), -1);
    // 50% of 400 by 300 gives 200 by 150.
    EXPECT_EQ(QImage(path).size(), QSize(200, 150));
}

TEST_F(CropExports, CropImageRejectsWithoutTouchingTheFile)
{
    auto crop = ZUVO_EXPORT_FN(CropImage);
    // Rejected calls return 0: a blank or null path, a zero or above-100 percentage, NaN, or a
    // missing file.
    EXPECT_EQ(crop(u" \t ", 50, 50), 0);
    EXPECT_EQ(crop(u"", 50, 50), 0);
    EXPECT_EQ(crop(nullptr, 50, 50), 0);
    EXPECT_EQ(crop(Utf16(path).c_str(), 0, 50), 0);
    EXPECT_EQ(crop(Utf16(path).c_str(), 50, 100.5f), 0);
    EXPECT_EQ(crop(Utf16(path).c_str(), NAN, 50), 0);
    EXPECT_EQ(crop(Utf16(folder.filePath(QStringLiteral("missing.png"))).c_str(), 50, 50), 0);
    // No rejected call may change the file.
    EXPECT_EQ(ReadFileBytes(path), original);
}

TEST_F(CropExports, CropFromToKeepsTheRectangleAtTheTop)
{
    auto crop = ZUVO_EXPORT_FN(cropImageFromTo);
    ASSERT_NE(crop, nullptr);
    // 50% of the width and 100% of the height give 200 by 300, whatever the offset.
    EXPECT_EQ(crop(Utf16(path).c_str(), 100, 50, 50, 100), -1);
    EXPECT_EQ(QImage(path).size(), QSize(200, 300));
    EXPECT_EQ(ImageFormatOf(path), QByteArray("jpeg"));
}

TEST_F(CropExports, CropFromToRejectsBadSizesWithoutTouchingTheFile)
{
    auto crop = ZUVO_EXPORT_FN(cropImageFromTo);
    // A zero or negative percentage, infinity, an offset of 500 beyond the 400-pixel width, or a
    // blank or null path each returns 0.
    EXPECT_EQ(crop(Utf16(path).c_str(), 0, 0, 0, 50), 0);
    EXPECT_EQ(crop(Utf16(path).c_str(), 0, 0, 50, -5), 0);
    EXPECT_EQ(crop(Utf16(path).c_str(), 0, 0, INFINITY, 50), 0);
    EXPECT_EQ(crop(Utf16(path).c_str(), 500, 0, 50, 50), 0);
    EXPECT_EQ(crop(u"  ", 0, 0, 50, 50), 0);
    EXPECT_EQ(crop(nullptr, 0, 0, 50, 50), 0);
    EXPECT_EQ(ReadFileBytes(path), original);
}

// Four bands of 100 pixels: red, green, blue, white.
QImage Bands()
{
    // Each pixel column x gets colour band x / 100.
    QImage image(400, 300, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
    for (int band = 0; band < 4; ++band) {
        for (int y = 0; y < 300; ++y) {
            for (int x = band * 100; x < band * 100 + 100; ++x)
                image.setPixelColor(x, y, colours[band]);
        }
    }
    return image;
}

// The file without its "pHYs" chunk: a picture that states no density.
QByteArray WithoutDensity(const QByteArray& png)
{
    // Keeps the 8-byte PNG signature, then walks the chunks. Each chunk is a 4-byte big-endian
    // length, a 4-byte type, its data and a 4-byte CRC, hence length + 12.
    QByteArray out = png.left(8);
    // Stops once fewer than 8 bytes remain for a chunk header.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const qsizetype length = (qsizetype(uchar(png[at])) << 24) | (qsizetype(uchar(png[at + 1])) << 16)
            | (qsizetype(uchar(png[at + 2])) << 8) | qsizetype(uchar(png[at + 3]));
        if (png.mid(at + 4, 4) != "pHYs")
            out += png.mid(at, length + 12);
        // For example, a 9-byte pHYs payload spans 21 bytes, all of which are skipped.
        at += length + 12;
    }
    return out;
}

struct DensityCase {
    const char* name;
    const char* format;
    int dotsPerInch; // 0: the file states none
    int firstPixel;  // where 50 points from the left edge lies
};

class CropDensity : public ::testing::TestWithParam<DensityCase> {};

// The offset is in the picture's points, which the file's density makes
// pixels; the percentages are of the whole picture whatever its density.
TEST_P(CropDensity, TheOffsetIsInThePicturesOwnPoints)
{
    const DensityCase& c = GetParam();
    QTemporaryDir folder;
    // The file has no suffix, so its format can only come from its content.
    const QString path = folder.filePath(QStringLiteral("slide"));
    QImage picture = Bands();
    if (c.dotsPerInch > 0) {
        // Dots per inch divided by 0.0254 gives dots per metre: 144 / 0.0254 ≈ 5669.
        picture.setDotsPerMeterX(qRound(c.dotsPerInch / 0.0254));
        picture.setDotsPerMeterY(qRound(c.dotsPerInch / 0.0254));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // Quality 100 keeps JPEG colours close to the bands.
    ASSERT_TRUE(picture.save(&buffer, c.format, 100));
    if (c.dotsPerInch == 0)
        bytes = WithoutDensity(bytes);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // An offset of 50 points, 50% of the width and 100% of the height. At 144 dpi, 50 points are
    // 100 pixels. At 72 dpi, or with no density, they are 50.
    EXPECT_EQ(ZUVO_EXPORT_FN(cropImageFromTo)(Utf16(path).c_str(), 50, 0, 50, 100), -1);
    const QImage cropped(path);
    ASSERT_EQ(cropped.size(), QSize(200, 300));
    // Each band's colour 25 pixels into it, as far as JPEG keeps colours.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::white};
    for (int x = 0; x < 200; x += 25) {
        const int source = c.firstPixel + x;
        // Only pixels 25 or 75 into a band are checked, away from band edges where JPEG blurs. For
        // example, with firstPixel 100, x = 25 maps to source 125, which is green.
        if (source % 100 != 25 && source % 100 != 75)
            continue;
        const QColor expected = colours[source / 100];
        const QColor seen = cropped.pixelColor(x, 150);
        // The summed channel difference must stay under 40.
        EXPECT_LT(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                      + std::abs(seen.blue() - expected.blue()),
                  40)
            << "pixel " << x << " of the crop, " << source << " of the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CropDensity,
                         ::testing::Values(DensityCase{"Png144", "PNG", 144, 100}, DensityCase{"Jpeg144", "JPEG", 144, 100},
                                           DensityCase{"Png72", "PNG", 72, 50}, DensityCase{"PngStatingNone", "PNG", 0, 50}),
                         [](const ::testing::TestParamInfo<DensityCase>& info) { return std::string(info.param.name); });

// ---- compression folder ----------------------------------------------------------

TEST(CompressImagesExport, JpegBesideEachPicture)
{
    auto compress = ZUVO_EXPORT_FN(compressImages);
    ASSERT_NE(compress, nullptr);
    const QString folder = SharedHome::UserData() + QStringLiteral("/Compress");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(Picture(20, 10).save(folder + QStringLiteral("/x.png"), "PNG"));
    {
        QFile notes(folder + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("notes");
    }
    // Takes no arguments and works on the Compress folder under the user data.
    compress();
    // A JPEG x.jpg appears beside x.png. The PNG stays, and the text file is left alone.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("notes.txt"), QStringLiteral("x.jpg"), QStringLiteral("x.png")}));
    EXPECT_EQ(ImageFormatOf(folder + QStringLiteral("/x.jpg")), QByteArray("jpeg"));
    EXPECT_EQ(ImageFormatOf(folder + QStringLiteral("/x.png")), QByteArray("png"));
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/notes.txt")), QByteArray("notes"));
}

// ---- colour swatches --------------------------------------------------------------

TEST(ColorSwatchExport, WritesOnePngPerValue)
{
    auto swatch = ZUVO_EXPORT_FN(getImageFromColor);
    ASSERT_NE(swatch, nullptr);
    const QString folder = SharedHome::UserData() + QStringLiteral("/ColorImages/");
    // 16711680 is 0xFF0000, which the swatch shows as red.
    swatch(16711680);
    swatch(-1);
    // The high byte 0x12 is ignored. The low 24 bits, 0x0000FF, colour the swatch blue.
    swatch(0x12000000 | 0xFF);
    swatch(16711680); // again: the same file, replaced

    const QImage red(folder + QStringLiteral("16711680.png"));
    // 16 by 16 pixels: the value's colour inside a grey (170, 170, 170) border, as the corner and
    // edge pixels show.
    ASSERT_EQ(red.size(), QSize(16, 16));
    EXPECT_EQ(ImageFormatOf(folder + QStringLiteral("16711680.png")), QByteArray("png"));
    EXPECT_EQ(red.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(red.pixelColor(0, 0), QColor(170, 170, 170));

    const QImage none(folder + QStringLiteral("-1.png"));
    ASSERT_EQ(none.size(), QSize(16, 16));
    EXPECT_EQ(none.pixelColor(8, 8).alpha(), 0);
    EXPECT_EQ(none.pixelColor(15, 8), QColor(170, 170, 170));

    // Named by the value as given, coloured by its low 24 bits.
    const QImage blue(folder + QString::number(0x12000000 | 0xFF) + QStringLiteral(".png"));
    EXPECT_EQ(blue.pixelColor(8, 8), QColor(0, 0, 255));

    // Three distinct values give three files. Repeating 16711680 replaced its file instead of
    // adding one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

// ---- save panel ---------------------------------------------------------------------

namespace {

struct PanelSeen {
    QString directory;
    QString proposedName;
    QStringList filters;
    QString suffix;
};

// Inside the panel's modal loop: note what it shows, then type name and
// press Return, or press Escape when name is empty.
std::shared_ptr<PanelSeen> Answer(const QString& name)
{
    auto seen = std::make_shared<PanelSeen>();
    // The panel opens inside the export's modal loop, so its handling waits until the panel is
    // ready.
    WhenReady(FilePanelReady,
              [seen, name] {
                  QFileDialog* panel = OpenFilePanel();
                  auto* edit = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                  seen->directory = panel->directory().path();
                  seen->proposedName = edit->text();
                  seen->filters = panel->nameFilters();
                  seen->suffix = panel->defaultSuffix();
                  if (name.isEmpty()) {
                      PressKey(panel, Qt::Key_Escape);
                      return;
                  }
                  edit->clear();
                  // Simulated keys carry only Latin-1 text; anything beyond
                  // goes in the way an input method would put it.
                  bool latin1 = true;
                  for (QChar c : name)
                      latin1 = latin1 && c.unicode() < 0x100;
                  if (latin1)
                      TypeText(edit, name);
                  else
                      edit->insert(name);
                  // Return accepts the name in the field.
                  PressKey(edit, Qt::Key_Return);
              });
    return seen;
}

} // namespace

class SaveDialogExport : public ::testing::Test {
protected:
    int32_t open(const QString& extension, ZuvoChar* output, int32_t size)
    {
        auto dialog = ZUVO_EXPORT_FN(OpenSaveDialog);
        // Returns -2 when the export cannot be found, to tell that apart from the export's own -1.
        return dialog ? dialog(Utf16(folder.path()).c_str(), u"proposal", Utf16(extension).c_str(), output, size) : -2;
    }

    QTemporaryDir folder;
};

TEST_F(SaveDialogExport, ChosenPathIsWrittenWithoutTerminator)
{
    const auto seen = Answer(QStringLiteral("report"));
    const QString expected = folder.filePath(QStringLiteral("report.pdf"));
    GuardedBuffer<ZuvoChar> output(512);
    EXPECT_EQ(open(QStringLiteral("pdf"), output.data(), 512), 0);
    // The path is written as UTF-16 units, with the suffix added from the extension: "report"
    // becomes "<folder>/report.pdf".
    EXPECT_EQ(std::u16string(output.data(), static_cast<std::size_t>(expected.size())), Utf16(expected));
    // The unit just after the path is left untouched, so no terminator is written.
    EXPECT_TRUE(output.elementUntouched(static_cast<std::size_t>(expected.size())));
    EXPECT_TRUE(output.guardIntact());
    EXPECT_EQ(seen->directory, folder.path());
    EXPECT_EQ(seen->proposedName, QStringLiteral("proposal"));
    EXPECT_EQ(seen->filters, QStringList(QStringLiteral("PDF document (*.pdf)")));
    EXPECT_EQ(seen->suffix, QStringLiteral("pdf"));
}

TEST_F(SaveDialogExport, PathMustBeShorterThanTheBuffer)
{
    // A name outside the Basic Multilingual Plane: its path counts 2 units for it.
    const QString name = QStringLiteral("r") + QString::fromUtf16(u"\U0001F600");
    const QString expected = folder.filePath(name + QStringLiteral(".pdf"));
    const auto units = static_cast<int32_t>(expected.size());
    // The folder, "/", "r" plus 2 units for the character outside the BMP, and ".pdf": 1 + 3 + 4
    // units.
    ASSERT_EQ(units, folder.path().size() + 1 + 3 + 4);

    Answer(name);
    GuardedBuffer<ZuvoChar> exact(static_cast<std::size_t>(units));
    // A buffer exactly as long as the path is refused with -1 and left untouched. The path must be
    // shorter than size.
    EXPECT_EQ(open(QStringLiteral("pdf"), exact.data(), units), -1);
    EXPECT_TRUE(exact.untouched());
    EXPECT_TRUE(exact.guardIntact());

    Answer(name);
    GuardedBuffer<ZuvoChar> oneMore(static_cast<std::size_t>(units) + 1);
    // One more unit is enough, and that last unit stays untouched.
    EXPECT_EQ(open(QStringLiteral("pdf"), oneMore.data(), units + 1), 0);
    EXPECT_EQ(std::u16string(oneMore.data(), static_cast<std::size_t>(units)), Utf16(expected));
    EXPECT_TRUE(oneMore.elementUntouched(static_cast<std::size_t>(units)));
}

TEST_F(SaveDialogExport, CancelReturnsZeroAndWritesNothing)
{
    Answer(QString());
    GuardedBuffer<ZuvoChar> output(256);
    // Cancel returns 0, as success does. Only the untouched buffer shows the difference.
    EXPECT_EQ(open(QStringLiteral("pdf"), output.data(), 256), 0);
    EXPECT_TRUE(output.untouched());
}

TEST_F(SaveDialogExport, BlankExtensionLeavesThePanelUnrestricted)
{
    const auto seen = Answer(QStringLiteral("notes"));
    GuardedBuffer<ZuvoChar> output(512);
    // A blank extension gives no suffix and no "*." filters, and the path is the typed name as is.
    EXPECT_EQ(open(QStringLiteral(" \t"), output.data(), 512), 0);
    const QString expected = folder.filePath(QStringLiteral("notes"));
    EXPECT_EQ(std::u16string(output.data(), static_cast<std::size_t>(expected.size())), Utf16(expected));
    EXPECT_TRUE(seen->suffix.isEmpty());
    for (const QString& filter : seen->filters)
        EXPECT_FALSE(filter.contains(QStringLiteral("*."))) << filter.toStdString();
}

TEST_F(SaveDialogExport, RejectedCallsShowNothingAndWriteNothing)
{
    // Should a panel open, answer it so that the test fails instead of hanging.
    auto armed = std::make_shared<bool>(true);
    auto opened = std::make_shared<bool>(false);
    // If a panel ever opens, it is closed at once and `opened` records it, so the test fails
    // instead of hanging.
    WhenReady([armed] { return *armed && OpenFilePanel() != nullptr; },
              [opened] {
                  *opened = true;
                  PressKey(OpenFilePanel(), Qt::Key_Escape);
              });
    auto dialog = ZUVO_EXPORT_FN(OpenSaveDialog);
    GuardedBuffer<ZuvoChar> output(16);
    // A size of zero or below, a null output, or a null folder, name or extension each returns -1
    // before any panel opens.
    EXPECT_EQ(open(QStringLiteral("pdf"), output.data(), 0), -1);
    EXPECT_EQ(open(QStringLiteral("pdf"), output.data(), -3), -1);
    EXPECT_EQ(open(QStringLiteral("pdf"), nullptr, 16), -1);
    EXPECT_EQ(dialog(nullptr, u"a", u"pdf", output.data(), 16), -1);
    EXPECT_EQ(dialog(u"/", nullptr, u"pdf", output.data(), 16), -1);
    EXPECT_EQ(dialog(u"/", u"a", nullptr, output.data(), 16), -1);
    *armed = false;
    // No panel opened during the rejected calls, and the buffer stayed untouched.
    EXPECT_FALSE(*opened);
    EXPECT_TRUE(output.untouched());
}
