/*
 * Builds the template picker window and its tiles on top of InsertTemplateModel. The window
 * listens to the model's changed signal and rebuilds its view in refresh. That covers the picker
 * contents, which of three pages shows, the grid's tile count and the inserting spinner. The
 * LazyTileGrid factory makes tiles on demand from shownItems. Each tile holds the model and the
 * handler, so a click starts an insert. Tiles write their state into the zuvoState property, and
 * the window does the same through describe. An application-initiated hide and destruction both
 * close the model.
 */
#include "templates/ui/InsertTemplateUI.h"

#include "templates/InsertTemplateHelper.h"
#include "templates/ui/LazyTileGrid.h"
#include "widgets/CustomAsyncImage.h"
#include "widgets/LoaderUI.h"

#include <QComboBox>
#include <QLabel>
#include <QHideEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zuvo {

const QString InsertTemplateUI::Title = QStringLiteral("Insert Templates");

TemplateTile::TemplateTile(TemplateItemModel item, InsertTemplateModel* model, TemplateInsertHandler handler,
                           QWidget* parent)
    : QAbstractButton(parent), entry(std::move(item)), model(model), InsertHandler(handler)
{
    setToolTip(entry.Name);
    setAccessibleName(entry.Name);
    // The tile tells its state itself; its spinner stays out of the list.
    image = new CustomAsyncImage(entry.JPG, [] {
        auto* spinner = new BusyIndicator;
        spinner->setProperty("zuvoState", QVariant());
        spinner->setProperty("zuvoBusy", QVariant());
        return spinner;
    }, this);
    // Clicks pass through the picture to the button, so the whole tile area triggers ClickAction.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, &TemplateTile::ClickAction);
    // Each change of the picture, its arrival included, re-enables the tile and places the picture
    // again.
    connect(image, &CustomAsyncImage::pictureChanged, this, &TemplateTile::refresh);
    refresh();
}

TemplateTile::~TemplateTile()
{
    // The grid destroys tiles it scrolls away from or rebuilds, so leaving a tile cancels its
    // running download.
    if (downloadTask)
        downloadTask->cancel();
}

bool TemplateTile::isLoading() const
{
    return !image->showsPicture();
}

void TemplateTile::refresh()
{
    placePicture();
    // A tile cannot be clicked while its thumbnail is still loading.
    setEnabled(!isLoading());
    image->setProperty("zuvoState", QVariant());
    // For example "tile Pitch (loading)" until the picture shows, then "tile Pitch (picture)".
    setProperty("zuvoState", QStringLiteral("tile %1 (%2)").arg(entry.Name, isLoading() ? QStringLiteral("loading") : QStringLiteral("picture")));
    setProperty("zuvoBusy", isLoading());
    update();
}

void TemplateTile::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placePicture();
}

// The picture keeps its proportions, fitted and centred inside the frame, 30
// points clear above and below; the image view itself would stretch it to
// whatever it is given. The spinner takes the whole space.
void TemplateTile::placePicture()
{
    // For a 300 by 250 tile the area is 298 by 190 at (1, 30). A 400 by 300 picture scales to 253
    // by 190 and sits at (23, 30). A tile lower than 60 gives an empty area and takes the early
    // return.
    const QRect area(1, 30, width() - 2, height() - 60);
    if (!image->showsPicture() || area.isEmpty()) {
        image->setGeometry(area);
        return;
    }
    const QSize fitted = image->loader()->image().size().scaled(area.size(), Qt::KeepAspectRatio);
    image->setGeometry(QRect(QPoint(area.x() + (area.width() - fitted.width()) / 2,
                                    area.y() + (area.height() - fitted.height()) / 2),
                             fitted));
}

void TemplateTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // The rectangle is shrunk by one so the right and bottom edges of the 1-pixel pen fall inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TemplateTile::ClickAction()
{
    // Without a model a click does nothing.
    if (model == nullptr)
        return;
    // A click replaces the handle, not the download before it.
    downloadTask = model->insert(entry, InsertHandler);
}

InsertTemplateUI::InsertTemplateUI(TemplateInsertHandler handler, bool hasPermission, const QStringList& online,
                                   QWidget* parent)
    : QWidget(parent), state(new InsertTemplateModel(hasPermission, online, this)), InsertHandler(handler),
      mainColumn(new QWidget(this)), categories(new QComboBox), content(new QStackedWidget),
      loading(new BusyIndicator), redText(new QLabel(QStringLiteral("Please check your internet connection."))),
      inserting(new BusyIndicator(this))
{
    inserting->setProperty("zuvoState", QStringLiteral("spinner over the window"));
    setFixedSize(670, 400);
    auto* layout = new QVBoxLayout(mainColumn);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without the permission no source picker exists and sources stays null, which refresh checks.
    if (hasPermission) {
        sources = new QComboBox;
        sources->addItems({InsertTemplateModel::BuiltInSource, InsertTemplateModel::CustomSource});
        sources->setAccessibleName(QStringLiteral("Source"));
        connect(sources, &QComboBox::currentTextChanged, this, [this](const QString& text) { state->setSelectedSource(text); });
        layout->addWidget(sources);
    }
    categories->setAccessibleName(QStringLiteral("Category"));
    connect(categories, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Empty text, as from a picker with no entries, selects nothing.
        if (!text.isEmpty())
            state->setSelectedItem(text);
    });
    layout->addWidget(categories);

    auto* loadingPage = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->addStretch();
    loadingLayout->addWidget(loading, 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    redText->setStyleSheet(QStringLiteral("color: red"));
    QFont titleFont = redText->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    redText->setFont(titleFont);
    redText->setAlignment(Qt::AlignCenter);
    LazyTileGrid::Metrics metrics;
    metrics.columns = 2;
    metrics.columnWidth = itemWidth;
    metrics.columnSpacing = itemPadding;
    metrics.tileHeight = itemHeight;
    // The grid asks for tiles by index into shownItems, which refresh keeps in step with the count
    // it gives the grid; an index outside that range makes no tile.
    tileGrid = new LazyTileGrid(metrics, [this](int index, QWidget* parentWidget) -> QWidget* {
        if (index < 0 || index >= static_cast<int>(shownItems.size()))
            return nullptr;
        auto* tile = new TemplateTile(shownItems[static_cast<std::size_t>(index)], state, InsertHandler, parentWidget);
        // A click can start an insert, so the state text is rewritten.
        connect(tile, &TemplateTile::clicked, this, [this] { describe(); });
        return tile;
    });
    // Scrolling changes which tiles are visible, so the range in the state text follows it.
    connect(tileGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { describe(); });
    // Page order matters: 0 is the spinner, 1 the no-connection text and 2 the grid, the indices
    // refresh switches between.
    content->addWidget(loadingPage);
    content->addWidget(redText);
    content->addWidget(tileGrid);
    layout->addWidget(content, 1);
    inserting->hide();
    connect(state, &InsertTemplateModel::changed, this, &InsertTemplateUI::refresh);
    // The first refresh fills the pickers and picks the page from the model's initial state.
    refresh();
    LoaderUI::close();
}

InsertTemplateUI::~InsertTemplateUI()
{
    // This runs on destruction as well, so the model is closed even if the application never hid
    // the window.
    state->close();
}

void InsertTemplateUI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mainColumn->setGeometry(rect().adjusted(5, 5, -5, -5));
    // The 40 by 40 spinner is centred; at the fixed 670 by 400 size it sits at (315, 180), over
    // the column inset 5 on each side.
    inserting->setGeometry(QRect(QPoint(0, 0), QSize(40, 40)).translated(rect().center() - QPoint(20, 20)));
}

void InsertTemplateUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The title is set only once, on this widget and, when embedded, on its top-level window as
    // well.
    if (!isTitleSet) {
        setWindowTitle(Title);
        if (QWidget* host = window(); host != this)
            host->setWindowTitle(Title);
        isTitleSet = true;
    }
}

void InsertTemplateUI::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The window went away: nothing more reaches the host, and the
    // downloads go.
    if (!event->spontaneous()) {
        state->close();
        InsertTemplateHelper::DeleteOldData();
    }
}

void InsertTemplateUI::refresh()
{
    {
        // Signals stay blocked while the pickers are filled, so clear, addItems and setCurrentText
        // do not call back into the model and change its selection.
        const QSignalBlocker blockCategories(categories);
        QStringList entries;
        for (int i = 0; i < categories->count(); ++i)
            entries << categories->itemText(i);
        // The list is rebuilt only when it differs, so an ordinary model change does not reset the
        // picker.
        if (entries != state->pickerItems()) {
            categories->clear();
            categories->addItems(state->pickerItems());
        }
        categories->setCurrentText(state->selectedItem());
        if (sources != nullptr) {
            const QSignalBlocker blockSources(sources);
            sources->setCurrentText(state->selectedSource());
        }
    }
    categories->setEnabled(!state->isLoading());
    if (state->isLoading()) {
        content->setCurrentIndex(0);
    } else if (state->items().empty() && state->firstSearchMade()) {
        content->setCurrentIndex(1);
    } else {
        content->setCurrentIndex(2);
        // The grid is rebuilt only when the list changed, because setCount drops every tile and
        // each dropped tile cancels its download.
        if (shownItems != state->items()) {
            shownItems = state->items();
            tileGrid->setCount(static_cast<int>(shownItems.size()));
        }
    }
    // On the loading and red-text pages the branch above does not run, so a model list that is now
    // empty is applied here. A search returning nothing thus leaves no tiles behind the red text.
    if (state->isLoading() || state->firstSearchMade()) {
        // The grid keeps no tiles while it is not shown.
        if (!shownItems.empty() && state->items().empty()) {
            shownItems.clear();
            tileGrid->setCount(0);
        }
    }
    // While inserting, the whole column is disabled and the spinner is raised above it.
    mainColumn->setEnabled(!state->isInserting());
    inserting->setVisible(state->isInserting());
    inserting->raise();
    describe();
}

void InsertTemplateUI::describe()
{
    const auto [first, last] = tileGrid->visibleRange();
    // The visible range is half-open, so first 0 and last 4 read as "tiles 1-4 of 10".
    QString text = state->isLoading() ? QStringLiteral("loading")
                   : content->currentIndex() == 1 ? QStringLiteral("no connection text")
                   : shownItems.empty()           ? QStringLiteral("no tiles")
                                                  : QStringLiteral("tiles %1-%2 of %3").arg(first + 1).arg(last).arg(shownItems.size());
    if (state->isInserting())
        text += QStringLiteral(", inserting");
    setProperty("zuvoState", text);
}

} // namespace zuvo
