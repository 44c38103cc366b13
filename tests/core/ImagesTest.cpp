/*
 * Tests for image cropping, folder compression, colour swatches and the save panels. The Cropping
 * fixture writes a 400×300 gradient PNG into a temporary folder and keeps its bytes. Tests can
 * then check the result's size, which part was kept by reading one corner's colour, or that a
 * rejected call left the file unchanged byte for byte. Save-panel tests first queue an action with
 * WhenReady, then call the blocking prompt. The action then works the open panel from inside its
 * event loop.
 */
#include "helpers/ColorSwatch.h"
#include "helpers/ImageHelper.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "widgets/SavePanel.h"
#include "helpers/ImageCropping.h"
#include "Files.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A picture whose every pixel tells where it came from: red grows with x,
// green with y, so a crop shows which part was kept. At 72 dpi, so that its
// points are its pixels.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / (width - 1), y * 255 / (height - 1), 60));
    return image;
}

class Cropping : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(Gradient(400, 300).save(path, "PNG"));
        original = ReadFileBytes(path);
    }

    QImage result() const { return QImage(path); }
    bool untouched() const { return ReadFileBytes(path) == original; }

    // The kept part's top-left pixel in the original's coordinates, read from
    // the gradient (JPEG keeps it within a few levels).
    void expectCornerFrom(int x, int y) const
    {
        const QImage kept = result();
        // Reads pixel (1,1), or (0,0) when the kept picture is a single pixel wide or high.
        const int at = std::min({1, kept.width() - 1, kept.height() - 1});
        const QColor corner = kept.pixelColor(at, at);
        // Uses Gradient's formula with the original 400×300 size, offset by where the kept part
        // starts. The tolerance of 6 allows for JPEG loss.
        EXPECT_NEAR(corner.red(), (x + at) * 255 / 399, 6);
        EXPECT_NEAR(corner.green(), (y + at) * 255 / 299, 6);
    }

    QTemporaryDir folder;
    QString path;
    QByteArray original;
};

} // namespace

// Percentages of width and height to keep, and the expected kept size in pixels.
struct PercentCase {
    double width, height;
    int keptWidth, keptHeight;
};

class CropImagePercentages : public Cropping, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(CropImagePercentages, KeepsTheTopLeftPartAsJpeg)
{
    ASSERT_TRUE(StaticHelper::cropImage(path, GetParam().width, GetParam().height));
    EXPECT_EQ(ImageFormatOf(path), QByteArray("jpeg")); // whatever the name says
    EXPECT_EQ(result().size(), QSize(GetParam().keptWidth, GetParam().keptHeight));
    expectCornerFrom(0, 0);
}

// 33.3% of 400 is 133.2, expected as 134. 10% of 300 is 30. 0.1% gives at least one pixel.
INSTANTIATE_TEST_SUITE_P(Table, CropImagePercentages,
                         ::testing::Values(PercentCase{100, 100, 400, 300}, PercentCase{50, 50, 200, 150},
                                           PercentCase{25, 100, 100, 300}, PercentCase{0.1, 0.1, 1, 1},
                                           // Part pixels are covered, not dropped.
                                           PercentCase{33.3, 10, 134, 30}));

class CropImageRejects : public Cropping, public ::testing::WithParamInterface<std::pair<double, double>> {};

TEST_P(CropImageRejects, BadPercentageLeavesTheFile)
{
    EXPECT_FALSE(StaticHelper::cropImage(path, GetParam().first, GetParam().second));
    EXPECT_TRUE(untouched());
}

// Zero, negative, above 100, NaN and infinite percentages must all be refused.
INSTANTIATE_TEST_SUITE_P(Table, CropImageRejects,
                         ::testing::Values(std::pair{0.0, 50.0}, std::pair{50.0, 0.0}, std::pair{100.5, 50.0},
                                           std::pair{-5.0, 50.0}, std::pair{NAN, 50.0}, std::pair{50.0, INFINITY}));

TEST_F(Cropping, MissingOrUnreadableFileFails)
{
    EXPECT_FALSE(StaticHelper::cropImage(folder.filePath(QStringLiteral("none.png")), 50, 50));
    EXPECT_FALSE(StaticHelper::cropImage(QString(), 50, 50));
    const QString text = folder.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // A file named .png that holds text must fail and stay as it was.
    EXPECT_FALSE(StaticHelper::cropImage(text, 50, 50));
    EXPECT_EQ(ReadFileBytes(text), QByteArray("not a picture"));
}

TEST_F(Cropping, FileIsReplacedAsAWhole)
{
    // A second name for the original: an in-place write would change what
    // it shows, a replacement leaves it alone.
    const QString other = folder.filePath(QStringLiteral("other-name.png"));
    // Makes a hard link with the POSIX link call, so both names share one file on disk.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(StaticHelper::cropImage(path, 50, 50));
    EXPECT_EQ(ReadFileBytes(other), original);
    EXPECT_EQ(ImageFormatOf(path), QByteArray("jpeg"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

// Arguments to cropImageFromTo, plus the expected left column of the kept part in the original and
// the expected kept size. From the table, leftmost is in pixels while width and height are
// percentages.
struct FromToCase {
    double leftmost, topmost, width, height;
    int keptX, keptWidth, keptHeight;
};

class CropImageFromTo : public Cropping, public ::testing::WithParamInterface<FromToCase> {};

TEST_P(CropImageFromTo, KeepsTheRectangleClippedToThePicture)
{
    const auto& c = GetParam();
    ASSERT_TRUE(StaticHelper::cropImageFromTo(path, c.leftmost, c.topmost, c.width, c.height));
    EXPECT_EQ(result().size(), QSize(c.keptWidth, c.keptHeight));
    expectCornerFrom(c.keptX, 0);
}

// For example, leftmost 300 with 50% width asks for 200 pixels but only 100 remain. 150% and 200%
// are clipped to the whole picture, so unlike cropImage, sizes above 100 are accepted here.
INSTANTIATE_TEST_SUITE_P(
    Table, CropImageFromTo,
    ::testing::Values(FromToCase{100, 0, 50, 100, 100, 200, 300},
                      FromToCase{100, 50, 50, 100, 100, 200, 300}, // topmost takes no part
                      FromToCase{0, 0, 75, 80, 0, 300, 240},
                      FromToCase{300, 0, 50, 50, 300, 100, 150}, // past the right edge: clipped
                      FromToCase{-100, 0, 50, 50, 0, 100, 150},  // before the left edge: clipped
                      FromToCase{0, 0, 150, 200, 0, 400, 300}));

// In developer mode the rectangle is logged as the macro code reasons about
// it: origin bottom-left, so a part kept from the top edge starts at the
// picture's height less the kept height.
TEST_F(Cropping, FromToLogsItsSourceRectangleInDeveloperMode)
{
    // The marker exists before Logger::Init and the crop, and is removed only after the flushing
    // entry, so the whole logged sequence runs in developer mode.
    const QString marker = StaticHelper::UserDataPath() + QStringLiteral("/DevMode");
    ASSERT_TRUE(QDir().mkpath(StaticHelper::UserDataPath()));
    {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Logger::Init();
    const bool cropped = StaticHelper::cropImageFromTo(path, 0, 0, 75, 80);
    // Entries are written in order: once this one is, so is the crop's.
    Logger::Debug(QStringLiteral("done"), true, QStringLiteral("Flush()"));
    QFile::remove(marker);
    ASSERT_TRUE(cropped);

    QString text;
    const QDir logs(Logger::logPath());
    // Joins every .log file in name order, so the entry is found whichever file holds it.
    for (const QString& name : logs.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
        text += QString::fromUtf8(ReadFileBytes(logs.filePath(name)));
    // MultilineOption makes ^ match at every line start. The expected rectangle has y = 300 - 240
    // = 60 and a kept size of 300×240.
    static const QRegularExpression entry(
        QStringLiteral(R"(^\[Debug\] [^\n]* :  )")
            + QRegularExpression::escape(QStringLiteral("[cropImageFromTo(imgPath:leftmost:topmost:width:height:)]: \n"
                                                        "\t(0.0, 60.0, 300.0, 240.0) -- 80.0\n")),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(entry.match(text).hasMatch()) << text.toStdString();
}

struct RectArgs {
    double leftmost, topmost, width, height;
};

class CropImageFromToRejects : public Cropping, public ::testing::WithParamInterface<RectArgs> {};

TEST_P(CropImageFromToRejects, BadSizeOrOutsideLeavesTheFile)
{
    const auto& c = GetParam();
    EXPECT_FALSE(StaticHelper::cropImageFromTo(path, c.leftmost, c.topmost, c.width, c.height));
    EXPECT_TRUE(untouched());
}

// leftmost 400 starts at the right edge, where nothing remains. leftmost -300 with 50% width ends
// at -100, entirely before the picture. 1e300 is far past it.
INSTANTIATE_TEST_SUITE_P(Table, CropImageFromToRejects,
                         ::testing::Values(RectArgs{0, 0, 0, 50}, RectArgs{0, 0, 50, -1},
                                           RectArgs{0, 0, NAN, 50}, RectArgs{0, 0, 50, INFINITY},
                                           RectArgs{NAN, 0, 50, 50}, RectArgs{400, 0, 50, 50},
                                           RectArgs{-300, 0, 50, 50}, RectArgs{1e300, 0, 50, 50}));

// ---- compression -------------------------------------------------------------

TEST(CompressImagesInFolder, JpegBesideEveryPictureOthersUntouched)
{
    QTemporaryDir folder;
    ASSERT_TRUE(Gradient(64, 48).save(folder.filePath(QStringLiteral("x.png")), "PNG"));
    ASSERT_TRUE(Gradient(32, 32).save(folder.filePath(QStringLiteral("b.jpg")), "JPEG", 100));
    const QByteArray png = ReadFileBytes(folder.filePath(QStringLiteral("x.png")));
    const QByteArray jpeg = ReadFileBytes(folder.filePath(QStringLiteral("b.jpg")));
    {
        QFile notes(folder.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("hello");
    }
    // A folder with a picture's extension must be skipped.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub.png")));

    // Two pictures are counted: x.png gets a new x.jpg beside it, and b.jpg is replaced in place.
    EXPECT_EQ(ImageHelper::CompressImagesInFolder(folder.path()), 2);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("b.jpg"), QStringLiteral("notes.txt"), QStringLiteral("x.jpg"),
                           QStringLiteral("x.png")}));
    // The PNG source stays as it was, next to its new JPEG copy.
    EXPECT_EQ(ReadFileBytes(folder.filePath(QStringLiteral("x.png"))), png);
    EXPECT_EQ(ReadFileBytes(folder.filePath(QStringLiteral("notes.txt"))), QByteArray("hello"));
    EXPECT_EQ(ImageFormatOf(folder.filePath(QStringLiteral("x.jpg"))), QByteArray("jpeg"));
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("x.jpg"))).size(), QSize(64, 48));
    // Re-encoded at quality 50: not the quality-100 original any more.
    EXPECT_NE(ReadFileBytes(folder.filePath(QStringLiteral("b.jpg"))), jpeg);
    EXPECT_LT(ReadFileBytes(folder.filePath(QStringLiteral("b.jpg"))).size(), jpeg.size());
}

TEST(CompressImagesInFolder, MissingFolderDoesNothing)
{
    EXPECT_EQ(ImageHelper::CompressImagesInFolder(QStringLiteral("/nonexistent/zuvo/Compress")), 0);
}

// ---- colour swatches -----------------------------------------------------------

struct SwatchCase {
    int32_t control;
    QColor inside;
};

class ColorSwatchImage : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(ColorSwatchImage, SquareOfTheColourWithAGreyRing)
{
    // A 16×16 square: its outermost ring of pixels is BorderGrey on all four sides, and the inner
    // 14×14 holds the colour.
    const QImage image = ColorSwatch::Image(GetParam().control);
    ASSERT_EQ(image.size(), QSize(16, 16));
    const QColor grey(ColorSwatch::BorderGrey, ColorSwatch::BorderGrey, ColorSwatch::BorderGrey);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(image.pixelColor(i, 0), grey) << i;
        EXPECT_EQ(image.pixelColor(i, 15), grey) << i;
        EXPECT_EQ(image.pixelColor(0, i), grey) << i;
        EXPECT_EQ(image.pixelColor(15, i), grey) << i;
    }
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            ASSERT_EQ(image.pixelColor(x, y), GetParam().inside) << x << "," << y;
}

// 0xFF0000 is red and 0xFF blue, so the value is read as 0xRRGGBB with the top byte ignored. -1
// gives fully transparent, while -2 uses its low 24 bits, FFFFFE, for 255, 255, 254.
INSTANTIATE_TEST_SUITE_P(Table, ColorSwatchImage,
                         ::testing::Values(SwatchCase{0xFF0000, QColor(255, 0, 0)}, SwatchCase{0xFF, QColor(0, 0, 255)},
                                           SwatchCase{-1, QColor(0, 0, 0, 0)},
                                           SwatchCase{-2, QColor(255, 255, 254)},
                                           SwatchCase{0x1200FF00, QColor(0, 255, 0)}));

// ---- save panels ---------------------------------------------------------------

namespace {

// Types name into the open panel and presses Return, from inside its loop.
void AcceptWith(const QString& directory, const QString& name, QString* seenTitle = nullptr,
                QStringList* seenFilters = nullptr)
{
    // Must run before the blocking prompt so that the action is waiting when the panel opens. The
    // strings are captured by value. The pointers refer to the caller's locals, which outlive the
    // prompt.
    WhenReady(FilePanelReady,
              [=] {
                  QFileDialog* panel = OpenFilePanel();
                  if (seenTitle)
                      *seenTitle = panel->windowTitle();
                  if (seenFilters)
                      *seenFilters = panel->nameFilters();
                  panel->setDirectory(directory);
                  auto* edit = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                  // Clears any proposed name before typing, so the typed name is not appended to
                  // it.
                  edit->clear();
                  TypeText(edit, name);
                  PressKey(edit, Qt::Key_Return);
              });
}

} // namespace

TEST(PromptSave, PdfPanelGivesTheChosenPathWithItsExtension)
{
    QTemporaryDir folder;
    QString title;
    QStringList filters;
    AcceptWith(folder.path(), QStringLiteral("report"), &title, &filters);
    const std::optional<QString> chosen = StaticHelper::promptSavePdfFile();
    ASSERT_TRUE(chosen);
    // Only "report" was typed. The panel is expected to add ".pdf" and return the full path in the
    // chosen folder.
    EXPECT_EQ(*chosen, folder.filePath(QStringLiteral("report.pdf")));
    EXPECT_EQ(title, QStringLiteral("Choose pdf file name..."));
    EXPECT_EQ(filters, QStringList(QStringLiteral("PDF document (*.pdf)")));
}

TEST(PromptSave, PptxPanelProposesPresentation)
{
    QTemporaryDir folder;
    QString proposed;
    WhenReady(FilePanelReady,
              [&] {
                  QFileDialog* panel = OpenFilePanel();
                  proposed = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Choose pptx file..."));
                  panel->setDirectory(folder.path());
                  // Accepting without typing keeps the proposed name, to which ".pptx" is added.
                  PressKey(panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
              });
    const std::optional<QString> chosen = StaticHelper::promptSavePPTXFile();
    EXPECT_EQ(proposed, QStringLiteral("presentation"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, folder.filePath(QStringLiteral("presentation.pptx")));
}

TEST(PromptSave, CancelGivesNothing)
{
    WhenReady(FilePanelReady,
              [] { PressKey(OpenFilePanel(), Qt::Key_Escape); });
    EXPECT_FALSE(StaticHelper::promptSavePdfFile());
}
