/*
 * Builds the settings window's three tabs. The General and Fav Features switches are bound by
 * reference to fields of the SettingsWindowModel working copy, so flipping one changes only memory
 * until Save. The anchor picker instead writes through chooseAnchor at once. The Fav Features tab
 * wraps a FavFeaturesList in an item model, and each edit of the filter field touches only the
 * rows whose visibility changed. The Application tab passes its button's click to a handler run on
 * the main thread.
 */
#include "settings/ui/SettingsTabs.h"

#include "core/MainThread.h"
#include "settings/SettingsWindowModel.h"
#include "settings/ui/FavFeaturesItemModel.h"
#include "settings/ui/SettingsToggleItemView.h"
#include "widgets/SegmentedPicker.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

const QString FirstShape = QStringLiteral("First Shape");
const QString LastShape = QStringLiteral("Last Shape");

// A switch row over one Boolean of the working copy. The row edits only the
// copy: Save stores it.
SettingsToggleItemView* SwitchRow(QWidget* parent, const QString& label, bool& field)
{
    // The row starts from the field's current value.
    auto* row = new SettingsToggleItemView(label, field, parent);
    // The lambda keeps a reference to the field, so the model must outlive the row; using the
    // parent as context drops the connection when the parent goes.
    QObject::connect(row, &QAbstractButton::toggled, parent, [&field](bool on) { field = on; });
    return row;
}

} // namespace

GeneralTabView::GeneralTabView(SettingsWindowModel& settings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GeneralTabView"));
    auto* stack = new QVBoxLayout(this);
    SettingsModel& copy = settings.settings();
    shortcuts = SwitchRow(this, QStringLiteral("Enable Shortcuts"), copy.ShortcutsEnabled);
    autoSwitch = SwitchRow(this, QStringLiteral("Auto switch to zuvo tab"), copy.AutoSwitchTozuvo);
    flip = SwitchRow(this, QStringLiteral("Flip AI Editing Direction"), copy.FlipAIEditingDirection);
    stack->addWidget(shortcuts);
    stack->addWidget(autoSwitch);
    stack->addWidget(flip);

    // The choice shows what is stored, not the copy, and stores each change.
    anchor = new SegmentedPicker(QStringLiteral("Anchor Shape"), {FirstShape, LastShape},
                                 SettingsWindowModel::StoredAnchorIsFirst() ? 0 : 1, this);
    anchor->setObjectName(QStringLiteral("anchorPicker"));
    // Index 0 is First Shape, so picking index 1 stores false.
    connect(anchor, &SegmentedPicker::currentIndexChanged, this,
            [&settings](int index) { settings.chooseAnchor(index == 0); });
    stack->addWidget(anchor);
    stack->addStretch();
}

FavFeaturesTabView::FavFeaturesTabView(SettingsWindowModel& settings, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FavFeaturesTabView"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 10, 10, 10);
    // This is a reference, so the switch row writes straight into the working copy's flag.
    bool& enabled = settings.settings().FavFeaturesEnabled;
    enable = SwitchRow(this, QStringLiteral("Enable Fav Features"), enabled);
    stack->addWidget(enable);

    controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("favFeaturesGroup"));
    auto* groupStack = new QVBoxLayout(controls);
    groupStack->setContentsMargins(0, 0, 0, 0);
    field = new QLineEdit(controls);
    field->setObjectName(QStringLiteral("searchField"));
    field->setPlaceholderText(QStringLiteral("Search Features"));
    field->setAccessibleName(QStringLiteral("Search Features"));
    groupStack->addWidget(field);

    // The item model takes ownership of the list, and the list keeps a reference to the settings
    // model for its favourites.
    model = new FavFeaturesItemModel(
        std::make_unique<FavFeaturesList>(FavFeaturesList::SearchBarCommands(), settings), this);
    view = new QListView(controls);
    view->setObjectName(QStringLiteral("featureList"));
    view->setModel(model);
    // The delegate makes a click anywhere on a row toggle its check, and NoEditTriggers keeps the
    // view from opening an editor.
    view->setItemDelegate(new CheckboxRowDelegate(view));
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    groupStack->addWidget(view, 1);
    stack->addWidget(controls, 1);

    // Disabling the group greys out the field and the list but leaves their checks as they are;
    // the toggled connection keeps the group in step afterwards.
    controls->setEnabled(enabled);
    connect(enable, &QAbstractButton::toggled, controls, &QWidget::setEnabled);
    connect(field, &QLineEdit::textChanged, this, &FavFeaturesTabView::filter);
}

// Only the rows whose visibility changes are touched: the list is never
// rebuilt for a keystroke.
void FavFeaturesTabView::filter(const QString& word)
{
    // setSearchKeyWord returns only the rows whose state flipped, so typing one more letter hides
    // just the rows that stop matching.
    for (int row : model->list().setSearchKeyWord(word))
        view->setRowHidden(row, !model->list().isShown(row));
}

ApplicationTabView::ApplicationTabView(std::function<void()> uninstallHandler, QWidget* parent)
    : QWidget(parent), uninstallHandler(std::move(uninstallHandler))
{
    setObjectName(QStringLiteral("ApplicationTabView"));
    auto* stack = new QVBoxLayout(this);
    stack->addStretch();
    auto* button = new QPushButton(QStringLiteral("Uninstall"), this);
    button->setObjectName(QStringLiteral("uninstallButton"));
    button->setAutoDefault(false);
    stack->addWidget(button, 0, Qt::AlignCenter);
    stack->addStretch();
    connect(button, &QPushButton::clicked, this, &ApplicationTabView::uninstall);
}

void ApplicationTabView::uninstall()
{
    // With no handler the click is ignored.
    if (!uninstallHandler)
        return;
    // The handler is copied, so the lambda runs its own copy and does not read through this tab.
    const std::function<void()> handler = uninstallHandler;
    StaticHelper::ForceInvokeOnMainThread(true, [handler] { handler(); });
}

} // namespace zuvo
