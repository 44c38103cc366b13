#pragma once

#include "commands/RibbonItem.h"
#include "searchbar/TextObservable.h"

#include <QColor>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QKeyEvent;
class QListWidget;
class QStackedWidget;

namespace zuvo {

class CustomTextFieldStruct;
class SearchBarItemsModel;
class SearchBarItemsObservable;
class SearchBarListView;

// What the search-bar window shows: the logo and the search field above the
// rows of the commands that the shared list holds. Each change of the typed
// text runs the ranked search and highlights the best match; the arrow keys
// move the highlight, Return runs the highlighted command, Escape closes the
// bar. When nothing matches, a message row takes the list's place, and Return
// hands the text over as a generative-text prompt (when the selection has
// text for it) or logs it as a request for a missing feature.
class SearchBarUIWithSearch : public QWidget {
    Q_OBJECT
public:
    explicit SearchBarUIWithSearch(SearchBarItemsObservable* searchBarItemsObservable = nullptr,
                                   QWidget* parent = nullptr);
    ~SearchBarUIWithSearch() override;

    // The panel's colour, #382A2A.
    static QColor backColor();
    // The message row's text when nothing matches.
    static const QString errorItem;

    // The field's key-down delegate: true when the key was handled here.
    bool searchTextFieldKeydown(const QKeyEvent& event);
    void selectNextItem();
    void selectPreviousItem();

    RibbonItemRef hoveredItem() const { return hovered; }
    // The highlighted command, else the first shown, else none.
    RibbonItemRef selectedItem() const;
    bool scrollToView() const { return scrollToHighlight; }
    bool isGenAI() const { return genAI; }
    bool isError() const { return error; }
    QUuid scrollViewId() const { return scrollId; }

    CustomTextFieldStruct* textField() const { return field; }
    TextObservable* textObservable() const { return text; }
    SearchBarListView* listView() const { return list; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QList<RibbonItemRef>& shownItems() const;
    void onTextChanged(const QString& newText);
    void onItemsChanged();
    void onRowEntered(int row, QPointF globalPosition);
    // Sets the highlight; a keyboard move (scrollToView set) brings the row
    // to the top of the visible rows.
    void setHoveredItem(RibbonItemRef item);
    void renderHighlight();
    void showMode();
    void customPrompt(QString prompt);
    void requestLog(QString request);

    QPointer<SearchBarItemsObservable> observable;
    TextObservable* text;
    RibbonItemRef hovered;
    bool scrollToHighlight = false;
    bool genAI = false;
    QUuid scrollId = QUuid::createUuid();
    bool error = false;

    CustomTextFieldStruct* field = nullptr;
    QStackedWidget* modes = nullptr;
    SearchBarListView* list = nullptr;
    SearchBarItemsModel* model = nullptr;
    QListWidget* message = nullptr;
};

} // namespace zuvo
