#include "HostMacros.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace HostMacros {

namespace {

std::vector<RegisteredMacro>& MacroList()
{
    static std::vector<RegisteredMacro> macros;
    return macros;
}

std::map<QString, ScriptAction>& ActionMap()
{
    static std::map<QString, ScriptAction> actions;
    return actions;
}

// The C functions handed to the add-in carry no context: each of these runs
// the macro at its own index with the program's context.
constexpr std::size_t MaxMacros = 256;

std::function<void(const char*)>& RunObserver()
{
    static std::function<void(const char*)> observer;
    return observer;
}

template <std::size_t Index>
void Trampoline()
{
    const auto& macros = MacroList();
    if (Index >= macros.size() || CurrentContext() == nullptr)
        return;
    if (RunObserver())
        RunObserver()(macros[Index].commandId);
    macros[Index].macro(*CurrentContext());
}

template <std::size_t... Indices>
constexpr std::array<ZuvoCommandAction, sizeof...(Indices)> MakeTrampolines(std::index_sequence<Indices...>)
{
    return {&Trampoline<Indices>...};
}

constexpr auto Trampolines = MakeTrampolines(std::make_index_sequence<MaxMacros>());

} // namespace

MacroRegistration::MacroRegistration(const char* commandId, const char* imageName, Macro macro)
{
    // Two macros for one command id would leave one silently unreachable.
    for (const RegisteredMacro& existing : MacroList()) {
        if (std::strcmp(existing.commandId, commandId) == 0) {
            std::fprintf(stderr, "host: two macros are registered for %s\n", commandId);
            std::abort();
        }
    }
    MacroList().push_back(RegisteredMacro{commandId, imageName, std::move(macro)});
}

std::vector<SlideReport>& SlideReportList()
{
    static std::vector<SlideReport> reports;
    return reports;
}

SlideReportRegistration::SlideReportRegistration(SlideReport report)
{
    SlideReportList().push_back(std::move(report));
}

const std::vector<SlideReport>& SlideReports()
{
    return SlideReportList();
}

std::vector<StepReport>& StepReportList()
{
    static std::vector<StepReport> reports;
    return reports;
}

StepReportRegistration::StepReportRegistration(StepReport report)
{
    StepReportList().push_back(std::move(report));
}

const std::vector<StepReport>& StepReports()
{
    return StepReportList();
}

ScriptActionRegistration::ScriptActionRegistration(const char* name, ScriptAction action)
{
    // Which of two same-named actions wins would depend on link order.
    if (!ActionMap().emplace(QString::fromUtf8(name).toLower(), std::move(action)).second) {
        std::fprintf(stderr, "host: two script actions are named %s\n", name);
        std::abort();
    }
}

const std::vector<RegisteredMacro>& Macros()
{
    return MacroList();
}

const ScriptAction* FindScriptAction(const QString& name)
{
    const auto it = ActionMap().find(name.toLower());
    return it == ActionMap().end() ? nullptr : &it->second;
}

ZuvoCommandAction ActionFor(std::size_t index)
{
    return index < Trampolines.size() ? Trampolines[index] : nullptr;
}

void SetRunObserver(std::function<void(const char*)> observer)
{
    RunObserver() = std::move(observer);
}

HostContext*& CurrentContext()
{
    static HostContext* context = nullptr;
    return context;
}

} // namespace HostMacros
