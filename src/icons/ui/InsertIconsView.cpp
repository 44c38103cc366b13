/*
 * Builds the insert-icons window's widgets and keeps them in step with an InsertIconsModel it
 * owns. Edits, the picker, the search button and the suggestion forward to the model. The model's
 * changed signal calls render, which syncs the field, picker, suggestion, result page, busy state,
 * overlay and error alert. itemsChanged calls rebuildCells, which recreates one IconsItemView per
 * result, and each cell's click calls insertIcon. gridState sums up the visible cells in the
 * scroll area's zuvoState property. The first show focuses the field, watches the hosting window's
 * close and runs the initial search.
 */
#include "icons/ui/InsertIconsView.h"

#include "icons/ui/IconsItemView.h"
#include "platform/View.h"
#include "widgets/CustomAsyncImage.h"
#include "widgets/FlowLayout.h"
#include "widgets/ProgressSpinner.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// The content is a fixed 670×400 area inset by 10 on every side, so the window is fixed at
// 690×420.
constexpr int ContentWidth = 670;
constexpr int ContentHeight = 400;
constexpr int Margin = 10;
constexpr double ItemSpacing = 10;

// These values are the result stack's page indices, in the order the pages are added below.
enum Page { EmptyPage = 0, LoadingPage, GridPage, TextPage };

// A widget centred between two flexible spaces.
QWidget* Centred(QWidget* inner)
{
    auto* holder = new QWidget();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(inner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

} // namespace

InsertIconsView::InsertIconsView(std::unique_ptr<InsertIconsModel> model, QWidget* parent)
    : QWidget(parent)
    , iconsModel(std::move(model))
{
    setWindowTitle(QString::fromLatin1(Title));
    setFixedSize(ContentWidth + 2 * Margin, ContentHeight + 2 * Margin);

    column = new QWidget(this);
    column->setGeometry(Margin, Margin, ContentWidth, ContentHeight);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);

    // Header: the picker (only with categories) and the search row.
    if (!iconsModel->categories().isEmpty()) {
        categoryPicker = new QComboBox();
        categoryPicker->setObjectName(QStringLiteral("categoryPicker"));
        categoryPicker->addItems(iconsModel->categories());
        auto* pickerRow = new QHBoxLayout();
        pickerRow->setContentsMargins(6, 5, 15, 0);
        pickerRow->addWidget(categoryPicker, 1);
        stack->addLayout(pickerRow);
        // activated fires only on a user's choice, so render setting the index does not echo back
        // into the model.
        connect(categoryPicker, &QComboBox::activated, this,
                [this](int index) { iconsModel->setSelection(categoryPicker->itemText(index)); });
    }
    searchField = new QLineEdit();
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setPlaceholderText(QStringLiteral("Search Icons"));
    QFont title3 = searchField->font();
    title3.setPointSizeF(title3.pointSizeF() * 1.5);
    searchField->setFont(title3);
    // The field starts with the model's search text; render keeps the two in step afterwards.
    searchField->setText(iconsModel->searchText());
    searchClick = new QPushButton(QStringLiteral("Search"));
    searchClick->setDefault(true);
    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(15, 5, 15, 5);
    searchRow->addWidget(searchField, 1);
    searchRow->addWidget(searchClick);
    stack->addLayout(searchRow);
    // textEdited, unlike textChanged, fires only on user edits, so render's setText does not loop
    // back.
    connect(searchField, &QLineEdit::textEdited, this, [this](const QString& text) { iconsModel->setSearchText(text); });
    connect(searchField, &QLineEdit::returnPressed, this, [this] { iconsModel->searchClicked(); });
    connect(searchClick, &QPushButton::clicked, this, [this] { iconsModel->searchClicked(); });

    // The suggestion.
    suggestionRow = new QWidget();
    auto* suggestionLayout = new QHBoxLayout(suggestionRow);
    suggestionLayout->setContentsMargins(15, 0, 15, 0);
    suggestionLabel = new QLabel(QStringLiteral("Did you mean: "));
    suggestionLabel->setStyleSheet(QStringLiteral("color: red;"));
    suggestion = new QPushButton();
    suggestion->setObjectName(QStringLiteral("suggestion"));
    suggestion->setFlat(true);
    suggestion->setAutoDefault(false);
    suggestion->setCursor(Qt::PointingHandCursor);
    suggestion->setStyleSheet(QStringLiteral("QPushButton { color: blue; border: none; padding: 0; }"));
    suggestionLayout->addWidget(suggestionLabel);
    suggestionLayout->addWidget(suggestion);
    suggestionLayout->addStretch(1);
    stack->addWidget(suggestionRow);
    connect(suggestion, &QPushButton::clicked, this, [this] { iconsModel->followSuggestion(); });

    // The result area.
    results = new QStackedWidget();
    // Page 0 is the blank page shown before any search.
    results->addWidget(new QWidget());
    loading = new ProgressSpinner();
    results->addWidget(Centred(loading));
    scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridContent = new QWidget();
    // The layout is installed on gridContent; rebuildCells finds it again through
    // gridContent->layout() and casts it.
    new FlowLayout(FlowLayout::Mode::scrollable, ItemSpacing, gridContent);
    scroll->setWidget(gridContent);
    results->addWidget(scroll);
    resultText = new QLabel();
    resultText->setStyleSheet(QStringLiteral("color: red;"));
    QFont titleFont = resultText->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.7);
    resultText->setFont(titleFont);
    results->addWidget(Centred(resultText));
    stack->addWidget(results, 1);
    // Scrolling changes which cells are visible, so the summary is refreshed.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateGridState(); });

    // Over everything while an icon is inserted.
    overlay = new ProgressSpinner(this, 32);
    overlay->setProperty("zuvoState", QStringLiteral("overlay: spinner"));
    overlay->hide();

    connect(iconsModel.get(), &InsertIconsModel::changed, this, &InsertIconsView::render);
    connect(iconsModel.get(), &InsertIconsModel::itemsChanged, this, &InsertIconsView::rebuildCells);
    // Shows the model's initial state before any signal arrives.
    render();
}

void InsertIconsView::ShowDialog(IconInsertHandler inserthandler, const QString& searchText,
                                 const QStringList& categories, const QString& mode)
{
    // The view takes ownership of the model, and the view itself is handed to
    // View::ShowWindowDialog.
    auto model = std::make_unique<InsertIconsModel>(std::move(inserthandler), searchText, categories, mode);
    View::ShowWindowDialog(new InsertIconsView(std::move(model)), WindowStyle);
}

InsertIconsView::~InsertIconsView()
{
    // Closing the model first drops results still on their way, and removes the file of any
    // insertion that finishes later.
    iconsModel->close();
    // The cells go before the members they report to.
    destroying = true;
    qDeleteAll(cellViews);
    cellViews.clear();
}

void InsertIconsView::rebuildCells()
{
    // The static cast relies on the constructor having installed a FlowLayout on gridContent.
    auto* layout = static_cast<FlowLayout*>(gridContent->layout());
    for (IconsItemView* cell : cellViews)
        delete cell;
    cellViews.clear();
    const auto& items = iconsModel->items();
    cellViews.reserve(items.size());
    // imgSize 50 makes every cell a fixed 50×50.
    const int side = static_cast<int>(InsertIconsModel::imgSize);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Each cell's click goes straight to the model's insertIcon with that cell's record.
        // Accessible names count from 1, so the third cell is "cell 3".
        auto* cell = new IconsItemView(items[i], [this](const IconsItemModel& item) { iconsModel->insertIcon(item); });
        cell->setFixedSize(side, side);
        cell->setAccessibleName(QStringLiteral("cell %1").arg(i + 1));
        connect(cell, &IconsItemView::stateChanged, this, &InsertIconsView::updateGridState);
        layout->addWidget(cell);
        cellViews.push_back(cell);
    }
    // A new result set starts scrolled to the top.
    scroll->verticalScrollBar()->setValue(0);
    // Refreshes the page and the grid summary for the new cells.
    render();
}

void InsertIconsView::render()
{
    if (destroying)
        return;
    const InsertIconsModel& m = *iconsModel;
    // Text is set only when it differs, so the cursor is not moved on every render while the user
    // types.
    if (searchField->text() != m.searchText())
        searchField->setText(m.searchText());
    if (categoryPicker != nullptr && categoryPicker->currentText() != m.selection()) {
        // A selection that is not in the list leaves the picker as it is.
        const int index = categoryPicker->findText(m.selection());
        if (index >= 0)
            categoryPicker->setCurrentIndex(index);
    }
    suggestionRow->setVisible(!m.didYouMean().isEmpty());
    suggestion->setText(m.didYouMean());
    suggestionLabel->setProperty("zuvoState", QStringLiteral("Did you mean: %1").arg(m.didYouMean()));

    // Loading comes first, then results, then the text page once a search has finished; before the
    // first search the blank page shows. A finished search with no cells therefore shows
    // resultText.
    Page page = EmptyPage;
    if (m.isLoading())
        page = LoadingPage;
    else if (!m.items().isEmpty())
        page = GridPage;
    else if (m.firstSearchMade())
        page = TextPage;
    results->setCurrentIndex(page);
    resultText->setText(m.resultText());

    // Disabling the controls takes the keyboard focus from them: it comes
    // back to the control that had it once the work is done (to the field
    // when that control has gone, as the suggestion does).
    const bool wasBusy = !column->isEnabled();
    if (m.isBusy() && !wasBusy) {
        QWidget* focus = QApplication::focusWidget();
        focusBeforeBusy = focus != nullptr && column->isAncestorOf(focus) ? focus : nullptr;
    }
    column->setEnabled(!m.isBusy());
    if (!m.isBusy() && wasBusy) {
        QWidget* target = focusBeforeBusy && focusBeforeBusy->isVisible() ? focusBeforeBusy.data() : searchField;
        target->setFocus(Qt::OtherFocusReason);
        focusBeforeBusy = nullptr;
    }
    overlay->setVisible(m.isInserting());
    // Raised and re-centred on every render so it stays above the column.
    overlay->raise();
    overlay->move((width() - overlay->width()) / 2, (height() - overlay->height()) / 2);

    // At most one alert at a time: alert is a QPointer that empties when the box deletes itself on
    // close. No alert opens once the hosting window is closing, and dismissing one clears the
    // model's error, so render does not reopen it.
    if (m.isError() && alert.isNull() && !closed) {
        alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Error"), QStringLiteral("Something Went Wrong!"),
                                QMessageBox::NoButton, this);
        alert->addButton(QStringLiteral("Ok"), QMessageBox::RejectRole);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        connect(alert, &QMessageBox::finished, this, [this] { iconsModel->clearError(); });
        alert->open();
    }
    updateGridState();
}

QString InsertIconsView::gridState() const
{
    // Empty while there are no cells or the grid page is not showing.
    if (cellViews.isEmpty() || !scroll->isVisible())
        return QString();
    // The viewport in gridContent's coordinates, with the scroll offsets as its top-left corner.
    const QRect viewport(QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()),
                         scroll->viewport()->size());
    int first = -1;
    int last = -1;
    QStringList runs;
    QString runKind;
    int runStart = 0;
    QStringList hovered;
    // Writes the finished run as "n kind" or "a-b kind"; it writes nothing before the first run.
    auto closeRun = [&](int end) {
        if (!runKind.isEmpty())
            runs << (runStart == end ? QStringLiteral("%1 %2").arg(runStart).arg(runKind)
                                     : QStringLiteral("%1-%2 %3").arg(runStart).arg(end).arg(runKind));
    };
    for (qsizetype i = 0; i < cellViews.size(); ++i) {
        const IconsItemView* cell = cellViews[i];
        if (!cell->geometry().intersects(viewport))
            continue;
        const int number = static_cast<int>(i) + 1;
        if (first < 0)
            first = number;
        // A cell counts as a spinner while it is loading or while its preview shows no picture.
        const QString kind = cell->isLoading() || !cell->preview()->showsPicture() ? QStringLiteral("spinner")
                                                                                    : QStringLiteral("preview");
        // A new run starts when the kind changes or the cell number is not consecutive. For
        // example, visible previews in cells 1 to 3 and a spinner in cell 4 give "cells 1-4 of 10:
        // 1-3 preview, 4 spinner".
        if (kind != runKind || number != last + 1) {
            closeRun(last);
            runKind = kind;
            runStart = number;
        }
        last = number;
        if (cell->isHovering())
            hovered << QString::number(number);
    }
    closeRun(last);
    // There are cells, but none meets the viewport, as in "cells none of 12".
    if (first < 0)
        return QStringLiteral("cells none of %1").arg(cellViews.size());
    QString state = QStringLiteral("cells %1-%2 of %3: %4").arg(first).arg(last).arg(cellViews.size()).arg(runs.join(QStringLiteral(", ")));
    if (!hovered.isEmpty())
        state += QStringLiteral("; hover: cell %1").arg(hovered.join(QStringLiteral(", ")));
    return state;
}

void InsertIconsView::updateGridState()
{
    if (destroying)
        return;
    // The summary is published as a dynamic property on the scroll area.
    scroll->setProperty("zuvoState", gridState());
}

void InsertIconsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show focuses the field, hooks up the window and runs the initial search.
    if (appeared)
        return;
    appeared = true;
    // The user types at once.
    searchField->setFocus(Qt::OtherFocusReason);
    // When the hosting window is about to close, the view is marked closed, the model's running
    // work is dropped and any open alert closes; closed then keeps render from opening a new
    // alert.
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this)) {
        window->setWindowTitle(QString::fromLatin1(Title));
        connect(window, &CustomZuvoWindow::willClose, this, [this] {
            closed = true;
            iconsModel->close();
            if (alert)
                alert->close();
        });
    }
    // A search text given at opening runs at once; without one, the blank page stays until the
    // user searches.
    if (!iconsModel->initialSearchText().isEmpty())
        iconsModel->searchClicked();
}

void InsertIconsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the overlay centred when the view's size changes.
    overlay->move((width() - overlay->width()) / 2, (height() - overlay->height()) / 2);
}

// The exit command: Escape that no control took.
void InsertIconsView::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the hosting window, not just this widget; other keys get the default handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closeHostingWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InsertIconsView::closeHostingWindow()
{
    // Without a hosting window, nothing happens.
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

} // namespace zuvo
