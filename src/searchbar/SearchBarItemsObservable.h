#pragma once

#include "commands/RibbonItem.h"

#include <QList>
#include <QObject>

namespace zuvo {

// The commands the search-bar window shows, in order. Every assignment is
// announced, and the window re-renders from it. Main thread only.
class SearchBarItemsObservable : public QObject {
    Q_OBJECT
public:
    SearchBarItemsObservable() = default;

    const QList<RibbonItemRef>& SearchBarItems() const { return items; }
    void setSearchBarItems(QList<RibbonItemRef> newItems)
    {
        items = std::move(newItems);
        emit SearchBarItemsChanged();
    }

signals:
    void SearchBarItemsChanged();

private:
    QList<RibbonItemRef> items;
};

} // namespace zuvo
