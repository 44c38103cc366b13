/*
 * Builds the two Harvey ball dialogs and the colour swatch they share. DiagramsForm keeps the
 * percentage and colour to itself and reports them once, through InsertedHarveyBall and the insert
 * handler, when Save runs; Cancel and the stepper's close callback report nothing.
 * EditHarveyBallForm instead writes every stepper change and palette choice straight into the
 * shared EditHarveyBallModel. Both forms open ColorPaletteView as a sheet on their hosting window,
 * guard deferred callbacks with QPointer so a callback after the form is destroyed does nothing,
 * and name their window when shown.
 */
#include "shapetools/ui/HarveyBallViews.h"

#include "colors/ui/ColorPaletteView.h"
#include "core/Paths.h"
#include "helpers/ColorExtensions.h"
#include "platform/View.h"
#include "widgets/StepperWithTextFieldView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

constexpr int ButtonWidth = 150;
constexpr int PictureSize = 80;

// Runs from showEvent, once the widget sits in its window; with no hosting window it does nothing.
void NameWindow(QWidget* content)
{
    // The windows have no title; assistive tools and the host still need a
    // name.
    if (auto window = View::hostingWindow(content))
        window->setAccessibleName(content->accessibleName());
}

QPushButton* FormButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedWidth(ButtonWidth);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: #6e6e6e; border-radius: 5px; "
                                         "padding: 4px; } QPushButton:pressed { background-color: #505050; }"));
    return button;
}

} // namespace

HarveyColorSwatch::HarveyColorSwatch(QWidget* parent) : QAbstractButton(parent)
{
    // NoFocus keeps a click on the swatch from taking the keyboard focus.
    setFixedSize(35, 35);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Color"));
    setObjectName(QStringLiteral("colorSwatch"));
}

void HarveyColorSwatch::setColor(const QColor& color)
{
    shown = color;
    // The state text carries the colour as hex; update() schedules the repaint that fills the
    // square with it.
    setProperty("zuvoState", QStringLiteral("colour swatch #") + HexString(color));
    update();
}

void HarveyColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), shown);
}

DiagramsForm::DiagramsForm(EditColorModel fillColorModel, ZuvoHarveyBallInsertHandler insertionHandler,
                           double percentage, QWidget* parent)
    : QWidget(parent), colors(std::move(fillColorModel)), handler(insertionHandler), value(percentage)
{
    setObjectName(QStringLiteral("DiagramsForm"));
    setAccessibleName(QString::fromLatin1(AccessibleName));
    setFixedSize(400, 250);

    auto* stack = new QVBoxLayout(this);
    stack->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Percentage"), this));
    // Range 0 to 100 in steps of 1; the first callback only closes the window, the second runs
    // Save, each doing nothing once the form is gone.
    percentageStepper = new StepperWithTextFieldView(
        value, 0, 100, 1, [self = QPointer<DiagramsForm>(this)] { if (self) self->closeWindow(); },
        [self = QPointer<DiagramsForm>(this)] { if (self) self->Save(); }, {}, this);
    percentageStepper->setOwnWindowKeys(true);
    percentageStepper->textField()->setAccessibleName(QStringLiteral("Percentage"));
    // Save reads this copy, not the stepper, so the last reported value is what gets inserted.
    connect(percentageStepper, &StepperWithTextFieldView::valueChanged, this, [this](double v) { value = v; });
    row->addWidget(percentageStepper);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    row->addStretch(1);
    stack->addLayout(row);

    stack->addWidget(new QLabel(QStringLiteral("Color"), this), 0, Qt::AlignHCenter);
    colorSwatch = new HarveyColorSwatch(this);
    // The swatch starts on the model's selected colour and from then on is kept in step with it by
    // the palette callback.
    colorSwatch->setColor(colors.getSelectedColor());
    connect(colorSwatch, &QAbstractButton::clicked, this, &DiagramsForm::OpenColorPallete);
    stack->addWidget(colorSwatch, 0, Qt::AlignHCenter);

    // Read afresh for every dialog; without the file the rows close up.
    const QPixmap ball(StaticHelper::UIResources() + QStringLiteral("/harveyBall.png"));
    // A missing or unreadable file gives a null pixmap; pictureLabel then stays nullptr, so
    // picture() returns null and no picture row is added.
    if (!ball.isNull()) {
        pictureLabel = new QLabel(this);
        pictureLabel->setObjectName(QStringLiteral("harveyBallPicture"));
        pictureLabel->setFixedSize(PictureSize, PictureSize);
        // KeepAspectRatio fits the image inside 80 by 80; a 160 by 100 image, for example, becomes
        // 80 by 50, centred in the label.
        pictureLabel->setPixmap(ball.scaled(PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pictureLabel->setAlignment(Qt::AlignCenter);
        pictureLabel->setContentsMargins(0, 0, 0, 0);
        pictureLabel->setProperty("zuvoState", QStringLiteral("picture: a Harvey ball"));
        auto* pictureRow = new QHBoxLayout;
        pictureRow->setContentsMargins(10, 10, 0, 0);
        pictureRow->addStretch(1);
        pictureRow->addWidget(pictureLabel);
        pictureRow->addStretch(1);
        stack->addLayout(pictureRow);
    }

    auto* buttons = new QHBoxLayout;
    save = FormButton(QStringLiteral("Save"), this);
    cancel = FormButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    connect(save, &QPushButton::clicked, this, &DiagramsForm::Save);
    connect(cancel, &QPushButton::clicked, this, &DiagramsForm::closeWindow);
    stack->addLayout(buttons);
    stack->addStretch(1);
}

void DiagramsForm::Save()
{
    // The handler receives the fields of what InsertedHarveyBall returns, not value and the colour
    // as they stand.
    const HarveyBallInsertion ball = InsertedHarveyBall(value, colors.getSelectedColor());
    // With no handler nothing is reported, but the window still closes.
    if (handler != nullptr)
        handler(ball.percentage, ball.color);
    closeWindow();
}

void DiagramsForm::closeWindow()
{
    if (auto window = View::hostingWindow(this))
        window->close();
}

void DiagramsForm::OpenColorPallete()
{
    auto window = View::hostingWindow(this);
    // Without a hosting window there is nothing to attach the sheet to, so the click does nothing.
    if (!window)
        return;
    ColorPaletteView::ShowAsSheet(
        window, colors.themeColors,
        [self = QPointer<DiagramsForm>(this)](QColor color) {
            if (!self)
                return;
            self->colors.setSelectedColor(color);
            self->colorSwatch->setColor(color);
        },
        colors.getSelectedColor());
}

void DiagramsForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    NameWindow(this);
}

EditHarveyBallForm::EditHarveyBallForm(std::shared_ptr<EditHarveyBallModel> model, EditColorModel fillColorModel,
                                       QWidget* parent)
    : QWidget(parent), reports(std::move(model)), colors(std::move(fillColorModel))
{
    setObjectName(QStringLiteral("EditHarveyBallForm"));
    setAccessibleName(QString::fromLatin1(AccessibleName));
    setFixedSize(200, 80);

    auto* row = new QHBoxLayout(this);
    row->addStretch(1);
    colorSwatch = new HarveyColorSwatch(this);
    colorSwatch->setColor(colors.getSelectedColor());
    connect(colorSwatch, &QAbstractButton::clicked, this, &EditHarveyBallForm::OpenColorPallete);
    row->addWidget(colorSwatch);
    percentageStepper = new StepperWithTextFieldView(
        reports->percentage(), 0, 100, 1,
        [self = QPointer<EditHarveyBallForm>(this)] { if (self) self->closeWindow(); }, {}, {}, this);
    percentageStepper->setOwnWindowKeys(true);
    percentageStepper->textField()->setAccessibleName(QStringLiteral("Percentage"));
    // Each stepper change goes straight to the shared model, one report per value.
    connect(percentageStepper, &StepperWithTextFieldView::valueChanged, this,
            [this](double v) { reports->setPercentage(v); });
    row->addWidget(percentageStepper);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    row->addStretch(1);
}

void EditHarveyBallForm::closeWindow()
{
    if (auto window = View::hostingWindow(this))
        window->close();
}

void EditHarveyBallForm::OpenColorPallete()
{
    auto window = View::hostingWindow(this);
    if (!window)
        return;
    ColorPaletteView::ShowAsSheet(
        window, colors.themeColors,
        [self = QPointer<EditHarveyBallForm>(this)](QColor color) {
            if (!self)
                return;
            // The local model and swatch change first, then the shared model is told.
            self->colors.setSelectedColor(color);
            self->colorSwatch->setColor(color);
            // An equal colour (the palette closed without a choice) is no
            // change and reports nothing.
            self->reports->setColor(color);
        },
        colors.getSelectedColor());
}

void EditHarveyBallForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    NameWindow(this);
}

} // namespace zuvo
