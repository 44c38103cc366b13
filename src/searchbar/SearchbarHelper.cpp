#include "SearchbarHelper.h"

namespace zuvo {

namespace {
const QString ResizedSlide = QStringLiteral("ResizedSlide");
} // namespace

void SearchbarHelper::selectedType(const QString& id)
{
    selectedTypes.append(id);
}

void SearchbarHelper::clearSelectedType()
{
    const bool resized = selectedTypes.contains(ResizedSlide);
    selectedTypes.clear();
    if (resized)
        selectedTypes.append(ResizedSlide);
}

void SearchbarHelper::lastUsedFeature(const QString& id)
{
    lastUsedId = id;
}

} // namespace zuvo
