#pragma once

#include "templates/InsertTemplateModel.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace zuvo {

class BusyIndicator;
class CustomAsyncImage;
class LazyTileGrid;

// One template: its thumbnail (a spinner until it has come, the tile
// disabled meanwhile), a black border, the name as tooltip. A click
// downloads and inserts the template; the tile cancels its download when it
// goes away.
class TemplateTile : public QAbstractButton {
    Q_OBJECT
public:
    TemplateTile(TemplateItemModel item, InsertTemplateModel* model, TemplateInsertHandler handler,
                 QWidget* parent = nullptr);
    ~TemplateTile() override;

    const TemplateItemModel& item() const { return entry; }
    bool isLoading() const;
    CustomAsyncImage* thumbnail() const { return image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ClickAction();
    void refresh();
    void placePicture();

    TemplateItemModel entry;
    InsertTemplateModel* model;
    TemplateInsertHandler InsertHandler;
    CustomAsyncImage* image;
    std::shared_ptr<InsertTemplateModel::Download> downloadTask;
};

// The "Insert Templates" window: the source picker (with the permission),
// the category picker, then a spinner, the red "no connection" text or the
// lazy grid of tiles; the column is disabled with a spinner over it while a
// tile downloads. Closing it empties the templates folder.
class InsertTemplateUI : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemWidth = 300;
    static constexpr int itemHeight = 250;
    static constexpr int itemPadding = 10;
    static const QString Title; // "Insert Templates"

    // Builds the window and closes the loader.
    InsertTemplateUI(TemplateInsertHandler handler, bool hasPermission, const QStringList& onlineCategories,
                     QWidget* parent = nullptr);
    ~InsertTemplateUI() override;

    InsertTemplateModel* model() const { return state; }
    QComboBox* sourcePicker() const { return sources; }
    QComboBox* categoryPicker() const { return categories; }
    LazyTileGrid* grid() const { return tileGrid; }
    QLabel* noConnectionText() const { return redText; }
    BusyIndicator* loadingIndicator() const { return loading; }
    BusyIndicator* insertingIndicator() const { return inserting; }
    QWidget* column() const { return mainColumn; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void describe();

    InsertTemplateModel* state;
    TemplateInsertHandler InsertHandler;
    QWidget* mainColumn;
    QComboBox* sources = nullptr;
    QComboBox* categories;
    QStackedWidget* content;
    BusyIndicator* loading;
    QLabel* redText;
    LazyTileGrid* tileGrid;
    BusyIndicator* inserting;
    std::vector<TemplateItemModel> shownItems;
    bool isTitleSet = false;
};

} // namespace zuvo
