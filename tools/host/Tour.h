#pragma once

#include "AddinLibrary.h"

#include <QString>

#include <functional>
#include <string>

class HostWindow;

// What a tour step works with: the loaded add-in and the program's window.
struct HostContext {
    AddinLibrary& addin;
    HostWindow& window;

    // Prints a line of the tour (and shows it in the window).
    void report(const QString& line);
};

// A step of the scripted tour; false stops the tour as failed. Steps run in
// ascending order, each feature contributing its own from a file of its own
// in tour/.
using TourStep = std::function<bool(HostContext&)>;

struct TourRegistration {
    TourRegistration(int order, const char* name, TourStep step);
};

// Lets the program run until done() holds or the time is up; done()'s last
// answer.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000);

// Text as the macro code passes it: UTF-16, unit for unit.
std::u16string Utf16(const QString& text);

// Runs every registered step; returns the process exit status.
int RunTour(HostContext& context);
// Runs the steps up to that order (the start-up and sign-in come first);
// false when one failed.
bool RunTourSteps(HostContext& context, int lastOrder);

#define ZUVO_TOUR_CONCAT2(a, b) a##b
#define ZUVO_TOUR_CONCAT(a, b) ZUVO_TOUR_CONCAT2(a, b)
#define ZUVO_TOUR_STEP(order, name)                                                                  \
    static bool ZUVO_TOUR_CONCAT(tourStep, __LINE__)(HostContext & context);                         \
    static const TourRegistration ZUVO_TOUR_CONCAT(tourRegistration, __LINE__)(                      \
        order, name, ZUVO_TOUR_CONCAT(tourStep, __LINE__));                                          \
    static bool ZUVO_TOUR_CONCAT(tourStep, __LINE__)(HostContext & context)
