// Benchmarks of the pure helpers behind the exports: regular expressions
// over slide-sized and document-sized texts, and reading a picture's pixels.
#include "helpers/ColorExtensions.h"
#include "helpers/ImageHelper.h"
#include "helpers/RegexHelper.h"

#include <benchmark/benchmark.h>

using namespace zuvo;

namespace {

// Every seventh word, starting with the first, is "i.e."; the others are wordN with N = i % 13.
// Eight words give "i.e. word1 word2 word3 word4 word5 word6 i.e. ".
QString Text(int words)
{
    QString text;
    for (int i = 0; i < words; ++i)
        text += (i % 7 == 0 ? QStringLiteral("i.e. ") : QStringLiteral("word%1 ").arg(i % 13));
    return text;
}

void BM_RegexMatches(benchmark::State& state)
{
    const QString text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RegexHelper::Matches(text, QStringLiteral("word\\d+"), false));
    // QString stores UTF-16, two bytes per code unit, so the byte count is the length times two
    // for each iteration.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_RegexMatches)->Arg(300)->Arg(30000);

void BM_RegexReplace(benchmark::State& state)
{
    const QString text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RegexHelper::Replace(text, QStringLiteral("i.e."), QStringLiteral("that is")));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_RegexReplace)->Arg(300)->Arg(30000);

void BM_ToPixelsArray(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    QImage image(side, side, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageHelper::toPixelsArray(image));
    // Each call reads every pixel: side 512 counts 262,144 items per iteration.
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ToPixelsArray)->Arg(64)->Arg(512);

void BM_HexRoundTrip(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HexString(ColorFromHex(HexString(ColorFromRgb(value)))));
        // The value steps by 0x010203 and is masked to 24 bits, so each iteration converts a
        // different colour that wraps within 0 to 0xFFFFFF.
        value = (value + 0x010203) & 0xFFFFFF;
    }
}
BENCHMARK(BM_HexRoundTrip);

} // namespace

BENCHMARK_MAIN();
