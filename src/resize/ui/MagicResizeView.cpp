/*
 * Builds the Resize Selection content from a copy of the model and keeps that copy in step with
 * every control: each checkbox, radio, stepper, unit picker and the reference grid writes its
 * value straight into state through a connected lambda. The three size rows are built in the same
 * loop as their radios and are indexed by the choice's raw value. enableRows leaves only the
 * chosen row enabled. Resize, Return and Escape all end in ResizeAction or CancelAction, which
 * find the hosting window and close it; only ResizeAction calls confirm on the model first.
 * showEvent puts focus in the chosen row's text field.
 */
#include "resize/ui/MagicResizeView.h"

#include "platform/KeyCodes.h"
#include "platform/View.h"
#include "resize/ui/MagicResizeReferenceGridView.h"
#include "widgets/StepperWithTextFieldView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace zuvo {

namespace {

// The fixed content area; the constructor adds Padding on each side, so the widget is 540 by 320.
constexpr int ContentWidth = 500;
constexpr int ContentHeight = 280;
constexpr int Padding = 20;
constexpr int RowSpacing = 10;
// The radios and the value rows share this height and spacing, so each radio lines up with its
// value row in the next column.
constexpr int ValueRowHeight = 25;
constexpr int ValueRowSpacing = 3;
// Width of the % label and of the unit pickers, so the steppers in all three rows end at the same
// place.
constexpr int BesideWidth = 60;

// The order the checkboxes appear in; options[i] holds the box for OptionOrder[i], which optionBox
// relies on.
constexpr std::array<ResizeOptionsEnum, 4> OptionOrder{ResizeOptionsEnum::FontSize, ResizeOptionsEnum::LineWeight,
                                                       ResizeOptionsEnum::TextMargin, ResizeOptionsEnum::TextIndent};

// Uses the choice's raw value as an index into radios and rows, which hold three entries each; a
// raw value outside 0 to 2 would index past them.
std::size_t Index(SizeChoices choice)
{
    return static_cast<std::size_t>(choice);
}

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Any option other than the first three gets the Text Indent title.
QString OptionTitle(ResizeOptionsEnum option)
{
    if (option == ResizeOptionsEnum::FontSize)
        return QStringLiteral("Font Size");
    if (option == ResizeOptionsEnum::LineWeight)
        return QStringLiteral("Line Weight");
    if (option == ResizeOptionsEnum::TextMargin)
        return QStringLiteral("Text Margin");
    return QStringLiteral("Text Indent");
}

// Returns a reference so that a checkbox's toggled lambda can write the model flag directly; as in
// OptionTitle, any unmatched option maps to doTextIndent.
bool& OptionFlag(MagicResizeModel& model, ResizeOptionsEnum option)
{
    if (option == ResizeOptionsEnum::FontSize)
        return model.doFontSize;
    if (option == ResizeOptionsEnum::LineWeight)
        return model.doLineWeight;
    if (option == ResizeOptionsEnum::TextMargin)
        return model.doTextMargin;
    return model.doTextIndent;
}

} // namespace

// The model is taken by value and moved into state, so the caller's own object sees no edits;
// results are read back through model().
MagicResizeView::MagicResizeView(MagicResizeModel model, QWidget* parent) : QWidget(parent), state(std::move(model))
{
    setObjectName(QStringLiteral("MagicResizeView"));
    setWindowTitle(QString::fromLatin1(Title));
    setFixedSize(ContentWidth + 2 * Padding, ContentHeight + 2 * Padding);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Padding, Padding, Padding, Padding);
    stack->setSpacing(RowSpacing);

    auto* header =
        BoldLabel(QStringLiteral("Resize objects and groups, scaling text and line weights proportionally"), this);
    header->setObjectName(QStringLiteral("header"));
    stack->addWidget(header, 0, Qt::AlignHCenter);
    stack->addSpacing(20);

    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(buildOptions(), 0, Qt::AlignTop);
    optionsRow->addStretch();
    optionsRow->addWidget(buildTargetSize(), 0, Qt::AlignTop);
    stack->addLayout(optionsRow);

    auto* referenceRow = new QHBoxLayout;
    referenceRow->addStretch();
    // The grid starts from the model's point, and each click writes the chosen point back to
    // state, also when it repeats the current one.
    grid = new MagicResizeReferenceGridView(state.selectedRelativePos, this);
    connect(grid, &MagicResizeReferenceGridView::selectedItemChanged, this,
            [this](RelativePosEnum value) { state.selectedRelativePos = value; });
    referenceRow->addWidget(grid);
    stack->addLayout(referenceRow);
    stack->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    resize = new QPushButton(QStringLiteral("Resize"), this);
    resize->setObjectName(QStringLiteral("resizeButton"));
    // Auto-default is off on both buttons, so focus moving onto one does not make it the default;
    // Return reaches ResizeAction through the key monitor below.
    resize->setDefault(true);
    resize->setAutoDefault(false);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    buttons->addWidget(resize);
    buttons->addWidget(cancel);
    buttons->addStretch();
    stack->addLayout(buttons);
    connect(resize, &QPushButton::clicked, this, [this] { ResizeAction(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelAction(); });
    // Escape anywhere in the content cancels, as the Cancel button's
    // shortcut; a focused value field takes Escape first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WidgetWithChildrenShortcut makes the shortcut fire only while focus is in this widget or one
    // of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { CancelAction(); });
    // Return confirms wherever the focus is, and goes on to the window: a
    // second confirmation for the same press writes the same result.
    keys = new OwnWindowKeyMonitor(this, [this](const KeyDownEvent& key) {
        // VirtualKeyCode yields an optional; an event with no code compares unequal and is
        // ignored. Returning Pass lets the window and any other monitor see the same key.
        if (KeyCodes::VirtualKeyCode(key.event) == std::optional<quint16>(MacKey::Return))
            ResizeAction();
        return MonitorResult::Pass;
    });

    // Runs after all rows exist, so only the row of the model's target choice starts enabled.
    enableRows();
}

MagicResizeView::~MagicResizeView() = default;

QWidget* MagicResizeView::buildOptions()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("automaticScaling"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BoldLabel(QStringLiteral("Automatic Scaling"), column), 0, Qt::AlignLeft);
    // Each box starts from the model flag and is connected after setChecked, so the initial state
    // writes nothing back.
    for (std::size_t i = 0; i < OptionOrder.size(); ++i) {
        const ResizeOptionsEnum option = OptionOrder[i];
        auto* box = new QCheckBox(OptionTitle(option), column);
        box->setObjectName(QStringLiteral("option%1").arg(option.rawValue));
        box->setChecked(OptionFlag(state, option));
        connect(box, &QCheckBox::toggled, this, [this, option](bool on) { OptionFlag(state, option) = on; });
        options[i] = box;
        layout->addWidget(box, 0, Qt::AlignLeft);
    }
    layout->addStretch();
    return column;
}

QWidget* MagicResizeView::buildTargetSize()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("targetSize"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BoldLabel(QStringLiteral("Target Size"), column), 0, Qt::AlignLeft);

    auto* parts = new QHBoxLayout;
    auto* radioColumn = new QVBoxLayout;
    radioColumn->setSpacing(ValueRowSpacing);
    auto* valueColumn = new QVBoxLayout;
    valueColumn->setSpacing(ValueRowSpacing);
    // The group's button ids are the choices' raw values, which the idToggled handler turns back
    // into SizeChoices.
    choices = new QButtonGroup(this);
    // A choice's radio and value row go into parallel columns in the same order, which keeps them
    // side by side.
    for (SizeChoices choice : AllSizeChoices) {
        auto* radio = new QRadioButton(Description(choice), column);
        radio->setObjectName(QStringLiteral("choice%1").arg(static_cast<int>(choice)));
        radio->setFixedHeight(ValueRowHeight);
        radio->setChecked(choice == state.targetSizeChoice);
        choices->addButton(radio, static_cast<int>(choice));
        radios[Index(choice)] = radio;
        radioColumn->addWidget(radio);
        buildRow(choice, column);
        valueColumn->addWidget(rows[Index(choice)].container);
    }
    // idToggled fires for the button turned off as well as the one turned on; only the on call
    // acts, so enableRows runs once per switch.
    connect(choices, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        // An id that SizeChoicesFromRaw rejects leaves the choice unchanged, but enableRows still
        // runs.
        if (const std::optional<SizeChoices> choice = SizeChoicesFromRaw(id))
            state.targetSizeChoice = *choice;
        enableRows();
    });
    parts->addLayout(radioColumn);
    parts->addLayout(valueColumn);
    layout->addLayout(parts);
    layout->addStretch();
    return column;
}

void MagicResizeView::buildRow(SizeChoices choice, QWidget* parent)
{
    // Fills this choice's rows slot; buildTargetSize reads row.container right after this call.
    Row& row = rows[Index(choice)];
    row.container = new QWidget(parent);
    row.container->setFixedHeight(ValueRowHeight);
    auto* line = new QHBoxLayout(row.container);
    line->setContentsMargins(0, 0, 0, 0);

    // Given to each stepper as its exit action, which closes the window through CancelAction
    // without confirming.
    const auto exit = [this] { CancelAction(); };
    switch (choice) {
    case SizeChoices::Percentage:
        row.container->setObjectName(QStringLiteral("percentRow"));
        // The percentage steps by 5 within the model's percent range; width and height step by
        // 0.05 and take their maximum from the model in the current unit.
        row.stepper = new StepperWithTextFieldView(state.percentValue, MagicResizeModel::MIN_PERCENT,
                                                   MagicResizeModel::MAX_PERCENT, 5, exit, {}, {}, row.container);
        break;
    case SizeChoices::Width:
        row.container->setObjectName(QStringLiteral("widthRow"));
        row.stepper = new StepperWithTextFieldView(state.widthValue, MagicResizeModel::MIN_SIZE,
                                                   state.widthMaxValue(), 0.05, exit, {}, {}, row.container);
        break;
    case SizeChoices::Height:
        row.container->setObjectName(QStringLiteral("heightRow"));
        row.stepper = new StepperWithTextFieldView(state.heightValue, MagicResizeModel::MIN_SIZE,
                                                   state.heightMaxValue(), 0.05, exit, {}, {}, row.container);
        break;
    }
    line->addWidget(row.stepper);
    // One lambda shape serves all three rows; the captured choice picks which model field receives
    // the stepper's value.
    connect(row.stepper, &StepperWithTextFieldView::valueChanged, this, [this, choice](double value) {
        if (choice == SizeChoices::Percentage)
            state.percentValue = value;
        else if (choice == SizeChoices::Width)
            state.widthValue = value;
        else
            state.heightValue = value;
    });

    if (choice == SizeChoices::Percentage) {
        auto* percent = new QLabel(QStringLiteral("%"), row.container);
        percent->setFixedWidth(BesideWidth);
        percent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line->addWidget(percent);
    } else {
        // Only width and height get a unit picker; the percentage row leaves units null and shows
        // a fixed % label instead.
        row.units = new QComboBox(row.container);
        row.units->setObjectName(choice == SizeChoices::Width ? QStringLiteral("widthUnit")
                                                              : QStringLiteral("heightUnit"));
        row.units->setFixedWidth(BesideWidth);
        for (UnitsEnum unit : AllUnits)
            row.units->addItem(Description(unit));
        // The picker's index is the unit's raw value, so AllUnits has to list the units in the
        // enum's order for an index to name the same unit.
        row.units->setCurrentIndex(
            static_cast<int>(choice == SizeChoices::Width ? state.widthUnit() : state.heightUnit()));
        // Connected after setCurrentIndex, so the initial selection triggers no conversion; an
        // index of -1, as a cleared picker reports, is ignored.
        connect(row.units, &QComboBox::currentIndexChanged, this, [this, choice](int index) {
            if (index >= 0 && index < static_cast<int>(AllUnits.size()))
                changeUnit(choice, AllUnits[static_cast<std::size_t>(index)]);
        });
        line->addWidget(row.units);
    }
}

// The row shows the same length in the new unit, within the new unit's
// range. The field shows it rounded to its text; the model keeps the
// converted length itself (held at the new maximum, as the field holds it).
void MagicResizeView::changeUnit(SizeChoices choice, UnitsEnum unit)
{
    StepperWithTextFieldView* field = rows[Index(choice)].stepper;
    const bool isWidth = choice == SizeChoices::Width;
    // The unit is set before the maximum is read, so widthMaxValue or heightMaxValue answers in
    // the new unit.
    if (isWidth)
        state.setWidthUnit(unit);
    else
        state.setHeightUnit(unit);
    double& value = isWidth ? state.widthValue : state.heightValue;
    const double maximum = isWidth ? state.widthMaxValue() : state.heightMaxValue();
    // A length beyond the new unit's maximum is cut down to it, the same value the field would
    // hold after setRange.
    value = std::min(value, maximum);
    // Blocking the field's signals keeps setRange and setValue from reaching the buildRow lambda,
    // which would replace the model's length with the field's rounded one.
    const QSignalBlocker quiet(field);
    field->setRange(MagicResizeModel::MIN_SIZE, maximum);
    field->setValue(value);
}

void MagicResizeView::enableRows()
{
    // Disabling a row's container also disables the stepper and unit picker inside it.
    for (SizeChoices choice : AllSizeChoices)
        rows[Index(choice)].container->setEnabled(choice == state.targetSizeChoice);
}

QCheckBox* MagicResizeView::optionBox(ResizeOptionsEnum option) const
{
    // A linear search over OptionOrder; an option not listed there yields null.
    for (std::size_t i = 0; i < OptionOrder.size(); ++i) {
        if (OptionOrder[i] == option)
            return options[i];
    }
    return nullptr;
}

QRadioButton* MagicResizeView::choiceRadio(SizeChoices choice) const
{
    return radios[Index(choice)];
}

QWidget* MagicResizeView::row(SizeChoices choice) const
{
    return rows[Index(choice)].container;
}

StepperWithTextFieldView* MagicResizeView::stepper(SizeChoices choice) const
{
    return rows[Index(choice)].stepper;
}

QComboBox* MagicResizeView::unitPicker(SizeChoices choice) const
{
    return rows[Index(choice)].units;
}

void MagicResizeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The hosting window, when there is one, also gets the title; a null QPointer skips this.
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->setWindowTitle(QString::fromLatin1(Title));
    // The chosen row's value is ready to be typed over.
    if (QLineEdit* field = rows[Index(state.targetSizeChoice)].stepper->textField(); !field->hasFocus()) {
        // Reached only when the field lacks focus, so a later show event does not reselect text
        // typed in the meantime.
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}

void MagicResizeView::ResizeAction()
{
    // The model's result is filled before the window closes; CancelAction is the same close
    // without this call.
    state.confirm();
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void MagicResizeView::CancelAction()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

} // namespace zuvo
