#pragma once

#include "templates/SavedItems.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace zuvo {

class LazyTileGrid;

using SavedItemInsertHandler = void (*)(const char16_t* path, int32_t length);

// One saved slide or snippet: its picture on white, a black border, the name
// as tooltip; a click hands the presentation's path to the host (or, when
// the file has gone, removes the item); the recycle bin in the corner asks
// before deleting both files.
class SavedItemTile : public QAbstractButton {
    Q_OBJECT
public:
    SavedItemTile(SavedItems::ListItem item, bool isSnippet, SavedItemInsertHandler handler,
                  std::function<void(const SavedItems::ListItem&)> itemRemoveHandler, QWidget* parent = nullptr);

    const SavedItems::ListItem& item() const { return entry; }
    QToolButton* deleteButton() const { return deleteControl; }
    bool hasPicture() const { return !picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ClickAction();
    void DeleteAction();
    void askToDelete();

    SavedItems::ListItem entry;
    bool isSnippet;
    SavedItemInsertHandler InsertHandler;
    std::function<void(const SavedItems::ListItem&)> itemRemoveHandler;
    QImage picture;
    QToolButton* deleteControl;
};

// The saved slides ("Bookmark") or snippets ("Snippet") window: a search
// field over a lazy grid of the library's items, newest first.
class SavedSlidesOrSnippetUI : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemWidth = 300;
    static constexpr int itemPadding = 10;

    SavedSlidesOrSnippetUI(bool isSnippets, SavedItemInsertHandler handler,
                           const SavedItems::CreationDate& creationDate = SavedItems::FileCreationDate,
                           QWidget* parent = nullptr);

    QString Title() const { return QStringLiteral("Insert ") + SavedItems::TypeLabel(isSnippets) + QStringLiteral("s"); }
    const std::vector<SavedItems::ListItem>& Items() const { return items; }
    // The items the grid shows: Items filtered by the search text.
    const std::vector<SavedItems::ListItem>& shownItems() const { return shown; }
    QLineEdit* searchField() const { return field; }
    LazyTileGrid* grid() const { return tileGrid; }
    void DeleteItem(const SavedItems::ListItem& item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refilter();
    void describe();

    const bool isSnippets;
    SavedItemInsertHandler InsertHandler;
    std::vector<SavedItems::ListItem> items;
    std::vector<SavedItems::ListItem> shown;
    QLineEdit* field;
    LazyTileGrid* tileGrid;
    bool isTitleSet = false;
};

} // namespace zuvo
