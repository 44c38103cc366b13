#include "GridMacros.h"

#include "HostWindow.h"
#include "Slide.h"

#include <QAction>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace GridMacros {

namespace {

bool Missing(HostContext& context, const void* fn)
{
    if (fn != nullptr)
        return false;
    context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
    return true;
}

// The calculate-then-fetch pattern of the add commands.
template <class Fetch>
int32_t FetchAndApply(HostContext& context, int32_t count, Fetch fetch, const char* fetchName)
{
    if (count <= 0)
        return count;
    std::vector<ShapeModelStruct> result(static_cast<std::size_t>(count));
    const int32_t fetched = fetch(result.data(), count);
    context.report(QStringLiteral("host: %1(%2) -> %3").arg(QString::fromUtf8(fetchName)).arg(count).arg(fetched));
    if (fetched == 0) {
        context.window.slide().apply(result.data(), result.size());
        context.window.slideChanged();
    }
    return fetched;
}

} // namespace

void LayOutRaggedGrid(Slide& slide)
{
    slide.clear();
    slide.add(QRectF(80, 60, 160, 90));
    slide.add(QRectF(300, 75, 110, 70));
    slide.add(QRectF(470, 50, 180, 110), 15);
    slide.add(QRectF(95, 230, 120, 80));
    slide.addGroup({QRectF(290, 240, 60, 60), QRectF(360, 250, 70, 50)});
    slide.add(QRectF(120, 380, 150, 60));
}

int32_t AlignShapes(HostContext& context, int32_t rows, int32_t cols, float spacing)
{
    auto align = ZUVO_RESOLVE(context.addin, AlignMatrix);
    if (Missing(context, reinterpret_cast<const void*>(align)))
        return -1;
    Slide& slide = context.window.slide();
    std::vector<ShapeModelStruct> records = slide.records();
    if (records.empty())
        return -1;
    // The anchor is the first shape of the selection.
    const int32_t anchor = slide.shapes().front().id;
    const int32_t result = align(records.data(), static_cast<int32_t>(records.size()), anchor, Slide::Width,
                                 Slide::Height, rows, cols, spacing, spacing);
    context.report(QStringLiteral("host: AlignMatrix(%1 records, anchor %2, %3 x %4, spacing %5) -> %6")
                       .arg(records.size())
                       .arg(anchor)
                       .arg(rows)
                       .arg(cols)
                       .arg(spacing)
                       .arg(result));
    if (result == 0) {
        slide.apply(records.data(), records.size());
        context.window.slideChanged();
    }
    return result;
}

int32_t AddTableColumn(HostContext& context, bool resize)
{
    auto calculate = ZUVO_RESOLVE(context.addin, AddColCalculate);
    auto fetch = ZUVO_RESOLVE(context.addin, AddColGetResult);
    if (Missing(context, reinterpret_cast<const void*>(calculate)) || Missing(context, reinterpret_cast<const void*>(fetch)))
        return -1;
    const std::vector<ShapeModelStruct> records = context.window.slide().records();
    const int32_t count = calculate(records.data(), static_cast<int32_t>(records.size()), resize ? -1 : 0, 0);
    context.report(QStringLiteral("host: AddColCalculate(%1 records) -> %2").arg(records.size()).arg(count));
    return FetchAndApply(context, count, fetch, "AddColGetResult");
}

int32_t AddTableRow(HostContext& context, bool resize, bool toBottom)
{
    auto calculate = ZUVO_RESOLVE(context.addin, AddRowCalculatess);
    auto fetch = ZUVO_RESOLVE(context.addin, AddRowGetResult);
    if (Missing(context, reinterpret_cast<const void*>(calculate)) || Missing(context, reinterpret_cast<const void*>(fetch)))
        return -1;
    const std::vector<ShapeModelStruct> records = context.window.slide().records();
    const int32_t count =
        calculate(records.data(), static_cast<int32_t>(records.size()), resize ? -1 : 0, 0, toBottom ? -1 : 0);
    context.report(QStringLiteral("host: AddRowCalculatess(%1 records) -> %2").arg(records.size()).arg(count));
    return FetchAndApply(context, count, fetch, "AddRowGetResult");
}

namespace {

template <class Remove>
int32_t RemoveLine(HostContext& context, Remove remove, const char* name, bool resize)
{
    if (Missing(context, reinterpret_cast<const void*>(remove)))
        return -1;
    std::vector<ShapeModelStruct> records = context.window.slide().records();
    const int32_t written = remove(records.data(), static_cast<int32_t>(records.size()), resize ? -1 : 0, 0);
    context.report(QStringLiteral("host: %1(%2 records) -> %3").arg(QString::fromUtf8(name)).arg(records.size()).arg(written));
    if (written > 0) {
        context.window.slide().apply(records.data(), static_cast<std::size_t>(written));
        context.window.slideChanged();
    }
    return written;
}

} // namespace

int32_t RemoveTableColumn(HostContext& context, bool resize)
{
    return RemoveLine(context, ZUVO_RESOLVE(context.addin, RemoveColCalculate), "RemoveColCalculate", resize);
}

int32_t RemoveTableRow(HostContext& context, bool resize)
{
    return RemoveLine(context, ZUVO_RESOLVE(context.addin, RemoveRowCalculate), "RemoveRowCalculate", resize);
}

namespace {

// The shapes of one column or row: its records (group members after their
// group) and the extent of its shapes along the axis.
struct Line {
    std::vector<ShapeModelStruct> records;
    float start = 0;
    float end = 0;
};

std::vector<Line> Lines(HostContext& context, bool rows)
{
    auto group = ZUVO_RESOLVE(context.addin, GetColsOrRowsFromShapes);
    if (Missing(context, reinterpret_cast<const void*>(group)))
        return {};
    std::vector<ShapeModelStruct> records = context.window.slide().records();
    if (records.empty())
        return {};
    std::vector<int32_t> sizes(records.size(), 0);
    const int32_t count = group(records.data(), sizes.data(), static_cast<int32_t>(records.size()), rows ? -1 : 0);
    std::vector<Line> lines;
    std::size_t next = 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto size = static_cast<std::size_t>(sizes[static_cast<std::size_t>(i)]);
        if (size == 0 || next + size > records.size())
            break;
        Line line;
        line.records.assign(records.begin() + static_cast<std::ptrdiff_t>(next),
                            records.begin() + static_cast<std::ptrdiff_t>(next + size));
        next += size;
        bool first = true;
        for (const ShapeModelStruct& r : line.records) {
            if (r.IsGroupItem != 0)
                continue; // inside its group's frame
            const float start = rows ? r.Top : r.Left;
            const float end = start + (rows ? r.Height : r.Width);
            line.start = first ? start : std::min(line.start, start);
            line.end = first ? end : std::max(line.end, end);
            first = false;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The macro code's state while the spacing window is open: its callback is
// a plain C function.
HostContext* spacingProgram = nullptr;

// Keeps the first column (row) where it is and moves every later one so that
// it starts the spacing after the end of the one before.
void SpacingChanged(int32_t value, VbaBool isVertical)
{
    if (spacingProgram == nullptr)
        return;
    HostContext& context = *spacingProgram;
    const bool rows = isVertical != 0;
    std::vector<Line> lines = Lines(context, rows);
    std::vector<ShapeModelStruct> moved;
    float end = lines.empty() ? 0 : lines.front().end;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float shift = i == 0 ? 0 : end + static_cast<float>(value) - lines[i].start;
        end = lines[i].end + shift;
        for (ShapeModelStruct r : lines[i].records) {
            if (r.IsGroupItem == 0)
                (rows ? r.Top : r.Left) += shift; // members move with their group
            moved.push_back(r);
        }
    }
    context.window.slide().apply(moved.data(), moved.size());
    context.window.slideChanged();
    context.report(QStringLiteral("host: spacing callback (%1, %2): %3 %4 re-spaced")
                       .arg(value)
                       .arg(isVertical)
                       .arg(lines.size())
                       .arg(rows ? QStringLiteral("rows") : QStringLiteral("columns")));
}

int32_t MeanGap(const std::vector<float>& gaps)
{
    if (gaps.empty())
        return 0;
    return static_cast<int32_t>(std::lround(std::accumulate(gaps.begin(), gaps.end(), 0.0) / gaps.size()));
}

} // namespace

std::vector<float> Gaps(HostContext& context, bool rows)
{
    const std::vector<Line> lines = Lines(context, rows);
    std::vector<float> gaps;
    for (std::size_t i = 1; i < lines.size(); ++i)
        gaps.push_back(lines[i].start - lines[i - 1].end);
    return gaps;
}

int32_t ChangeMatrixSpacing(HostContext& context)
{
    auto show = ZUVO_RESOLVE(context.addin, ShowChangeMatrixSpacing);
    if (Missing(context, reinterpret_cast<const void*>(show)))
        return -1;
    const int32_t horizontal = MeanGap(Gaps(context, false));
    const int32_t vertical = MeanGap(Gaps(context, true));
    spacingProgram = &context;
    const int32_t result = show(horizontal, vertical, SpacingChanged);
    spacingProgram = nullptr;
    context.report(
        QStringLiteral("host: ShowChangeMatrixSpacing(%1, %2) -> %3").arg(horizontal).arg(vertical).arg(result));
    return result;
}

void Install(HostContext& context)
{
    if (context.window.slide().shapes().empty()) {
        LayOutRaggedGrid(context.window.slide());
        context.window.slideChanged();
    }
    QToolBar* bar = context.window.addToolBar(QStringLiteral("Matrix"));
    auto command = [&](const QString& text, std::function<void()> run) {
        QObject::connect(bar->addAction(text), &QAction::triggered, &context.window, std::move(run));
    };
    command(QStringLiteral("Align Matrix"), [&context] {
        const auto n = static_cast<int32_t>(context.window.slide().shapes().size());
        const auto cols = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
        AlignShapes(context, cols > 0 ? (n + cols - 1) / cols : 0, cols, 20);
    });
    command(QStringLiteral("Add Column"), [&context] { AddTableColumn(context, true); });
    command(QStringLiteral("Add Row"), [&context] { AddTableRow(context, true, true); });
    command(QStringLiteral("Remove Column"), [&context] { RemoveTableColumn(context, true); });
    command(QStringLiteral("Remove Row"), [&context] { RemoveTableRow(context, true); });
    command(QStringLiteral("Matrix Spacing"), [&context] { ChangeMatrixSpacing(context); });
    command(QStringLiteral("Ragged Grid"), [&context] {
        LayOutRaggedGrid(context.window.slide());
        context.window.slideChanged();
    });
    bar->show(); // the window may be on screen already
}

} // namespace GridMacros
