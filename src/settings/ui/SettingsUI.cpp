/*
 * Assembles the settings window from a static table of tab factories, owns the SettingsWindowModel
 * they edit, and routes every way out through it. Save, Reset Defaults and Cancel each set
 * finished and then close the hosting window. windowWillClose discards only when none of them ran
 * first, so at most one way out writes or re-reads the store. Return and Escape reach Save and
 * Cancel through KeyEventMonitor, which is started on a queued pass after showing and closed again
 * by Save and Cancel.
 */
#include "settings/ui/SettingsUI.h"

#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "settings/ui/SettingsTabs.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zuvo {

namespace {

constexpr int Inset = 10;

QList<SettingsTab>& Registered()
{
    // A function-local static is built on first use, and RegisterTab edits this same list, so
    // windows opened later see the added tabs.
    static QList<SettingsTab> tabs{
        {SettingsWindowModel::General, QStringLiteral("General"),
         [](SettingsUI& window) -> QWidget* { return new GeneralTabView(window.settings()); }},
        {SettingsWindowModel::FavFeatures, QStringLiteral("Fav Features"),
         [](SettingsUI& window) -> QWidget* { return new FavFeaturesTabView(window.settings()); }},
        {SettingsWindowModel::Application, QStringLiteral("Application"),
         [](SettingsUI& window) -> QWidget* { return new ApplicationTabView(window.uninstallHandler()); }},
    };
    return tabs;
}

} // namespace

void SettingsUI::RegisterTab(SettingsTab tab)
{
    QList<SettingsTab>& tabs = Registered();
    // Removing any tab with an equal tag first makes a second registration replace the first
    // instead of adding a twin tab.
    tabs.removeIf([&](const SettingsTab& t) { return t.tag == tab.tag; });
    tabs.append(std::move(tab));
    // The stable sort keeps tabs in tag order whatever the registration order; for example, a tab
    // registered with tag 3 lands after Application (2).
    std::stable_sort(tabs.begin(), tabs.end(), [](const SettingsTab& a, const SettingsTab& b) { return a.tag < b.tag; });
}

QList<SettingsTab> SettingsUI::Tabs()
{
    return Registered();
}

SettingsUI::SettingsUI(qint64 selectedIndex, std::function<void()> uninstallHandler, QWidget* parent)
    : QWidget(parent), model(std::make_unique<SettingsWindowModel>()), uninstall(std::move(uninstallHandler))
{
    setObjectName(QStringLiteral("SettingsUI"));
    setWindowTitle(QString::fromLatin1(Title));
    setFixedSize(Width, Height);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Inset, Inset, Inset, Inset);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("settingsTabs"));
    for (const SettingsTab& tab : Registered()) {
        // Each factory gets the window so it can reach the model and the uninstall handler; tags
        // is kept parallel to the tab widget's indices.
        QWidget* content = tab.make(*this);
        tabs->addTab(content, tab.label);
        tags.append(tab.tag);
    }
    // FirstTab falls back to General: with selectedIndex 7 and tags [0, 1, 2], the window opens on
    // tab 0.
    tabs->setCurrentIndex(static_cast<int>(tags.indexOf(SettingsWindowModel::FirstTab(selectedIndex, tags))));
    stack->addWidget(tabs, 1);

    auto* buttons = new QHBoxLayout;
    reset = new QPushButton(QStringLiteral("Reset Defaults"), this);
    save = new QPushButton(QStringLiteral("Save"), this);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    save->setDefault(true);
    for (QPushButton* button : {reset, save, cancel})
        button->setFocusPolicy(Qt::TabFocus);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    stack->addLayout(buttons);

    connect(reset, &QPushButton::clicked, this, &SettingsUI::ResetDefaults);
    connect(save, &QPushButton::clicked, this, &SettingsUI::Save);
    connect(cancel, &QPushButton::clicked, this, &SettingsUI::Cancel);
}

SettingsUI::~SettingsUI()
{
    // The tabs hold references into the working copy: they go first.
    delete tabs;
}

int SettingsUI::selectedTabIndex() const
{
    const int index = tabs->currentIndex();
    // Because tags parallels the tab order, the current index maps straight to its tag; the result
    // is -1 when no tab is current.
    return index >= 0 ? tags[index] : -1;
}

QWidget* SettingsUI::tab(int tag) const
{
    const qsizetype index = tags.indexOf(tag);
    return index >= 0 ? tabs->widget(static_cast<int>(index)) : nullptr;
}

void SettingsUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetTitle();
    // The close signal is connected only once, though showEvent runs on every show.
    if (!watchingWindow) {
        if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this)) {
            watchingWindow = true;
            connect(window, &CustomZuvoWindow::willClose, this, &SettingsUI::windowWillClose);
        }
    }
    // On a later pass; dropped if the content is gone by then.
    QMetaObject::invokeMethod(this, &SettingsUI::startKeyActions, Qt::QueuedConnection);
}

void SettingsUI::SetTitle()
{
    if (isTitleSet)
        return;
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->setWindowTitle(QString::fromLatin1(Title));
    isTitleSet = true;
}

void SettingsUI::startKeyActions()
{
    // A window closed before this pass gets no key actions.
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    // finished also keeps key actions from starting after a way out has already run.
    if (finished || (window && !window->isVisible()))
        return;
    // The callbacks hold a QPointer, so a key pressed after this widget is destroyed does nothing.
    QPointer<SettingsUI> self(this);
    KeyEventMonitor::shared().startMonitoring(
        [self] {
            if (self)
                self->Cancel();
        },
        [self] {
            if (self)
                self->Save();
        });
}

void SettingsUI::Save()
{
    KeyEventMonitor::shared().close();
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    // A hidden window or an earlier way out makes Save a no-op, so a late Return stores nothing.
    if ((window && !window->isVisible()) || finished)
        return;
    model->Save();
    finished = true;
    closeHostingWindow();
}

void SettingsUI::ResetDefaults()
{
    if (finished)
        return;
    SettingsWindowModel::ResetDefaults();
    finished = true;
    closeHostingWindow();
}

void SettingsUI::Cancel()
{
    KeyEventMonitor::shared().close();
    // Queued, so the discard runs on a later pass; with this as context, it is dropped if the
    // widget is destroyed before then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (finished)
                return;
            SettingsWindowModel::Discard();
            finished = true;
            closeHostingWindow();
        },
        Qt::QueuedConnection);
}

void SettingsUI::closeHostingWindow()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

// A close that no way out made (the title bar, closeAllWindows, Escape the
// window took itself) drops the edits as Cancel does.
void SettingsUI::windowWillClose()
{
    // After a way out has run, this close is that way out's own, so nothing is discarded again.
    if (finished)
        return;
    SettingsWindowModel::Discard();
    finished = true;
}

} // namespace zuvo
