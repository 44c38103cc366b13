/*
 * Shows the Edit Fonts window over its own copy of the model and keeps controls, list and model in
 * step. Every control edit goes through changeModel, which compares the model before and after to
 * decide whether to recount the list, apply the select-all choice or just redraw the controls.
 * Family rows share the model's items: a row's box writes the item's check, and item signals
 * redraw the row and, outside batch updates, let followChecks recompute the select-all state.
 * Apply writes the chosen options into the shared result and closes the hosting window.
 */
#include "fonts/ui/EditFontsView.h"

#include "platform/View.h"
#include "widgets/ElidedComboBox.h"
#include "widgets/FlowLayout.h"
#include "widgets/SectionBand.h"
#include "widgets/SlideRangeRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>
#include <tuple>

namespace zuvo {

namespace {

using SelectAllEnum = EditFontsModel::SelectAllEnum;
using FontsType = EditFontsModel::FontsType;

constexpr int ContentWidth = 680;
constexpr int ContentHeight = 500;
constexpr int SideMargin = 20;
constexpr int EndMargin = 15;
constexpr int BandOverhang = 15;
constexpr int ListWidth = 640;

// The fields that decide which uses count.
auto FilterFields(const EditFontsModel& model)
{
    // Compared as tuples in changeModel: any difference here means the visible list and its counts
    // must be rebuilt, while other edits only redraw controls.
    return std::tuple(model.slideRangeRadio, model.startSlide, model.endSlide, model.includeMasterAndLayoutChkBox,
                      model.includeChartsChkBox, model.fontsToShow);
}

} // namespace

EditFontsItemView::EditFontsItemView(EditFontsItemRef item, QWidget* parent) : QWidget(parent), fontItem(std::move(item))
{
    setObjectName(QStringLiteral("EditFontsItemView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 5, 0);
    box = new QCheckBox(this);
    row->addWidget(box);
    // First shown: the row shows the count that holds now.
    fontItem->setCountPublished(fontItem->count);
    showItem();
    // Toggling the box writes the item; the item's signal then calls showItem, which sets the box
    // under a signal blocker, and setChecked ignores an unchanged value, so the two never loop.
    connect(box, &QCheckBox::toggled, this, [this](bool checked) { fontItem->setChecked(checked); });
    connect(fontItem.get(), &EditFontsItemModel::isCheckedChanged, this, &EditFontsItemView::showItem);
    connect(fontItem.get(), &EditFontsItemModel::countPublishedChanged, this, &EditFontsItemView::showItem);
}

QString EditFontsItemView::label() const
{
    // E.g. "Calibri (12)": the published count, not the live one that items() rewrites.
    return QStringLiteral("%1 (%2)").arg(fontItem->font).arg(fontItem->countPublished());
}

void EditFontsItemView::showItem()
{
    const QSignalBlocker quiet(box);
    box->setChecked(fontItem->isChecked());
    box->setText(label());
}

void EditFontsItemView::contextMenuEvent(QContextMenuEvent* event)
{
    // A heap menu with WA_DeleteOnClose: popup returns at once, and the menu frees itself once it
    // closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(QStringLiteral("Use this Font")), &QAction::triggered, this,
            [this] { emit useThisFont(fontItem->font); });
    menu->popup(event->globalPos());
    event->accept();
}

EditFontsView::EditFontsView(EditFontsModel model, QWidget* parent) : QWidget(parent), state(std::move(model))
{
    setObjectName(QStringLiteral("EditFontsView"));
    setAccessibleName(QString::fromLatin1(AccessibleName));
    setFixedSize(ContentWidth, ContentHeight);

    auto* column = new BandedColumnLayout(this);
    column->setContentsMargins(SideMargin, EndMargin, SideMargin, EndMargin);

    range = new SlideRangeRow(this);
    column->addWidget(range);
    connect(range, &SlideRangeRow::rangeChanged, this,
            [this](SlideRangeRadioEnum choice, std::int64_t start, std::int64_t end) {
                // Each control writes its field through changeModel, which picks the follow-up
                // work.
                changeModel([&](EditFontsModel& m) {
                    m.slideRangeRadio = choice;
                    m.startSlide = start;
                    m.endSlide = end;
                });
            });

    auto* filters = new QHBoxLayout;
    masters = new QCheckBox(QStringLiteral("Include Master Slide and Layouts"), this);
    charts = new QCheckBox(QStringLiteral("Include Charts"), this);
    filters->addWidget(masters);
    filters->addWidget(charts);
    filters->addStretch(1);
    column->addLayout(filters);
    connect(masters, &QCheckBox::toggled, this,
            [this](bool on) { changeModel([&](EditFontsModel& m) { m.includeMasterAndLayoutChkBox = on; }); });
    connect(charts, &QCheckBox::toggled, this,
            [this](bool on) { changeModel([&](EditFontsModel& m) { m.includeChartsChkBox = on; }); });

    column->addWidget(new SectionBand(QStringLiteral("Select font to change"), BandOverhang, this));
    auto* heading = new QLabel(QStringLiteral("Fonts in Deck"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);

    kind = new ElidedComboBox(this);
    kind->setAccessibleName(QStringLiteral("Font kind"));
    kind->setFixedWidth(150);
    for (FontsType type : EditFontsModel::AllFontsTypes)
        kind->addItem(EditFontsModel::Description(type));
    column->addWidget(kind);
    connect(kind, &QComboBox::activated, this, [this](int index) {
        // The combo's entries were added in AllFontsTypes order, so the index maps back to the
        // kind; at() throws on an index outside the array.
        changeModel([&](EditFontsModel& m) { m.fontsToShow = EditFontsModel::AllFontsTypes.at(std::size_t(index)); });
    });

    // Two buttons managed by hand: while the ticks are mixed neither is
    // highlighted, which a segmented control of two options cannot show.
    auto* segments = new QWidget(this);
    segments->setAccessibleName(QStringLiteral("Select all"));
    segments->setFixedWidth(150);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    unselectAll = new QPushButton(EditFontsModel::Description(SelectAllEnum::UnSelectAll), segments);
    selectAll = new QPushButton(EditFontsModel::Description(SelectAllEnum::SelectAll), segments);
    for (QPushButton* segment : {unselectAll, selectAll}) {
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        segmentRow->addWidget(segment);
    }
    column->addWidget(segments);
    // clicked comes only from the user, not from setChecked in showControls.
    connect(unselectAll, &QPushButton::clicked, this,
            [this] { changeModel([](EditFontsModel& m) { m.selectAllPicker = SelectAllEnum::UnSelectAll; }); });
    connect(selectAll, &QPushButton::clicked, this,
            [this] { changeModel([](EditFontsModel& m) { m.selectAllPicker = SelectAllEnum::SelectAll; }); });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("fontList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(ListWidth);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listArea = new QWidget;
    listArea->setContentsMargins(10, 0, 10, 0);
    flow = new FlowLayout(FlowLayout::Mode::scrollable, flowLayoutDefaultItemSpacing, listArea);
    scroll->setWidget(listArea);
    column->addWidget(scroll, 1);

    column->addWidget(new SectionBand(
        QStringLiteral("Select the new font to set (or right click on fonts above to set)"), BandOverhang, this));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    newFont = new ElidedComboBox(this);
    newFont->setAccessibleName(QStringLiteral("New font"));
    newFont->setFixedWidth(160);
    newFont->addItems(state.allFonts);
    bottom->addWidget(newFont);
    apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setAutoDefault(false);
    bottom->addWidget(apply);
    bottom->addStretch(1);
    column->addLayout(bottom);
    column->addStretch(0);
    connect(newFont, &QComboBox::activated, this, [this](int index) {
        // The combo holds allFonts in the same order; value() gives an empty name for an index out
        // of range.
        const QString font = state.allFonts.value(index);
        changeModel([&](EditFontsModel& m) { m.selectedFont = font; });
    });
    connect(apply, &QPushButton::clicked, this, &EditFontsView::Apply);

    for (const EditFontsItemRef& item : state.allItems) {
        // A single tick by the user updates the select-all buttons; batch updates set
        // applyingSelectAll and call followChecks once at their end.
        connect(item.get(), &EditFontsItemModel::isCheckedChanged, this, [this] {
            if (!applyingSelectAll)
                followChecks();
        });
    }

    // Counts are published before the first rows exist, then followChecks derives the select-all
    // state from ticks the items already carry, before the controls are first drawn.
    visible = state.items();
    for (const EditFontsItemRef& item : visible)
        item->setCountPublished(item->count);
    followChecks();
    showList();
    showControls();
}

// The window has no title; assistive tools still need its name.
void EditFontsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a hosting window the name is not passed on.
    if (auto window = View::hostingWindow(this))
        window->setAccessibleName(accessibleName());
}

EditFontsItemView* EditFontsView::row(const QString& font) const
{
    // A linear scan over every row made so far, hidden ones included; nullptr when the family
    // never had a row.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.key()->font == font)
            return it.value();
    }
    return nullptr;
}

void EditFontsView::changeModel(const std::function<void(EditFontsModel&)>& edit)
{
    // The copy is the baseline for operator==, which leaves out checks and items, so an edit that
    // only ticks families counts as no change.
    const EditFontsModel before = state;
    edit(state);
    // A control that moved by itself (a highlighted segment clicked again)
    // shows the model's state once more.
    if (state == before) {
        showControls();
        return;
    }
    // Refiltering comes before the select-all step, so a select-all choice made in the same edit
    // reaches the new list.
    if (FilterFields(state) != FilterFields(before))
        refilter();
    // E.g. clicking Select All while the ticks are mixed changes the picker, so every visible
    // family is ticked; followChecks then finds SelectAll and leaves the picker as is.
    if (state.selectAllPicker != before.selectAllPicker)
        applySelectAll(state.selectAllPicker);
    showControls();
}

// The list after a change of range, boxes or kind: families that left it lose
// their tick, the others show their new count.
void EditFontsView::refilter()
{
    // items() has already rewritten every count, those of families leaving the list included.
    std::vector<EditFontsItemRef> fresh = state.items();
    std::vector<const EditFontsItemModel*> kept;
    kept.reserve(fresh.size());
    for (const EditFontsItemRef& item : fresh)
        kept.push_back(item.get());
    // Sorted by address so each visible family's membership test is a binary search.
    std::sort(kept.begin(), kept.end());
    // Unticking here must not run followChecks per item against the old list; it runs once at the
    // end against the new one.
    applyingSelectAll = true;
    for (const EditFontsItemRef& item : visible) {
        if (item->isChecked() && !std::binary_search(kept.begin(), kept.end(), item.get()))
            item->setChecked(false);
    }
    applyingSelectAll = false;
    visible = std::move(fresh);
    for (const EditFontsItemRef& item : visible)
        item->setCountPublished(item->count);
    showList();
    followChecks();
}

void EditFontsView::applySelectAll(SelectAllEnum choice)
{
    // Mixed has no button and only follows the ticks, so it never changes them.
    if (choice == SelectAllEnum::Mixed)
        return;
    const bool target = choice == SelectAllEnum::SelectAll;
    applyingSelectAll = true;
    // Only visible families are set; hidden ones lost their ticks in refilter.
    for (const EditFontsItemRef& item : visible)
        item->setChecked(target);
    applyingSelectAll = false;
    followChecks();
}

void EditFontsView::followChecks()
{
    // An empty list gives UnSelectAll; otherwise every tick is compared with the first: [on, off]
    // gives Mixed, all on gives SelectAll. The picker is written directly, not through
    // changeModel, so deriving it never ticks or unticks anything.
    SelectAllEnum choice = SelectAllEnum::UnSelectAll;
    if (!visible.empty()) {
        const bool first = visible.front()->isChecked();
        const bool mixed = std::any_of(visible.begin(), visible.end(),
                                       [&](const EditFontsItemRef& item) { return item->isChecked() != first; });
        choice = mixed ? SelectAllEnum::Mixed : first ? SelectAllEnum::SelectAll : SelectAllEnum::UnSelectAll;
    }
    if (choice != state.selectAllPicker) {
        state.selectAllPicker = choice;
        showControls();
    }
}

// One row per family survives every change: the list only hides, shows and
// reorders them.
void EditFontsView::showList()
{
    // Repaints wait until the list is rebuilt.
    listArea->setUpdatesEnabled(false);
    // Only layout items are deleted; the row widgets stay children of listArea, hidden until
    // placed again.
    while (QLayoutItem* taken = flow->takeAt(0)) {
        if (QWidget* shown = taken->widget())
            shown->hide();
        delete taken;
    }
    for (const EditFontsItemRef& item : visible) {
        // rows is keyed by item address, so each family gets its row and its useThisFont
        // connection once.
        EditFontsItemView*& itemRow = rows[item.get()];
        if (itemRow == nullptr) {
            itemRow = new EditFontsItemView(item, listArea);
            connect(itemRow, &EditFontsItemView::useThisFont, this, &EditFontsView::useFont);
        }
        flow->addWidget(itemRow);
        itemRow->show();
    }
    listArea->setUpdatesEnabled(true);
}

void EditFontsView::showControls()
{
    range->setRange(state.slideRangeRadio, state.startSlide, state.endSlide, state.MinSlideNB, state.MaxSlideNB);
    {
        // Blocked so redrawing a box does not fire toggled back into changeModel.
        const QSignalBlocker quietMasters(masters);
        const QSignalBlocker quietCharts(charts);
        masters->setChecked(state.includeMasterAndLayoutChkBox);
        charts->setChecked(state.includeChartsChkBox);
    }
    // Index 0 is Standard, as in AllFontsTypes; setCurrentIndex does not emit activated, which
    // only user choices raise.
    kind->setCurrentIndex(state.fontsToShow == FontsType::Standard ? 0 : 1);
    unselectAll->setChecked(state.selectAllPicker == SelectAllEnum::UnSelectAll);
    selectAll->setChecked(state.selectAllPicker == SelectAllEnum::SelectAll);
    // indexOf gives -1 for a family not in allFonts, an empty selection included, which clears the
    // combo's current entry.
    newFont->setCurrentIndex(static_cast<int>(state.allFonts.indexOf(state.selectedFont)));
}

void EditFontsView::useFont(const QString& font)
{
    // Goes through changeModel so the new-font combo moves to the family picked from a row's menu.
    changeModel([&](EditFontsModel& m) { m.selectedFont = font; });
}

void EditFontsView::Apply()
{
    // No family is ever renamed to nothing: without a new family the window
    // closes handing nothing back.
    if (!state.selectedFont.isEmpty()) {
        const SlideBounds slides = AppliedSlides(state.slideRangeRadio, state.curSlide, state.startSlide,
                                                 state.endSlide, state.MaxSlideNB);
        QStringList changed;
        // A fresh items() call, so only families still shown and ticked are handed back, in list
        // order, most-used first.
        for (const EditFontsItemRef& item : state.items()) {
            if (item->isChecked())
                changed << item->font;
        }
        // The result is shared, so these writes are what the window hands back.
        EditFontsResult& result = *state.result;
        result.fromSlide = slides.lower;
        result.toSlide = slides.upper;
        result.fontsChanged = changed;
        result.newFont = state.selectedFont;
        result.userPref = state.preferences();
    }
    // The window closes whether or not anything was written.
    if (auto window = View::hostingWindow(this))
        window->close();
}

} // namespace zuvo
