#include "searchbar/SearchBarUIWithSearch.h"

#include "searchbar/CustomTextFieldStruct.h"
#include "commands/EnabledShortcutsModel.h"
#include "platform/KeyCodes.h"
#include "core/Logger.h"
#include "commands/NSKey.h"
#include "searchbar/SearchBarItemUINew.h"
#include "searchbar/SearchBarItemsObservable.h"
#include "searchbar/SearchbarHelper.h"
#include "core/Paths.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zuvo {

namespace {

constexpr int Width = 500;
constexpr int Height = 300;
constexpr quint16 UpArrow = 126;
constexpr quint16 DownArrow = 125;
const QString EventsFile = QStringLiteral("events.txt");

void EventLine(quint16 keyCode)
{
    Logger::logToTextFile(QStringLiteral("from searchbar ui: ") + QString::number(keyCode), EventsFile);
}

QPalette DarkPalette(QPalette palette)
{
    const QColor back = SearchBarUIWithSearch::backColor();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::AlternateBase, Qt::transparent);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

} // namespace

const QString SearchBarUIWithSearch::errorItem =
    QStringLiteral("Sorry zuvo doesn’t recognize what you are searching for yet. Press Enter to let us know what "
                   "you were trying to find.");

QColor SearchBarUIWithSearch::backColor()
{
    return QColor(56, 42, 42);
}

SearchBarUIWithSearch::SearchBarUIWithSearch(SearchBarItemsObservable* searchBarItemsObservable, QWidget* parent)
    : QWidget(parent),
      observable(searchBarItemsObservable != nullptr ? searchBarItemsObservable : new SearchBarItemsObservable),
      text(new TextObservable)
{
    if (searchBarItemsObservable == nullptr)
        observable->setParent(this);
    text->setParent(this);
    setFixedSize(Width, Height);
    setPalette(DarkPalette(palette()));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // The logo and the search field.
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    const QPixmap logo(StaticHelper::UIResources() + QStringLiteral("/zuvoLogo.png"));
    if (!logo.isNull()) {
        auto* logoLabel = new QLabel;
        logoLabel->setPixmap(logo.scaledToWidth(10, Qt::SmoothTransformation));
        logoLabel->setContentsMargins(10, 10, 0, 0);
        logoLabel->setAlignment(Qt::AlignCenter);
        top->addWidget(logoLabel);
    }
    field = new CustomTextFieldStruct(text, [this](const QKeyEvent& event) { return searchTextFieldKeydown(event); });
    field->setFixedHeight(20);
    auto* fieldBox = new QVBoxLayout;
    fieldBox->setContentsMargins(0, 7, 5, 0);
    fieldBox->addWidget(field);
    top->addLayout(fieldBox, 1);
    column->addLayout(top);

    modes = new QStackedWidget;
    // List mode: a divider inset by 5% on each side, then the rows.
    auto* listPage = new QWidget;
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    auto* dividerRow = new QHBoxLayout;
    const int inset = static_cast<int>(Width * 0.1 / 2);
    dividerRow->setContentsMargins(inset, 0, inset, 0);
    dividerRow->addWidget(divider);
    listColumn->addLayout(dividerRow);
    list = new SearchBarListView;
    model = new SearchBarItemsModel(list);
    list->setModel(model);
    list->setItemDelegate(new SearchBarItemUINew(list));
    list->setPalette(DarkPalette(list->palette()));
    list->viewport()->setAutoFillBackground(false);
    listColumn->addWidget(list, 1);
    modes->addWidget(listPage);

    // Message mode: one row in place of the list.
    message = new QListWidget;
    message->setFocusPolicy(Qt::NoFocus);
    message->setSelectionMode(QAbstractItemView::NoSelection);
    message->setWordWrap(true);
    message->setFrameShape(QFrame::NoFrame);
    QPalette gray = message->palette();
    gray.setColor(QPalette::Base, QColor(142, 142, 147));
    gray.setColor(QPalette::Text, Qt::white);
    message->setPalette(gray);
    message->addItem(errorItem);
    modes->addWidget(message);
    column->addWidget(modes, 1);

    connect(text, &TextObservable::textChanged, this, &SearchBarUIWithSearch::onTextChanged);
    connect(observable.data(), &SearchBarItemsObservable::SearchBarItemsChanged, this,
            &SearchBarUIWithSearch::onItemsChanged);
    connect(list, &SearchBarListView::rowEntered, this, &SearchBarUIWithSearch::onRowEntered);
    // A row is a button: a click runs its command, which closes the bar first.
    connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (const RibbonItemRef item = model->item(index.row()))
            item->InvokeFromSearchBar();
    });

    onItemsChanged();
    showMode();
    setFocusProxy(field);
}

SearchBarUIWithSearch::~SearchBarUIWithSearch() = default;

const QList<RibbonItemRef>& SearchBarUIWithSearch::shownItems() const
{
    static const QList<RibbonItemRef> none;
    return observable ? observable->SearchBarItems() : none;
}

RibbonItemRef SearchBarUIWithSearch::selectedItem() const
{
    if (hovered)
        return hovered;
    return shownItems().isEmpty() ? nullptr : shownItems().first();
}

void SearchBarUIWithSearch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(path, backColor());
}

void SearchBarUIWithSearch::onItemsChanged()
{
    model->setItems(shownItems());
    renderHighlight();
}

void SearchBarUIWithSearch::onTextChanged(const QString& newText)
{
    SearchbarHelper::search(newText);
    const QList<RibbonItemRef>& items = shownItems();
    hovered = items.isEmpty() ? nullptr : items.first();
    renderHighlight();
    error = items.isEmpty();
    if (error && EnabledShortcutsModel::gpt)
        genAI = true;
    // A new scroll view: the rows start from the top.
    scrollId = QUuid::createUuid();
    list->verticalScrollBar()->setValue(0);
    showMode();
}

void SearchBarUIWithSearch::showMode()
{
    message->item(0)->setText(genAI ? QStringLiteral("Gen AI Mode") : errorItem);
    modes->setCurrentIndex(error ? 1 : 0);
}

void SearchBarUIWithSearch::renderHighlight()
{
    QItemSelectionModel* selection = list->selectionModel();
    const int row = model->rowOf(hovered);
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = model->index(row);
    selection->select(index, QItemSelectionModel::ClearAndSelect);
}

void SearchBarUIWithSearch::setHoveredItem(RibbonItemRef item)
{
    const bool changed = !(item && hovered && *item == *hovered) && (item || hovered);
    hovered = std::move(item);
    renderHighlight();
    if (changed && scrollToHighlight) {
        const int row = model->rowOf(hovered);
        if (row >= 0)
            list->scrollTo(model->index(row), QAbstractItemView::PositionAtTop);
    }
}

void SearchBarUIWithSearch::onRowEntered(int row, QPointF globalPosition)
{
    const RibbonItemRef item = model->item(row);
    if (!item || !SearchBarItemUINew::TakesHover(globalPosition))
        return;
    scrollToHighlight = false;
    setHoveredItem(item);
}

void SearchBarUIWithSearch::selectNextItem()
{
    scrollToHighlight = true;
    if (!hovered) {
        setHoveredItem(selectedItem());
        return;
    }
    const int row = model->rowOf(hovered);
    if (row < 0)
        return;
    setHoveredItem(shownItems().at(std::min<qsizetype>(row + 1, shownItems().size() - 1)));
}

void SearchBarUIWithSearch::selectPreviousItem()
{
    if (!hovered) {
        scrollToHighlight = true;
        setHoveredItem(selectedItem());
        return;
    }
    const int row = model->rowOf(hovered);
    if (row < 0)
        return;
    scrollToHighlight = true;
    setHoveredItem(shownItems().at(std::max(row - 1, 0)));
}

bool SearchBarUIWithSearch::searchTextFieldKeydown(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto code = KeyCodes::VirtualKeyCode(event);
    if (!code)
        return false;
    switch (*code) {
    case UpArrow:
        selectPreviousItem();
        EventLine(*code);
        return true;
    case DownArrow:
        selectNextItem();
        EventLine(*code);
        return true;
    default:
        break;
    }
    if (*code == NSKeys::RawValue(NSKey::Return)) {
        if (!error) {
            // Running the command closes the bar and empties the shown list.
            if (const RibbonItemRef item = selectedItem())
                item->InvokeFromSearchBar();
            EventLine(*code);
        } else if (genAI) {
            customPrompt(text->text());
        } else {
            requestLog(text->text());
        }
        return true;
    }
    if (*code == NSKeys::RawValue(NSKey::Tab))
        return true;
    if (*code == NSKeys::RawValue(NSKey::Escape)) {
        SearchbarHelper::CloseSearchBar();
        EventLine(*code);
        return true;
    }
    return false;
}

void SearchBarUIWithSearch::customPrompt(QString prompt)
{
    // The macro code's custom-prompt request reads gptPrompt as its
    // instruction.
    SearchbarHelper::setGptPrompt(prompt);
    if (const RibbonItemRef command = StaticHelper::RibbonItems.value(QStringLiteral("btnCustomPrompt")))
        command->InvokeAction();
    // The command's action may have closed the bar meanwhile: from here on
    // only the copy of the text is used.
    Logger::Log(Logger::LogLevel::Info,
                QStringLiteral("SearchBar:\r\nRequested Feature : GEN AI\r\nPrompt: ") + prompt, QString());
    SearchbarHelper::CloseSearchBar();
}

void SearchBarUIWithSearch::requestLog(QString request)
{
    Logger::Log(Logger::LogLevel::Info,
                QStringLiteral("SearchBar:\r\nRequested Feature: ") + request
                    + QStringLiteral("\r\nSelected Item: Item Not Found!"),
                QString());
    SearchbarHelper::CloseSearchBar();
}

} // namespace zuvo
