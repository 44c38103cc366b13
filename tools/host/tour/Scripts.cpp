// Every feature's script beside the program, after the main road: each file
// of host-scripts but the main road's, in the order of their names.
#include "../Script.h"
#include "../Tour.h"

#include <QCoreApplication>
#include <QDir>

ZUVO_TOUR_STEP(900, "the features' scripts")
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/host-scripts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        if (name == QLatin1String("main-road.txt"))
            continue;
        if (!Script::Play(context, folder.filePath(name)))
            return false;
    }
    return true;
}
