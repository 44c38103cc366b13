// The colour tools: lighten through the loaded library, the palette and
// Edit Colors coming on screen, a range change re-counted and laid out, and
// colour fixing on a full-HD box and, through the library, on many small
// pictures with their loading.
#include "colors/EditColorModel.h"
#include "colors/FixColorsHelper.h"
#include "colors/ui/ColorPaletteView.h"
#include "colors/ui/EditColorView.h"
#include "platform/View.h"
#include "platform/WindowManager.h"
#include "widgets/SlideRangeRow.h"

#include "AddinLibrary.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace zuvo;

namespace {

// The library is loaded once, on first use, through a function-local static; the pointer is never
// deleted, so the library stays loaded for the whole run.
AddinLibrary& Library()
{
    static AddinLibrary* library = [] {
        auto* l = new AddinLibrary;
        l->load(ZUVO_ADDIN_LIBRARY);
        return l;
    }();
    return *library;
}

void BM_LightenBGRColorThroughTheLibrary(benchmark::State& state)
{
    // A null resolution marks the benchmark as skipped with an error, and nothing is timed.
    auto lighten = ZUVO_RESOLVE(Library(), LightenBGRColor);
    if (lighten == nullptr) {
        state.SkipWithError("LightenBGRColor not found");
        return;
    }
    int32_t i = 0;
    for (auto _ : state) {
        // The first two arguments step through the low byte of i and the byte above it, so
        // consecutive calls never repeat them; the last two stay fixed.
        benchmark::DoNotOptimize(lighten(i & 0xFF, (i >> 8) & 0xFF, 40, 0.5f));
        ++i;
    }
}
BENCHMARK(BM_LightenBGRColorThroughTheLibrary);

// A single pass of the event loop, no waiting for any window state.
void Settle()
{
    QCoreApplication::processEvents();
}

void BM_PaletteWithTenThemeColoursShown(benchmark::State& state)
{
    const QList<QColor> themes{QColor(0, 0, 0),       QColor(255, 255, 255), QColor(0x44, 0x54, 0x6A),
                               QColor(0xE7, 0xE6, 0xE6), QColor(0x44, 0x72, 0xC4), QColor(0xED, 0x7D, 0x31),
                               QColor(0xA5, 0xA5, 0xA5), QColor(0xFF, 0xC0, 0x00), QColor(0x5B, 0x9B, 0xD5),
                               QColor(0x70, 0xAD, 0x47)};
    auto* parent = new QWidget;
    const WindowRef parentWindow = View::ShowWindow(parent);
    for (auto _ : state) {
        // The callback ignores the chosen colour; the current colour is the fifth theme colour.
        ColorPaletteView::ShowAsSheet(parentWindow.data(), themes, [](QColor) {}, QColor(0x44, 0x72, 0xC4));
        Settle();
        state.PauseTiming();
        // Closing every window also closes the parent, so a new parent is shown while timing is
        // paused, ready for the next sheet.
        WindowManager::shared().closeAllWindows();
        Settle();
        View::ShowWindow(parent = new QWidget);
        state.ResumeTiming();
    }
    WindowManager::shared().closeAllWindows();
    Settle();
}
BENCHMARK(BM_PaletteWithTenThemeColoursShown)->Unit(benchmark::kMillisecond);

// 50,000 occurrences of 500 colours over 40 slides, in all three roles.
std::vector<EditColorsColorStruct> Occurrences()
{
    std::vector<EditColorsColorStruct> records;
    for (int i = 0; i < 50'000; ++i) {
        // Since 7919 and 500 share no factor, every 500 consecutive records hit each of the 500
        // colours once; i = 1 gives colour 419.
        const int colour = (i * 7919) % 500;
        // The largest product, 499 * 33,000, fits in an int before the modulo; the second value
        // runs from 1 to 40, and the third cycles through 1, 2 and 4.
        records.push_back({colour * 33'000 % 0xFFFFFF, 1 + i % 40, 1 << (i % 3)});
    }
    return records;
}

EditColorView* ShowEditColors(const std::vector<EditColorsColorStruct>& records)
{
    // Each call builds a new model with a new shared result and ten black theme colours.
    EditColorModel model(3, 40, QColor(255, 0, 0), GroupByColor(records.data(), records.size()),
                         std::make_shared<EditColorResult>(), QList<QColor>(10, QColor(0, 0, 0)));
    auto* view = new EditColorView(std::move(model));
    // The function returns after one event pass, without waiting until the view is visible.
    View::ShowWindow(view, EditColorView::WindowStyle);
    Settle();
    return view;
}

void BM_EditColorsFiftyThousandRecordsShown(benchmark::State& state)
{
    const std::vector<EditColorsColorStruct> records = Occurrences();
    for (auto _ : state) {
        // Grouping the 50,000 records, building the model and showing the view all fall inside the
        // timed span.
        ShowEditColors(records);
        state.PauseTiming();
        WindowManager::shared().closeAllWindows();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditColorsFiftyThousandRecordsShown)->Unit(benchmark::kMillisecond);

void BM_EditColorsRangeChangeRecountedAndLaidOut(benchmark::State& state)
{
    // One view is shown before the loop, so only the range changes are timed.
    EditColorView* view = ShowEditColors(Occurrences());
    bool current = false;
    for (auto _ : state) {
        // Alternating between the two options makes every click a real change of range.
        current = !current;
        view->rangeRow()
            ->option(current ? SlideRangeRadioEnum::CurrentSlide : SlideRangeRadioEnum::AllSlides)
            ->click();
        Settle();
    }
    WindowManager::shared().closeAllWindows();
    Settle();
}
BENCHMARK(BM_EditColorsRangeChangeRecountedAndLaidOut)->Unit(benchmark::kMillisecond);

QImage FullHd()
{
    // The image is made of an 8 by 8 grid of 240 by 135 blocks whose red and green step by 30
    // while blue stays at 128: x = 1919 gives red 210.
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x / 240) * 30, (y / 135) * 30, 128));
    return image;
}

void BM_FixColorsFullHdBoxEightColours(benchmark::State& state)
{
    const QImage image = FullHd();
    std::vector<QColor> colors;
    // The eight colours match the diagonal blocks, from (0, 0, 128) up to (210, 210, 128).
    for (int i = 0; i < 8; ++i)
        colors.push_back(QColor(i * 30, i * 30, 128));
    const std::vector<std::pair<QColor, int>> themes{{QColor(0, 0, 0), 1}, {QColor(255, 255, 255), 2}};
    for (auto _ : state)
        benchmark::DoNotOptimize(FixColorsHelper::FixColorsOfShape(colors, image, 0, 0, 1, 1, themes));
}
BENCHMARK(BM_FixColorsFullHdBoxEightColours)->Unit(benchmark::kMillisecond);

void BM_FixColorsOfShapeSmallPictureWithLoading(benchmark::State& state)
{
    auto fix = ZUVO_RESOLVE(Library(), FixColorsOfShape);
    if (fix == nullptr) {
        state.SkipWithError("FixColorsOfShape not found");
        return;
    }
    // The picture is written once, outside the loop; utf16 lives until the function returns, so
    // the pointer passed to fix stays valid in every iteration.
    QTemporaryDir dir;
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(QColor(0xED, 0x7D, 0x31));
    const QString path = dir.filePath(QStringLiteral("shape.png"));
    picture.save(path, "PNG");
    const std::u16string utf16 = path.toStdU16String();
    const std::vector<ThemeColorPair> themes{{0, 1}, {0xFFFFFF, 2}, {0x4472C4, 5}};
    for (auto _ : state) {
        // The records are rebuilt inside the loop because fix receives a mutable pointer, so each
        // call starts from the same two records whatever the previous one left in them.
        std::vector<FixColorsModelStruct> colors{{0xED7D31, 0, 0, 0}, {0xFFFFFF, 0, 0, 0}};
        // The counts 2 and 3 match the sizes of colors and themes.
        benchmark::DoNotOptimize(fix(colors.data(), 2, utf16.c_str(), 0.25f, 0.25f, 0.5f, 0.5f, themes.data(), 3));
    }
}
// Reported in microseconds, since each call handles only one 200 by 150 picture along with its
// loading.
BENCHMARK(BM_FixColorsOfShapeSmallPictureWithLoading)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
