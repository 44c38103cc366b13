/*
 * Builds the spacing window's content as two rows, each with a label, a numeric stepper field and
 * a slider, and binds both controls of a row to one axis of a shared model. An edit in the field
 * goes to the model and is mirrored on the slider with the slider's signals blocked. A slider move
 * goes to the model through its slider setter, and the field is then set from the model's spacing.
 * Escape pressed on the view, or the close callback handed to each field, closes the hosting
 * window, and showing the view puts the title on that window.
 */
#include "grid/ui/ChangeMatrixSpacingView.h"

#include "widgets/StepperWithTextFieldView.h"
#include "platform/View.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

using Axis = ChangeMatrixSpacingModel::Axis;

constexpr int ContentWidth = 400;
constexpr int ContentHeight = 70;
constexpr int Padding = 20;
constexpr int LabelWidth = 70;
constexpr int MinimumGap = 20;
constexpr int StackSpacing = 8;

// The slider's position for a spacing: whole points within its range.
int SliderPosition(double spacing)
{
    // The spacing is clamped into the model's range first, then truncated toward zero, so 12.7
    // shows as 12.
    const double inRange = std::clamp(spacing, ChangeMatrixSpacingModel::minValue, ChangeMatrixSpacingModel::maxValue);
    return static_cast<int>(std::trunc(inRange));
}

} // namespace

ChangeMatrixSpacingView::ChangeMatrixSpacingView(std::shared_ptr<ChangeMatrixSpacingModel> model, QWidget* parent)
    : QWidget(parent), spacingModel(model != nullptr ? std::move(model) : std::make_shared<ChangeMatrixSpacingModel>())
{
    setObjectName(QStringLiteral("ChangeMatrixSpacingView"));
    setWindowTitle(QString::fromLatin1(Title));
    // The view is fixed at the content size plus padding on each side: 440 by 110.
    setFixedSize(ContentWidth + 2 * Padding, ContentHeight + 2 * Padding);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Padding, Padding, Padding, Padding);
    stack->setSpacing(StackSpacing);
    // The rows sit in the middle of the content's height.
    stack->addStretch();
    addRow(stack, Axis::Horizontal, QStringLiteral("Horizontal:"));
    addRow(stack, Axis::Vertical, QStringLiteral("Vertical:"));
    stack->addStretch();
}

void ChangeMatrixSpacingView::addRow(QVBoxLayout* stack, Axis axis, const QString& label)
{
    const bool isHorizontal = axis == Axis::Horizontal;
    const QString name = isHorizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    auto* line = new QHBoxLayout;
    line->setSpacing(StackSpacing);

    auto* text = new QLabel(label, this);
    text->setObjectName(name + QStringLiteral("Label"));
    text->setFixedWidth(LabelWidth);
    text->setAlignment(Qt::AlignCenter);
    line->addWidget(text);

    Row& controls = isHorizontal ? horizontal : vertical;
    // The field starts at the model's spacing for this axis and uses the model's range and step;
    // the callback it is given closes the hosting window.
    controls.stepper = new StepperWithTextFieldView(
        spacingModel->spacing(axis), ChangeMatrixSpacingModel::minValue, ChangeMatrixSpacingModel::maxValue,
        ChangeMatrixSpacingModel::step, [this] { closeHostingWindow(); }, {}, {}, this);
    controls.stepper->setObjectName(name + QStringLiteral("Stepper"));
    line->addWidget(controls.stepper);

    line->addSpacerItem(new QSpacerItem(MinimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    controls.slider = new QSlider(Qt::Horizontal, this);
    controls.slider->setObjectName(name + QStringLiteral("Slider"));
    // The slider works in whole points: the range bounds are truncated to int, and the page step
    // is the model's step.
    controls.slider->setRange(static_cast<int>(ChangeMatrixSpacingModel::minValue),
                              static_cast<int>(ChangeMatrixSpacingModel::maxValue));
    controls.slider->setSingleStep(1);
    controls.slider->setPageStep(static_cast<int>(ChangeMatrixSpacingModel::step));
    // With tracking on, valueChanged fires at every position during a drag, so the model follows
    // the drag rather than only the release.
    controls.slider->setTracking(true);
    controls.slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    controls.slider->setValue(SliderPosition(spacingModel->spacing(axis)));
    line->addWidget(controls.slider);
    stack->addLayout(line);

    // The field and the slider of a row share the row's spacing; each shows
    // the other's changes without reporting them a second time.
    connect(controls.stepper, &StepperWithTextFieldView::valueChanged, this, [this, axis](double value) {
        spacingModel->setSpacing(axis, value);
        showOnSlider(axis);
    });
    connect(controls.slider, &QSlider::valueChanged, this, [this, axis](int position) {
        if (axis == Axis::Horizontal)
            spacingModel->setHorizontalSpacingSlider(position);
        else
            spacingModel->setVerticalSpacingSlider(position);
        row(axis).stepper->setValue(spacingModel->spacing(axis));
    });
}

void ChangeMatrixSpacingView::showOnSlider(Axis axis)
{
    QSlider* slider = row(axis).slider;
    // Without the blocker, setValue would emit valueChanged and run the slider handler, which
    // would send the truncated position back to the model over the field's fractional value.
    const QSignalBlocker quiet(slider);
    slider->setValue(SliderPosition(spacingModel->spacing(axis)));
}

StepperWithTextFieldView* ChangeMatrixSpacingView::stepper(Axis axis) const
{
    return row(axis).stepper;
}

QSlider* ChangeMatrixSpacingView::slider(Axis axis) const
{
    return row(axis).slider;
}

void ChangeMatrixSpacingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->setWindowTitle(QString::fromLatin1(Title));
}

// The window's exit command: Escape that no control took.
void ChangeMatrixSpacingView::keyPressEvent(QKeyEvent* event)
{
    // The key is accepted here so it goes no further up the parent chain; other keys keep the
    // default handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closeHostingWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChangeMatrixSpacingView::closeHostingWindow()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

} // namespace zuvo
