/*
 * Builds the agenda settings window and carries out its two endings. The constructor reloads the
 * file and wraps the current record in a working copy that every pane edits. It lays out the
 * General pane, the four style panes and the two buttons in a fixed-width scroll column, then
 * registers itself as the open window. The first show sizes the window to the screen's height,
 * docks it and ties its closing to the General pane's editor. Save and Reset Defaults each close
 * that editor, make a record current, save the file, close the window and call the host's
 * callback.
 */
#include "agenda/ui/AgendaSettingsUI.h"

#include "agenda/AgendaSettingsHelper.h"
#include "agenda/ui/AgendaStylePanes.h"
#include "agenda/ui/AgendaWorkingCopy.h"
#include "agenda/ui/GeneralSettingsUI.h"
#include "platform/View.h"
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

namespace zuvo {

namespace {

constexpr int ColumnWidth = 550;

// The settings window open now; main thread only.
QPointer<AgendaSettingsUI>& OpenWindow()
{
    // QPointer clears itself when the window is deleted, so Open() never sees a destroyed one;
    // each newer window overwrites the slot.
    static QPointer<AgendaSettingsUI> open;
    return open;
}

} // namespace

AgendaSettingsUI::AgendaSettingsUI(AgendaFontsModel fonts, AgendaColorModel colors, Callback hostCallback,
                                   QWidget* parent)
    : QWidget(parent), fontsModel(std::move(fonts)), colorsModel(std::move(colors)), callback(hostCallback)
{
    setWindowTitle(QStringLiteral("Agenda Settings"));
    // The window starts from the file as it is now.
    AgendaSettingsHelper::ReloadSettings();
    // The copy is parented to the window and given to every pane, so they all edit the same
    // record.
    copy = new AgendaWorkingCopy(AgendaSettingsHelper::Current(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* column = new QWidget(scroll);
    column->setFixedWidth(ColumnWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(10, 10, 10, 10);
    general = new GeneralSettingsUI(copy, QStringLiteral("General"), true, column);
    stack->addWidget(general);
    // The four font pickers share one list of the families.
    auto* families = new QStringListModel(fontsModel.items(), this);
    panes = {new TitleSettingsUI(copy, fontsModel, colorsModel, families, column),
             new HighlightedSettingsUI(copy, fontsModel, colorsModel, families, column),
             new RemainingSettingsUI(copy, fontsModel, colorsModel, families, column),
             new ChildrenSettingsUI(copy, fontsModel, colorsModel, families, column)};
    for (AgendaPaneFrame* pane : panes)
        stack->addWidget(pane);
    // The stretch keeps the buttons at the bottom when collapsed panes leave spare room.
    stack->addStretch();
    auto* buttons = new QHBoxLayout();
    reset = new QPushButton(QStringLiteral("Reset Defaults"), column);
    save = new QPushButton(QStringLiteral("Save"), column);
    reset->setAutoDefault(false);
    save->setDefault(true);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(save);
    stack->addLayout(buttons);
    scroll->setWidget(column);
    // The vertical scroll bar's width is added to the 550-point column, so the bar never covers
    // the fixed-width column.
    setFixedWidth(ColumnWidth + scroll->verticalScrollBar()->sizeHint().width());
    setMinimumHeight(400);

    connect(save, &QPushButton::clicked, this, &AgendaSettingsUI::Save);
    connect(reset, &QPushButton::clicked, this, &AgendaSettingsUI::ResetDefaults);
    // Key presses in this window go to handleKeyDown.
    new OwnWindowKeyMonitor(this, [this](const KeyDownEvent& key) { return handleKeyDown(key); });
    OpenWindow() = this;
}

AgendaSettingsUI::~AgendaSettingsUI() = default;

AgendaSettingsUI* AgendaSettingsUI::Open()
{
    // The result is null when no window was made or it was deleted, or when its hosting window is
    // gone or hidden.
    AgendaSettingsUI* open = OpenWindow().data();
    if (open == nullptr)
        return nullptr;
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(open);
    return window && window->isVisible() ? open : nullptr;
}

void AgendaSettingsUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show sizes and docks. shown is set before the host check, so a show without a
    // hosting window is never retried.
    if (shown)
        return;
    shown = true;
    QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (!window)
        return;
    window->setWindowTitle(QStringLiteral("Agenda Settings"));
    connect(window.data(), &CustomZuvoWindow::willClose, this, &AgendaSettingsUI::windowClosing);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The window is as high as the visible area; the column scrolls.
    const int extra = window->frameGeometry().height() - window->geometry().height();
    setFixedHeight(qMax(minimumHeight(), screen->availableGeometry().height() - extra));
    // The window takes the new fixed height before it is docked, so docking uses the final size.
    window->adjustSize();
    WindowPlacement::DockAtRightEdge(window.data());
}

// Save is the default button: Return presses it wherever the focus is in the
// window.
MonitorResult AgendaSettingsUI::handleKeyDown(const KeyDownEvent& key)
{
    const int pressed = key.event.key();
    // Return, or keypad Enter with no modifier but the keypad flag, saves. Shift+Return or any
    // other key passes on to the focused control.
    if ((pressed != Qt::Key_Return && pressed != Qt::Key_Enter)
        || (key.event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return MonitorResult::Pass;
    Save();
    return MonitorResult::Swallow;
}

void AgendaSettingsUI::windowClosing()
{
    // An editor left open closes with its window, writing as it always does.
    general->closeEditor();
}

void AgendaSettingsUI::closeWindow()
{
    if (QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void AgendaSettingsUI::Save()
{
    // The editor closes first so an edit in progress is in the copy before the copy is read.
    general->closeEditor();
    AgendaSettingsHelper::SetCurrent(copy->settings());
    AgendaSettingsHelper::SaveSettings();
    // The window closes before the callback runs, so the host acts with the settings window gone.
    closeWindow();
    if (callback != nullptr)
        callback();
}

void AgendaSettingsUI::ResetDefaults()
{
    // The editor still closes and writes what it holds, and then the defaults replace the whole
    // record.
    general->closeEditor();
    AgendaSettingsHelper::SetCurrent(AgendaSettingsModel());
    AgendaSettingsHelper::SaveSettings();
    closeWindow();
    if (callback != nullptr)
        callback();
}

} // namespace zuvo
