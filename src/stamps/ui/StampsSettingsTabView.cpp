/*
 * Keeps a deep copy of the saved stamps as the tab's working list and puts that same shared
 * pointer into the settings window's working settings, so changes made here are what the window's
 * Save stores. The list widget is rebuilt from the working list after every change. Deletions are
 * queued and applied by name. Create cancels the window, queues the edit command and, when the
 * addition completes, swaps in a fresh copy. Escape, through the shared key monitor, cancels the
 * window.
 */
#include "stamps/ui/StampsSettingsTabView.h"

#include "platform/KeyEventMonitor.h"
#include "settings/ui/SettingsUI.h"
#include "stamps/StampsHelper.h"
#include "stamps/ui/StampCommands.h"

#include <QHBoxLayout>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace zuvo {

namespace {

// An independent copy of the saved list, records included.
SavedStampsRef CopyOfSavedList()
{
    auto copy = std::make_shared<SavedStampsModel>();
    for (const StampModelRef& stamp : StampsHelper::SavedStamps())
        copy->stampsList.push_back(StampModel::CopyFrom(*stamp));
    return copy;
}

} // namespace

void StampsSettingsTabView::Register()
{
    // The factory builds a new tab for each settings window that asks for tag 3.
    SettingsUI::RegisterTab({Tag, QStringLiteral("Stamps Settings"),
                             [](SettingsUI& window) -> QWidget* { return new StampsSettingsTabView(window); }});
}

StampsSettingsTabView::StampsSettingsTabView(SettingsUI& settingsWindow, QWidget* parent)
    : QWidget(parent), window(&settingsWindow), working(CopyOfSavedList())
{
    setObjectName(QStringLiteral("StampsSettingsTabView"));
    // The window's Save stores the working copy's list: this one.
    settingsWindow.settings().settings().savedStampsModel = working;

    auto* stack = new QVBoxLayout(this);
    rows = new QListWidget(this);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    stack->addWidget(rows);
    auto* buttons = new QHBoxLayout;
    create = new QPushButton(QStringLiteral("Create"), this);
    remove = new QPushButton(QStringLiteral("Delete"), this);
    for (QPushButton* button : {create, remove}) {
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }
    stack->addLayout(buttons);
    stack->addStretch();
    connect(create, &QPushButton::clicked, this, &StampsSettingsTabView::add_stamp);
    connect(remove, &QPushButton::clicked, this, &StampsSettingsTabView::delete_stamp);
    // Only reports a selection; an empty name, as during a clear, prints nothing.
    connect(rows, &QListWidget::itemSelectionChanged, this, [this] {
        const QString name = selectedItemId();
        if (name.isEmpty())
            return;
        std::printf("Selected Item: %s\n", name.toUtf8().constData());
        std::fflush(stdout);
    });
    refresh();
}

QString StampsSettingsTabView::selectedItemId() const
{
    const QList<QListWidgetItem*> chosen = rows->selectedItems();
    // Single selection means at most one item. The row text is the stamp name, so names serve as
    // ids.
    return chosen.isEmpty() ? QString() : chosen.front()->text();
}

void StampsSettingsTabView::refresh()
{
    // Signals stay blocked while clearing and refilling, so a rebuild fires no
    // itemSelectionChanged.
    const QSignalBlocker quiet(rows);
    rows->clear();
    for (const StampModelRef& stamp : working->stampsList)
        rows->addItem(stamp->name);
}

void StampsSettingsTabView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first stamp is selected whenever the tab is shown.
    if (rows->count() > 0) {
        // Sets both the current row and the selection so that selectedItemId returns the first
        // name at once.
        rows->setCurrentRow(0);
        rows->item(0)->setSelected(true);
    }
    // Two passes later: after the window's own key actions, which it starts
    // once it is shown, so the tab's win when the window opens on it.
    QPointer<StampsSettingsTabView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    // self is checked because the tab may be destroyed between the two queued
                    // passes.
                    if (self)
                        self->startKeys();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void StampsSettingsTabView::startKeys()
{
    // window is a QPointer and goes null once the settings window is destroyed.
    if (!isVisible() || !window)
        return;
    QPointer<StampsSettingsTabView> self(this);
    // The first handler cancels the settings window; the second does nothing.
    KeyEventMonitor::shared().startMonitoringFor(
        window,
        [self] {
            if (self)
                self->Cancel();
        },
        [] {});
}

void StampsSettingsTabView::Cancel()
{
    if (window)
        window->Cancel();
}

void StampsSettingsTabView::add_stamp()
{
    // Cancel drops any unsaved deletions along with the window.
    Cancel();
    QueueStampCommand(QStringLiteral("btnEditStamp"));
    // Held weakly: the window is closed by the time a stamp is added.
    StampsHelper::StampAdditionCompletion = [self = QPointer<StampsSettingsTabView>(this)] {
        // Posted on the application object rather than the tab, so self has to be checked when the
        // call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (!self)
                    return;
                // A fresh copy replaces the working list and is handed to the window again, so the
                // new stamp shows; deletions still unsaved are lost with the old copy.
                self->working = CopyOfSavedList();
                if (self->window)
                    self->window->settings().settings().savedStampsModel = self->working;
                self->refresh();
            },
            Qt::QueuedConnection);
    };
}

void StampsSettingsTabView::delete_stamp()
{
    // The name is read now, so the row selected at the click is the one removed even if the
    // selection changes before the queued call.
    const QString name = selectedItemId();
    QPointer<StampsSettingsTabView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, name] {
            if (!self)
                return;
            auto& list = self->working->stampsList;
            if (!name.isEmpty()) {
                for (auto it = list.begin(); it != list.end(); ++it) {
                    // Only the first stamp with that name is removed. Its record is marked deleted
                    // before it leaves the working list.
                    if ((*it)->name == name) {
                        (*it)->position = StampPosition::deleted;
                        list.erase(it);
                        break;
                    }
                }
            }
            // The list is rebuilt even when nothing was selected.
            self->refresh();
        },
        Qt::QueuedConnection);
}

} // namespace zuvo
