#pragma once

// The search bar's list as it stands, read from the bar's own window: how the
// command used last shows through the library.
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace zuvo::test {

// Opens the bar through the exports, reads the names it lists, in order, and
// closes it again. Empty when no bar showed a list.
inline QStringList SearchBarRows()
{
    QStringList rows;
    EXPECT_EQ(ZUVO_EXPORT_FN(ShowZuvoBar)(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != QLatin1String("zuvoSearchBar") || !widget->isVisible())
            continue;
        // The message row's list is hidden while the commands show.
        for (auto* view : widget->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible())
                continue;
            for (int r = 0; r < view->model()->rowCount(); ++r)
                rows.append(view->model()->index(r, 0).data().toString());
            break;
        }
    }
    EXPECT_EQ(ZUVO_EXPORT_FN(HideZuvoBar)(), 0);
    return rows;
}

} // namespace zuvo::test
