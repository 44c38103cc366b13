/*
 * Builds the checker window's content from its own CheckerModel copy: a scroll area holding one
 * CheckerFeatureRowView per check, fed the counts and callbacks of the model's vbaModel, then the
 * font-size range and footer steppers with their apply buttons. Stepper edits are written into the
 * model and then passed through updateRanges, which re-bounds the min and max fields against each
 * other and records a description property on each field. The notes and unused-layouts rows report
 * their count changes back; each change updates the model's count and relabels that row. The apply
 * buttons hand the model's stored sizes to the matching callbacks, and the first show docks the
 * hosting window at the right edge.
 */
#include "checker/ui/CheckerView.h"

#include "checker/ui/CheckerFeatureRowView.h"
#include "platform/View.h"
#include "platform/WindowPlacement.h"
#include "widgets/StepperWithTextFieldView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

QToolButton* ApplyButton(const QString& accessibleName, QWidget* parent)
{
    // Both apply buttons share the tick picture and the "Apply All" tool tip, so only the
    // accessible name tells them apart.
    return CheckerFeatureRowView::PictureButton("/tickInCircle.png", QStringLiteral("Apply All"), accessibleName,
                                                parent);
}

// A group: its title above the box, in the larger bold title font. The title
// is a label of its own, so that only the title takes that font: a font set
// on the box would pass to everything inside it, and no font set on a child
// takes it back.
QGroupBox* Group(const QString& title, QWidget* parent, QBoxLayout* stack)
{
    auto* label = new QLabel(title, parent);
    QFont font = label->font();
    // The title is a quarter larger than the label's default font: a 10-point default becomes 12.5
    // points.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    label->setFont(font);
    auto* box = new QGroupBox(parent);
    // The box carries the title as its accessible name, since the visible title sits in a separate
    // label outside the box.
    box->setAccessibleName(title);
    stack->addWidget(label);
    stack->addWidget(box);
    return box;
}

QString NotesText(int64_t count)
{
    // A count of 3 gives "Remove Notes (3)"; the text is rebuilt each time the notes row reports a
    // change.
    return QStringLiteral("Remove Notes (%1)").arg(count);
}

QString LayoutsText(int64_t count)
{
    // A count of 3 gives "Delete Unused Layouts(3)"; the text is rebuilt each time the
    // unused-layouts row reports a change.
    return QStringLiteral("Delete Unused Layouts(%1)").arg(count);
}

} // namespace

CheckerView::CheckerView(CheckerModel model, QWidget* parent) : QWidget(parent), state(model)
{
    setWindowTitle(QStringLiteral("Checker"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // With horizontal scrolling off and the width fixed at 420, rows are laid out to that width
    // and only a vertical scroll bar appears when the content is taller than the area.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedWidth(420);
    scroll->setMinimumHeight(250);
    outer->addWidget(scroll);

    // The content widget starts without a parent; setWidget below hands it to the scroll area, and
    // widgetResizable lets it stretch to the area's width.
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(10, 10, 10, 10);
    scroll->setWidget(content);

    const CheckerVBAModel& r = state.vbaModel;
    // Every row goes through this helper, so rowViews holds the rows in the order they are added,
    // which is the order rows() reports. The defaults give a row with Delete shown, the plain
    // picture and no change callback.
    auto addRow = [this](QLayout* layout, QWidget* parent, const QString& label, int64_t count,
                         ZuvoCheckerCallback iterate, ZuvoCheckerCallback remove, bool hideDelete = false,
                         bool tick = false, CheckerFeatureRowView::ValueChanged changed = {}) {
        auto* row = new CheckerFeatureRowView(label, count, iterate, remove, hideDelete, tick, std::move(changed), parent);
        layout->addWidget(row);
        rowViews.append(row);
        return row;
    };

    // These rows pass a count and an iterate callback, so they step through findings as well as
    // deleting them.
    addRow(stack, content, QStringLiteral("Remove Double Words"), r.doubleWordsCount, r.doubleWordsIterate, r.doubleWordsDelete);
    addRow(stack, content, QStringLiteral("Remove Multiple Spaces"), r.multipleSpaceCount, r.multipleSpaceIterate, r.multipleSpaceDelete);
    addRow(stack, content, QStringLiteral("Remove Empty Placeholders"), r.emptyPlaceholdersCount, r.emptyPlaceholdersIterate,
           r.emptyPlaceholdersDelete);

    QGroupBox* confidential = Group(QStringLiteral("Remove Confidential Info"), content, stack);
    auto* confidentialRows = new QVBoxLayout(confidential);
    // The rows reach 5 points past the box's inner edges.
    confidentialRows->setContentsMargins(0, 0, 0, 0);
    confidentialRows->setSpacing(0);
    addRow(confidentialRows, confidential, QStringLiteral("Remove Comment"), r.commentsCount, r.commentsIterate, r.commentsDelete);
    // The notes row passes -1 and no iterate callback, so it offers only Delete All. Its callback
    // cannot use the notes pointer, because the lambda is built before the row exists; it finds
    // the row by the object name set just below, and would find nothing before that name is set.
    CheckerFeatureRowView* notes = addRow(confidentialRows, confidential, NotesText(state.notesCount), -1, nullptr, r.notesDelete,
                                          false, false, [this](int64_t current, int64_t maximum) {
                                              // The model's notes count is updated first, so the
                                              // rebuilt label shows the new count.
                                              state.notesCountChanged(current, maximum);
                                              if (auto* row = findChild<CheckerFeatureRowView*>(QStringLiteral("notesRow")))
                                                  row->setLabelText(NotesText(state.notesCount));
                                          });
    notes->setObjectName(QStringLiteral("notesRow"));
    // Document properties carry no count, so this row also offers only Delete All.
    addRow(confidentialRows, confidential, QStringLiteral("Remove Document Properties"), -1, nullptr, r.ducumentPropertiesDelete);
    addRow(confidentialRows, confidential, QStringLiteral("Remove Stamps"), r.stampsCount, r.stampsIterate, r.stampsDelete);
    addRow(confidentialRows, confidential, QStringLiteral("Remove out of workspace items"), r.outOfWorkSpaceCount,
           r.outOfWorkSpaceIterate, r.outOfWorkSpaceDelete);

    addRow(stack, content, QStringLiteral("Remove Transitions And Animations"), -1, nullptr, r.animationsDelete);
    // Same pattern as the notes row: the row is found by its object name and relabelled after the
    // model takes the new unused-layouts count.
    CheckerFeatureRowView* layouts = addRow(stack, content, LayoutsText(state.unusedLayoutsCount), -1, nullptr, r.unusedLayoutsDelete,
                                            false, false, [this](int64_t current, int64_t maximum) {
                                                state.unusedLayoutsCountChanged(current, maximum);
                                                if (auto* row = findChild<CheckerFeatureRowView*>(QStringLiteral("unusedLayoutsRow")))
                                                    row->setLabelText(LayoutsText(state.unusedLayoutsCount));
                                            });
    layouts->setObjectName(QStringLiteral("unusedLayoutsRow"));
    // The two trailing true values hide this row's Delete button and select the tick picture.
    addRow(stack, content, QStringLiteral("Slide Title Not Following Layout"), r.titleNotFollowingLayoutCount,
           r.titleNotFollowingLayoutIterate, r.titleNotFollowingLayoutDelete, true, true);

    // The font-size range. Each field's range follows the other's value.
    QGroupBox* range = Group(QStringLiteral("Font Size Range"), content, stack);
    auto* rangeLine = new QHBoxLayout(range);
    // Only the left and right margins become 15; top and bottom keep the layout's own values.
    rangeLine->setContentsMargins(15, rangeLine->contentsMargins().top(), 15, rangeLine->contentsMargins().bottom());
    // Handed to each stepper as its closing action; calling it closes the hosting window through
    // close().
    const auto closeWindow = [this] { close(); };
    auto* minText = new QLabel(QStringLiteral("Min"), range);
    auto* maxText = new QLabel(QStringLiteral("Max"), range);
    // The min field's bounds come from CheckerFieldRange over the model's smallest font and the
    // current max, the max field's from the current min and the largest font, so each field is
    // bounded by the other's value; updateRanges rebuilds both after every change.
    const auto minRange = CheckerFieldRange(CheckerModel::minFont, state.maxFontSizeDouble());
    minStepper = new StepperWithTextFieldView(state.minFontSizeDouble(), minRange.first, minRange.second, 1, closeWindow, {}, {}, range);
    const auto maxRange = CheckerFieldRange(state.minFontSizeDouble(), CheckerModel::maxFont);
    maxStepper = new StepperWithTextFieldView(state.maxFontSizeDouble(), maxRange.first, maxRange.second, 1, closeWindow, {}, {}, range);
    rangeApply = ApplyButton(QStringLiteral("Apply Font Size Range"), range);
    rangeLine->addWidget(minText);
    rangeLine->addWidget(minStepper);
    rangeLine->addStretch(1);
    rangeLine->addWidget(maxText);
    rangeLine->addWidget(maxStepper);
    rangeLine->addStretch(1);
    rangeLine->addWidget(rangeApply);

    // The footer line is a plain nested layout with no group box; its stepper's range stays fixed
    // between the model's smallest and largest font, and updateRanges never changes it.
    auto* footerLine = new QHBoxLayout;
    footerLine->setContentsMargins(20, 10, 20, 10);
    footerLine->addWidget(new QLabel(QStringLiteral("Font Size Footer"), content));
    footerLine->addStretch(1);
    footerLine->addSpacing(47);
    const auto footerRange = CheckerFieldRange(CheckerModel::minFont, CheckerModel::maxFont);
    footerStepper = new StepperWithTextFieldView(state.footerFontSizeDouble(), footerRange.first, footerRange.second, 1,
                                                 closeWindow, {}, {}, content);
    footerLine->addWidget(footerStepper);
    footerLine->addStretch(1);
    footerApply = ApplyButton(QStringLiteral("Apply Font Size Footer"), content);
    footerLine->addWidget(footerApply);
    stack->addLayout(footerLine);
    stack->addStretch(1);

    minStepper->textField()->setAccessibleName(QStringLiteral("Min"));
    maxStepper->textField()->setAccessibleName(QStringLiteral("Max"));
    footerStepper->textField()->setAccessibleName(QStringLiteral("Font Size Footer"));

    // The value is stored in the model before updateRanges runs, so the bounds are rebuilt from
    // it: setting Min to 12 rebuilds the max field's range from 12.
    connect(minStepper, &StepperWithTextFieldView::valueChanged, this, [this](double value) {
        state.setMinFontSizeDouble(value);
        updateRanges();
    });
    connect(maxStepper, &StepperWithTextFieldView::valueChanged, this, [this](double value) {
        state.setMaxFontSizeDouble(value);
        updateRanges();
    });
    // The footer has no partner field, but updateRanges still refreshes its description.
    connect(footerStepper, &StepperWithTextFieldView::valueChanged, this, [this](double value) {
        state.setFooterFontSizeDouble(value);
        updateRanges();
    });
    // Only these clicks reach the callbacks; editing a field just stores the value in the model.
    connect(rangeApply, &QToolButton::clicked, this, &CheckerView::ChangeFontSizes);
    connect(footerApply, &QToolButton::clicked, this, &CheckerView::ChangeFooterFontSize);
    // Run once here so every field has its description property before any edit.
    updateRanges();
}

QLabel* CheckerView::notesLabel() const
{
    auto* row = findChild<CheckerFeatureRowView*>(QStringLiteral("notesRow"));
    // Returns the first QLabel found among the row's children, or null when no row carries that
    // name.
    return row != nullptr ? row->findChild<QLabel*>() : nullptr;
}

QLabel* CheckerView::unusedLayoutsLabel() const
{
    auto* row = findChild<CheckerFeatureRowView*>(QStringLiteral("unusedLayoutsRow"));
    return row != nullptr ? row->findChild<QLabel*>() : nullptr;
}

void CheckerView::updateRanges()
{
    // Both ranges are rebuilt from the model rather than the fields, so they follow the values
    // last stored by the valueChanged handlers.
    const auto minRange = CheckerFieldRange(CheckerModel::minFont, state.maxFontSizeDouble());
    const auto maxRange = CheckerFieldRange(state.minFontSizeDouble(), CheckerModel::maxFont);
    minStepper->setRange(minRange.first, minRange.second);
    maxStepper->setRange(maxRange.first, maxRange.second);
    const auto describe = [](StepperWithTextFieldView* field, const QString& name) {
        // A Min field showing "10" with bounds 8 and 40 gets Min: "10" (8 to 40), and " (typing
        // here)" is appended while its text field has focus.
        field->setProperty("zuvoState", QStringLiteral("%1: \"%2\" (%3 to %4)%5")
                                            .arg(name, field->valueStr())
                                            .arg(field->minimum())
                                            .arg(field->maximum())
                                            .arg(field->isTextFieldFocused() ? QStringLiteral(" (typing here)") : QString()));
        field->setProperty("zuvoStateWhole", true);
    };
    describe(minStepper, QStringLiteral("Min"));
    describe(maxStepper, QStringLiteral("Max"));
    describe(footerStepper, QStringLiteral("Font Size Footer"));
}

void CheckerView::close()
{
    // Nothing happens when no hosting window is found; the QPointer becomes null if the window is
    // destroyed.
    if (QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void CheckerView::ChangeFontSizes()
{
    // The model's stored sizes go through CheckerModel::ToInt32; without a callback the click does
    // nothing.
    if (state.vbaModel.fontSizeMinMaxSet != nullptr)
        state.vbaModel.fontSizeMinMaxSet(CheckerModel::ToInt32(state.minFontSize), CheckerModel::ToInt32(state.maxFontSize));
}

void CheckerView::ChangeFooterFontSize()
{
    // As for the range: the stored footer size goes through ToInt32, and a missing callback makes
    // the click do nothing.
    if (state.vbaModel.footerFontSizeSet != nullptr)
        state.vbaModel.footerFontSizeSet(CheckerModel::ToInt32(state.footerFontSize));
}

QRectF CheckerView::DockedFrame(const QRectF& windowFrame, const QRectF& visibleArea)
{
    return WindowPlacement::DockedAtRightEdge(windowFrame, visibleArea);
}

void CheckerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The shown flag limits docking to the first show, so later shows leave the window where it
    // is.
    if (shown)
        return;
    shown = true;
    dock();
}

void CheckerView::dock()
{
    QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (!window)
        return;
    // The hosting window takes the title "Checker" and is then docked at the right edge.
    window->setWindowTitle(QStringLiteral("Checker"));
    WindowPlacement::DockAtRightEdge(window.data());
}

} // namespace zuvo
