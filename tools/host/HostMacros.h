#pragma once

#include "Tour.h"

#include <QString>

#include <functional>
#include <vector>

// The macro code's features, each in a file of its own under macros/: a
// macro bound to a command id (the ribbon's button and the add-in's command
// of that id run it), and script actions that a feature adds to the script
// mode.
//
//   ZUVO_HOST_MACRO("btnSettings", "Settings") { ... }
//   ZUVO_SCRIPT_ACTION("settings") { ... return true; }
//
// A macro body sees `context` (HostContext&); a script action's body sees
// `context` and `argument` (the rest of the line) and returns false when it
// cannot be done.
namespace HostMacros {

using Macro = std::function<void(HostContext&)>;
using ScriptAction = std::function<bool(HostContext&, const QString& argument)>;

struct MacroRegistration {
    MacroRegistration(const char* commandId, const char* imageName, Macro macro);
};
struct ScriptActionRegistration {
    ScriptActionRegistration(const char* name, ScriptAction action);
};
// What a feature adds to the script's `slide` action (its own state of the
// deck), "" for nothing.
using SlideReport = std::function<QString(HostContext&)>;
struct SlideReportRegistration {
    explicit SlideReportRegistration(SlideReport report);
};
const std::vector<SlideReport>& SlideReports();

// What a feature reports after every step of a script, before the windows
// are told (what the step changed in a file of the add-in), "" for nothing.
using StepReport = std::function<QString(HostContext&)>;
struct StepReportRegistration {
    explicit StepReportRegistration(StepReport report);
};
const std::vector<StepReport>& StepReports();

struct RegisteredMacro {
    const char* commandId;
    const char* imageName;
    Macro macro;
};

// Every registered macro, in registration order.
const std::vector<RegisteredMacro>& Macros();
// The script action of that name (lower case), or nullptr.
const ScriptAction* FindScriptAction(const QString& name);

// The C action that runs the macro at that index of Macros(): the macro code
// hands the add-in plain C functions, one per command.
ZuvoCommandAction ActionFor(std::size_t index);

// The program the macros act on, set when the macros are bound.
HostContext*& CurrentContext();
// Told the command id of each macro as it starts (the program reports it).
void SetRunObserver(std::function<void(const char* commandId)> observer);

} // namespace HostMacros

#define ZUVO_HOST_CONCAT2(a, b) a##b
#define ZUVO_HOST_CONCAT(a, b) ZUVO_HOST_CONCAT2(a, b)
#define ZUVO_HOST_MACRO(id, image)                                                                       \
    static void ZUVO_HOST_CONCAT(hostMacro, __LINE__)(HostContext & context);                          \
    static const HostMacros::MacroRegistration ZUVO_HOST_CONCAT(hostMacroRegistration, __LINE__)(      \
        id, image, ZUVO_HOST_CONCAT(hostMacro, __LINE__));                                             \
    static void ZUVO_HOST_CONCAT(hostMacro, __LINE__)([[maybe_unused]] HostContext & context)
#define ZUVO_SLIDE_REPORT()                                                                              \
    static QString ZUVO_HOST_CONCAT(slideReport, __LINE__)(HostContext & context);                      \
    static const HostMacros::SlideReportRegistration ZUVO_HOST_CONCAT(slideReportRegistration, __LINE__)( \
        ZUVO_HOST_CONCAT(slideReport, __LINE__));                                                      \
    static QString ZUVO_HOST_CONCAT(slideReport, __LINE__)([[maybe_unused]] HostContext & context)
#define ZUVO_STEP_REPORT()                                                                               \
    static QString ZUVO_HOST_CONCAT(stepReport, __LINE__)(HostContext & context);                       \
    static const HostMacros::StepReportRegistration ZUVO_HOST_CONCAT(stepReportRegistration, __LINE__)(  \
        ZUVO_HOST_CONCAT(stepReport, __LINE__));                                                       \
    static QString ZUVO_HOST_CONCAT(stepReport, __LINE__)([[maybe_unused]] HostContext & context)

#define ZUVO_SCRIPT_ACTION(name)                                                                         \
    static bool ZUVO_HOST_CONCAT(scriptAction, __LINE__)(HostContext & context, const QString& argument); \
    static const HostMacros::ScriptActionRegistration ZUVO_HOST_CONCAT(scriptActionRegistration,         \
                                                                       __LINE__)(                        \
        name, ZUVO_HOST_CONCAT(scriptAction, __LINE__));                                               \
    static bool ZUVO_HOST_CONCAT(scriptAction, __LINE__)([[maybe_unused]] HostContext & context,       \
                                                         [[maybe_unused]] const QString& argument)
