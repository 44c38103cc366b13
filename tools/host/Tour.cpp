#include "Tour.h"

#include "HostWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Step {
    const char* name;
    TourStep run;
};

std::multimap<int, Step>& Steps()
{
    static std::multimap<int, Step> steps;
    return steps;
}

} // namespace

void HostContext::report(const QString& line)
{
    window.report(line);
}

TourRegistration::TourRegistration(int order, const char* name, TourStep step)
{
    Steps().emplace(order, Step{name, std::move(step)});
}

bool RunTourSteps(HostContext& context, int lastOrder)
{
    context.report(QStringLiteral("host: loaded %1").arg(QString::fromStdString(context.addin.path())));
    for (auto& [order, step] : Steps()) {
        if (order > lastOrder)
            break;
        if (!step.run(context)) {
            context.report(QStringLiteral("host: tour step '%1' failed").arg(QString::fromUtf8(step.name)));
            return false;
        }
    }
    return true;
}

int RunTour(HostContext& context)
{
    if (!RunTourSteps(context, std::numeric_limits<int>::max()))
        return 1;
    context.report(QStringLiteral("host: tour finished"));
    return 0;
}

bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

std::u16string Utf16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}
