// The main road, as a user takes it: the search-bar shortcut, a few words,
// Return, and the command has run on the slide. Played from the committed
// script beside the program.
#include "../Script.h"
#include "../Tour.h"

#include <QCoreApplication>

ZUVO_TOUR_STEP(800, "the main road through the search bar")
{
    return Script::Play(context, QCoreApplication::applicationDirPath() + QStringLiteral("/host-scripts/main-road.txt"));
}
