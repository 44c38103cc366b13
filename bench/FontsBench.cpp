// Benchmarks of Edit Fonts: the model built from the macro code's records
// (read, grouped, the installed families given) by number of font uses; one
// filter change with its recount and sort; and the open window re-filtered
// with 200 families.
#include "fonts/EditFontsModel.h"
#include "fonts/EditFontsRecords.h"
#include "fonts/ui/EditFontsView.h"

#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace zuvo;

namespace {

constexpr int Slides = 1000;
constexpr int Families = 200;
constexpr int Masters = 3;

// The macro code's arrays: uses spread over 1,000 slides and 200 families,
// one in ten in a chart, one in eight complex-script, one in twenty on a
// master or layout.
struct Records {
    std::vector<std::u16string> names;
    std::vector<EditFontsFontVBAStruct> fonts;
    std::vector<SlideMasterLayoutVBATuple> slides;

    explicit Records(int uses)
    {
        for (int f = 0; f < Families; ++f)
            names.push_back(u"Family " + std::u16string(1, char16_t(u'A' + f % 26)) + std::u16string(1, char16_t(u'a' + f / 26)));
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int i = 0; i < uses; ++i) {
            EditFontsFontVBAStruct r{};
            // Skewed towards the first families, as decks are.
            const std::uint32_t pick = next() % (Families * 4);
            const int family = static_cast<int>(pick < Families * 3 ? pick % 20 : pick % Families);
            r.fontNamePtr = reinterpret_cast<const ZuvoChar*>(names[std::size_t(family)].c_str());
            r.slideIndex = static_cast<int32_t>(next() % Slides) + 1;
            r.isChart = next() % 10 == 0 ? -1 : 0;
            r.isComplexFont = next() % 8 == 0 ? -1 : 0;
            if (next() % 20 == 0) {
                r.isMasterOrLayout = -1;
                r.masterIndex = static_cast<int32_t>(next() % Masters);
                r.layoutIndex = static_cast<int32_t>(next() % 6) - 2;
            }
            fonts.push_back(r);
        }
        for (int s = 1; s <= Slides; ++s)
            slides.push_back({s, s % Masters, s % 4, static_cast<VbaBool>(s % 3 == 0 ? 0 : -1)});
    }
};

QStringList Installed()
{
    QStringList families;
    for (int i = 0; i < 300; ++i)
        families << QStringLiteral("Installed %1").arg(i);
    return families;
}

EditFontsModel Build(const Records& records, const QStringList& installed)
{
    std::optional<std::vector<EditFontsFontStruct>> uses =
        ReadFontUses(records.fonts.data(), static_cast<int32_t>(records.fonts.size()));
    return EditFontsModel(3, Slides, GroupFontUses(std::move(*uses)),
                          ReadSlideLayouts(records.slides.data(), static_cast<int32_t>(records.slides.size())),
                          std::make_shared<EditFontsResult>(), installed);
}

void BM_BuildModel(benchmark::State& state)
{
    const Records records(static_cast<int>(state.range(0)));
    const QStringList installed = Installed();
    for (auto _ : state) {
        EditFontsModel model = Build(records, installed);
        benchmark::DoNotOptimize(model.allItems.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildModel)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// One change of the range and the visible list made again: every count
// rewritten, the list sorted.
void BM_FilterChange(benchmark::State& state)
{
    const Records records(static_cast<int>(state.range(0)));
    EditFontsModel model = Build(records, Installed());
    bool specific = false;
    for (auto _ : state) {
        specific = !specific;
        model.slideRangeRadio = specific ? SlideRangeRadioEnum::SpecificSlide : SlideRangeRadioEnum::AllSlides;
        model.startSlide = 100;
        model.endSlide = 600;
        const std::vector<EditFontsItemRef> visible = model.items();
        benchmark::DoNotOptimize(visible.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilterChange)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// The open window with every one of 200 families listed: a click on
// "Include Charts" re-filters the list, recounts and lays the rows out.
void BM_WindowRefilter(benchmark::State& state)
{
    const Records records(100'000);
    EditFontsModel model = Build(records, Installed());
    EditFontsView view(std::move(model));
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        view.chartsBox()->click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.visibleItems().size());
    }
    state.counters["families"] = static_cast<double>(view.visibleItems().size());
}
BENCHMARK(BM_WindowRefilter)->Unit(benchmark::kMillisecond);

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
