// Start-up: the first calls the macro code makes.
#include "../Tour.h"

ZUVO_TOUR_STEP(100, "start the add-in")
{
    auto initialize = ZUVO_RESOLVE(context.addin, InitializeAddin);
    auto again = ZUVO_RESOLVE(context.addin, test);
    if (initialize == nullptr || again == nullptr) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }
    context.report(QStringLiteral("host: InitializeAddin() -> %1").arg(initialize()));
    again();
    context.report(QStringLiteral("host: test() ran the start-up again"));
    return true;
}
