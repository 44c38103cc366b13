#pragma once

#include "fonts/EditFontsModel.h"

#include <QStringList>

#include <vector>

namespace zuvo::test {

// A use on a slide.
inline EditFontsFontStruct OnSlide(const QString& font, std::int64_t slide, bool chart = false, bool complex = false)
{
    return {font, slide, 0, 0, false, chart, complex};
}

// A use on a master (layout -1 or -2) or a layout.
inline EditFontsFontStruct OnMaster(const QString& font, std::int64_t master, std::int64_t layout,
                                    bool complex = false)
{
    return {font, 0, master, layout, true, false, complex};
}

inline EditFontsModel MakeModel(const std::vector<EditFontsFontStruct>& uses,
                                const std::vector<SlideMasterLayout>& slides, std::int64_t curSlide = 1,
                                std::int64_t maxSlide = 5,
                                const QStringList& installed = {QStringLiteral("Arial"), QStringLiteral("Calibri")})
{
    return EditFontsModel(curSlide, maxSlide, GroupFontUses(uses), slides, std::make_shared<EditFontsResult>(),
                          installed);
}

// Names and counts of the visible list, as "Name:count".
inline QStringList Listed(const EditFontsModel& model)
{
    QStringList names;
    for (const EditFontsItemRef& item : model.items())
        names << QStringLiteral("%1:%2").arg(item->font).arg(item->count);
    return names;
}

} // namespace zuvo::test
