#include "commands/SelectionContext.h"

#include "commands/SearchBarHooks.h"

namespace zuvo {

namespace {

const QString ResizedSlide = QStringLiteral("ResizedSlide");

QStringList selectedTypes;
QString lastUsedId;

std::function<void()> openHook;
std::function<void()> closeHook;

} // namespace

void SelectionContext::selectedType(const QString& id)
{
    selectedTypes.append(id);
}

void SelectionContext::clearSelectedType()
{
    const bool resized = selectedTypes.contains(ResizedSlide);
    selectedTypes.clear();
    if (resized)
        selectedTypes.append(ResizedSlide);
}

const QStringList& SelectionContext::SelectedTypes()
{
    return selectedTypes;
}

void SelectionContext::lastUsedFeature(const QString& id)
{
    lastUsedId = id;
}

const QString& SelectionContext::lastUsed()
{
    return lastUsedId;
}

void SearchBarHooks::Set(std::function<void()> open, std::function<void()> close)
{
    openHook = std::move(open);
    closeHook = std::move(close);
}

void SearchBarHooks::Open()
{
    if (openHook)
        openHook();
}

void SearchBarHooks::Close()
{
    if (closeHook)
        closeHook();
}

} // namespace zuvo
