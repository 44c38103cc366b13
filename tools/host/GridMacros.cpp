#include "GridMacros.h"

#include "HostWindow.h"
#include "Slide.h"

#include <QAction>
#include <QToolBar>

#include <cmath>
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
    command(QStringLiteral("Ragged Grid"), [&context] {
        LayOutRaggedGrid(context.window.slide());
        context.window.slideChanged();
    });
    bar->show(); // the window may be on screen already
}

} // namespace GridMacros
