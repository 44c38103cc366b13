/*
 * Builds the transparency window's controls over a shared TransparencyModel and keeps the two in
 * step both ways. Edits in either stepper or on the slider reach the model through setShown. The
 * slider's press and release, its instant moves and the steppers' editing callback report when an
 * edit begins and ends. Every changed signal from the model runs refresh, which rewrites all
 * controls while syncing is set, so the signals those writes raise are not taken as edits. The
 * picker chooses the mode, and the mode chooses which stepper shows and the slider's range and
 * steps.
 */
#include "shapetools/ui/TransparencyView.h"

#include "platform/View.h"
#include "widgets/SegmentedPicker.h"
#include "widgets/StepperWithTextFieldView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace zuvo {

namespace {

const QString ValueMode = QStringLiteral("Change Value");
const QString PercentageMode = QStringLiteral("Change Percentage");

int SliderPosition(double number)
{
    return static_cast<int>(std::lround(number * TransparencyView::SliderScale));
}

} // namespace

TransparencyView::TransparencyView(double currentTransparency, TransparencyCallback callBackFunction, QWidget* parent)
    : QWidget(parent), state(std::make_shared<TransparencyModel>(currentTransparency, callBackFunction))
{
    setObjectName(QStringLiteral("TransparencyUI"));
    setWindowTitle(QString::fromLatin1(Title));
    setFixedSize(400, 70);

    // The two rows are taller than the 30 points that 20-point margins leave
    // of the 70: they stand centred, reaching into the margins above and
    // below, rather than squeezed until their texts are cut.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 0);
    auto* column = new QVBoxLayout;
    outer->addLayout(column);
    column->addStretch(1);
    modePicker = new SegmentedPicker(QString(), {ValueMode, PercentageMode}, 0, this);
    column->addWidget(modePicker);

    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Transparency:"), this);
    caption->setFixedWidth(90);
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(caption);
    // The callback holds a guarded pointer and reaches the model only while the view still exists.
    const auto editing = [self = QPointer<TransparencyView>(this)](bool editing) {
        if (self)
            self->state->stepperEditingChanged(editing);
    };
    // Both steppers exist at once and refresh shows one of them. The value's stepper is fixed at 0
    // to 100 by 0.1. The change's stepper takes its range from the model, and refresh sets that
    // range again each time.
    valueNumber = new StepperWithTextFieldView(state->value(), 0, 100, 0.1, [] {}, {}, editing, this);
    percentageNumber = new StepperWithTextFieldView(state->pendingChange(), state->minPercentage(),
                                                    state->maxPercentage(), 1, [] {}, {}, editing, this);
    for (StepperWithTextFieldView* number : {valueNumber, percentageNumber}) {
        number->setOwnWindowKeys(true);
        number->textField()->setAccessibleName(QStringLiteral("Transparency"));
        row->addWidget(number);
        // An edit in either stepper becomes the shown number, unless refresh is the one writing
        // it.
        connect(number, &StepperWithTextFieldView::valueChanged, this, [this](double value) {
            if (!syncing)
                state->setShown(value);
        });
    }
    row->addSpacing(20);
    numberSlider = new QSlider(Qt::Horizontal, this);
    numberSlider->setAccessibleName(QStringLiteral("Transparency slider"));
    // The host's script reads and drags it in points, not positions.
    numberSlider->setProperty("zuvoScale", SliderScale);
    row->addWidget(numberSlider, 1);
    column->addLayout(row);
    column->addStretch(1);

    // Index 0 is the value mode; any other index is the percentage mode.
    connect(modePicker, &SegmentedPicker::currentIndexChanged, this, [this](int index) {
        state->setMode(index == 0 ? TransparencyModel::Mode::Value : TransparencyModel::Mode::Percentage);
    });
    connect(numberSlider, &QSlider::sliderPressed, this, [this] { state->sliderEditingChanged(true); });
    connect(numberSlider, &QSlider::sliderReleased, this, [this] { state->sliderEditingChanged(false); });
    connect(numberSlider, &QSlider::valueChanged, this, &TransparencyView::sliderMoved);
    connect(state.get(), &TransparencyModel::changed, this, &TransparencyView::refresh);
    refresh();
}

// The slider's line for the host's script, in points.
void TransparencyView::describeSlider()
{
    const auto points = [](int position) { return QString::number(double(position) / SliderScale); };
    numberSlider->setProperty("zuvoState", QStringLiteral("Transparency slider: %1 (%2 to %3)")
                                               .arg(points(numberSlider->sliderPosition()),
                                                    points(numberSlider->minimum()), points(numberSlider->maximum())));
}

void TransparencyView::sliderMoved(int position)
{
    // The script's description follows every move, including those refresh makes.
    describeSlider();
    if (syncing)
        return;
    state->setShown(static_cast<double>(position) / SliderScale);
    // A key or a click on the track moves the slider without a drag: an edit
    // that begins and ends at once.
    if (!numberSlider->isSliderDown()) {
        state->sliderEditingChanged(true);
        state->sliderEditingChanged(false);
    }
}

StepperWithTextFieldView* TransparencyView::stepper() const
{
    return state->mode() == TransparencyModel::Mode::Value ? valueNumber : percentageNumber;
}

void TransparencyView::refresh()
{
    syncing = true;
    const bool valueMode = state->mode() == TransparencyModel::Mode::Value;
    // The slider's range in points: 0 to 100 for the value, the model's limits for the change.
    const double minimum = valueMode ? 0 : state->minPercentage();
    const double maximum = valueMode ? 100 : state->maxPercentage();
    valueNumber->setValue(state->value());
    percentageNumber->setRange(state->minPercentage(), state->maxPercentage());
    percentageNumber->setValue(state->pendingChange());
    valueNumber->setVisible(valueMode);
    percentageNumber->setVisible(!valueMode);
    numberSlider->setRange(SliderPosition(minimum), SliderPosition(maximum));
    // Arrow keys move 0.1 point in value mode (10 positions) and 1 point in percentage mode (100
    // positions), matching the steppers' steps. A page is 10 points (1000 positions).
    numberSlider->setSingleStep(valueMode ? 10 : SliderScale);
    numberSlider->setPageStep(10 * SliderScale);
    // A slider being dragged keeps the position under the user's hand rather than jumping to the
    // model's.
    if (!numberSlider->isSliderDown())
        numberSlider->setValue(SliderPosition(state->shown()));
    describeSlider();
    syncing = false;
}

void TransparencyView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // When the view sits in a host window, that window takes this view's title.
    if (auto window = View::hostingWindow(this))
        window->setWindowTitle(windowTitle());
}

} // namespace zuvo
