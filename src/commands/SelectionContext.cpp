/*
 * Keeps the selection's context keys, the command used last and the search bar's two hooks in one
 * function-local state object. That object is reached only through State(), which asserts the main
 * thread on every access.
 */
#include "commands/SelectionContext.h"

#include "commands/SearchBarHooks.h"
#include "core/Check.h"

namespace zuvo {

namespace {

const QString ResizedSlide = QStringLiteral("ResizedSlide");

// The registry's selection context and the search bar's hooks: main thread
// only.
struct ContextState {
    QStringList selectedTypes;
    QString lastUsedId;
    std::function<void()> openHook;
    std::function<void()> closeHook;
};

ContextState& State()
{
    ZUVO_ASSERT_MAIN_THREAD();
    // Created on first use and kept for the life of the process.
    static ContextState state;
    return state;
}

} // namespace

void SelectionContext::selectedType(const QString& id)
{
    State().selectedTypes.append(id);
}

void SelectionContext::clearSelectedType()
{
    QStringList& types = State().selectedTypes;
    // Several ResizedSlide entries collapse to one: ["A", "ResizedSlide", "ResizedSlide"] becomes
    // ["ResizedSlide"].
    const bool resized = types.contains(ResizedSlide);
    types.clear();
    if (resized)
        types.append(ResizedSlide);
}

const QStringList& SelectionContext::SelectedTypes()
{
    return State().selectedTypes;
}

void SelectionContext::lastUsedFeature(const QString& id)
{
    State().lastUsedId = id;
}

const QString& SelectionContext::lastUsed()
{
    return State().lastUsedId;
}

void SearchBarHooks::Set(std::function<void()> open, std::function<void()> close)
{
    ContextState& state = State();
    state.openHook = std::move(open);
    state.closeHook = std::move(close);
}

void SearchBarHooks::Open()
{
    // A copy: the hook may register the hooks again while it runs.
    if (const auto open = State().openHook)
        open();
}

void SearchBarHooks::Close()
{
    // An unset hook does nothing; the copy guards against re-registration while the hook runs, as
    // in Open.
    if (const auto close = State().closeHook)
        close();
}

} // namespace zuvo
