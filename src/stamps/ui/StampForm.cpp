/*
 * Builds the stamp form window: a name row with three colour swatches, a position picker and a
 * grid of design pictures. Each of these writes into the StampFormModel the form holds. Save
 * passes the model's outcome to an alert or to the opener's completion, then closes the window on
 * a later loop pass; Cancel clears the result and closes at once. The closing flag, set by each
 * close path, stops a second Save and keeps the keys from starting late. windowClosing ends the
 * Escape and Return registration however the window goes.
 */
#include "stamps/ui/StampForm.h"
#include "stamps/ui/StampCommands.h"

#include "colors/ui/ColorPaletteView.h"
#include "core/MainThread.h"
#include "core/Paths.h"
#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "stamps/StampDesigns.h"
#include "widgets/PlainAlerts.h"
#include "widgets/SegmentedPicker.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace zuvo {

namespace {

// The segments, in the order of the positions, without deleted.
constexpr StampPosition Segments[] = {StampPosition::topLeft, StampPosition::topRight, StampPosition::bottomLeft,
                                      StampPosition::bottomRight, StampPosition::center};

int SegmentOf(StampPosition position)
{
    // Deleted has no segment, so it gives -1.
    for (int i = 0; i < 5; ++i) {
        if (Segments[i] == position)
            return i;
    }
    return -1;
}

QString Capitalized(const QString& text)
{
    // Splits on single spaces and keeps empty pieces, so spacing survives: "top  left" becomes
    // "Top  Left".
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QFrame* Divider(QWidget* parent, QFrame::Shape shape = QFrame::HLine)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* WideButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedWidth(150);
    // Takes focus by Tab only, not by a click.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #3c7d6e; border-radius: 5px; "
                                         "padding: 4px; } QPushButton:pressed { background: #2d5f53; }"));
    return button;
}

} // namespace

StampPictureButton::StampPictureButton(const QString& name, QSize size, QWidget* parent)
    : QAbstractButton(parent)
{
    setAccessibleName(name);
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    describe();
}

void StampPictureButton::setPicture(const QImage& image)
{
    picture = image;
    // Set even for a null image, so a grid cell whose file could not be read still draws its
    // border.
    hasPicture = true;
    update();
}

void StampPictureButton::setColour(const QColor& colour)
{
    fill = colour;
    describe();
    update();
}

void StampPictureButton::setMarked(bool value)
{
    marked = value;
    describe();
    update();
}

// Builds the state text: "Fill swatch: #FF8800 (selected)", with the colour's hex name upper-cased
// after the "#".
void StampPictureButton::describe()
{
    QString state = accessibleName();
    if (fill.isValid())
        state += QStringLiteral(": #") + fill.name().mid(1).toUpper();
    if (marked)
        state += QStringLiteral(" (selected)");
    setProperty("zuvoState", state);
}

void StampPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fill.isValid())
        painter.fillRect(rect(), fill);
    if (hasPicture) {
        // A marked picture is drawn at half opacity, and its border turns from white to black.
        painter.setOpacity(marked ? 0.5 : 1.0);
        if (!picture.isNull()) {
            // Scaled to fit with its aspect kept, then centred: a 100 x 50 picture in a 50 x 40
            // cell becomes 50 x 25 at (0, 7).
            const QSize scaled = picture.size().scaled(size(), Qt::KeepAspectRatio);
            const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
            painter.drawImage(target, picture);
        }
        painter.setOpacity(1.0);
        painter.setPen(marked ? Qt::black : Qt::white);
        // Inset by one pixel on the right and bottom so the whole outline lies inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

StampForm::StampForm(StampFormModel model, const QString& designFolder, QWidget* parent)
    : QWidget(parent), form(std::move(model))
{
    setObjectName(QStringLiteral("StampForm"));
    setAccessibleName(QStringLiteral("Stamp Form"));
    setFixedSize(Width, Height);

    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(15);
    stack->setContentsMargins(0, 10, 0, 0);

    auto* nameRow = new QHBoxLayout;
    nameRow->addSpacing(10);
    nameRow->addWidget(new QLabel(QStringLiteral("Stamp"), this));
    name = new QLineEdit(form.stampName, this);
    name->setAccessibleName(QStringLiteral("Stamp"));
    name->setFixedWidth(200);
    // Taken by a click only: the form has no initial focus.
    name->setFocusPolicy(Qt::ClickFocus);
    // textEdited fires for user edits only, so text set in code does not reach the model.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { form.stampName = text; });
    nameRow->addWidget(name);
    const struct {
        const char* type;
        const char* label;
        StampPictureButton** swatch;
    } swatches[] = {{"fill", "Fill", &fillSwatch}, {"outline", "Outline", &outlineSwatch}, {"text", "Text Color", &textSwatch}};
    for (const auto& s : swatches) {
        *s.swatch = new StampPictureButton(QString::fromLatin1(s.label) + QStringLiteral(" swatch"), QSize(35, 35), this);
        const QString type = QString::fromLatin1(s.type);
        connect(*s.swatch, &QAbstractButton::clicked, this, [this, type] { OpenColorPallete(type); });
        nameRow->addWidget(*s.swatch);
        nameRow->addWidget(new QLabel(QString::fromLatin1(s.label), this));
    }
    nameRow->addStretch();
    stack->addLayout(nameRow);
    // Runs after the loop because it needs all three swatches.
    refreshSwatches();

    stack->addWidget(Divider(this));

    auto* positionRow = new QHBoxLayout;
    positionRow->addStretch();
    positionRow->addWidget(new QLabel(QStringLiteral("Stamp Position:"), this));
    QStringList labels;
    for (StampPosition position : Segments)
        labels << Capitalized(Description(position));
    positions = new SegmentedPicker(QString(), labels, SegmentOf(form.selectedStampPosition), this);
    positions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An index outside the five segments leaves the position unchanged.
    connect(positions, &SegmentedPicker::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < 5)
            form.selectedStampPosition = Segments[index];
    });
    positionRow->addWidget(positions, 1);
    stack->addLayout(positionRow);

    stack->addWidget(Divider(this));

    auto* grid = new QWidget(this);
    // Adaptive columns of 50 to 200 points: as many as the width holds.
    auto* flow = new QGridLayout(grid);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setHorizontalSpacing(8);
    flow->setVerticalSpacing(10);
    // Each column takes a 50-point cell plus 8 of spacing: a width of 600 gives (600 + 8) / 58 =
    // 10 columns, with at least 1.
    const int columns = std::max(1, (Width + 8) / (50 + 8));
    for (const QString& design : std::as_const(form.imagesList)) {
        QImageReader reader(StampDesigns::PicturePath(designFolder, design));
        const QSize natural = reader.size();
        // Width fixed at 50 with the aspect kept: a 200 x 100 picture gives 100 * 50 / 200 = 25,
        // clamped to 10..100. An unknown size gives 50.
        const int height = natural.isValid() && natural.width() > 0
            ? std::clamp(natural.height() * 50 / natural.width(), 10, 100)
            : 50;
        auto* cell = new StampPictureButton(design, QSize(50, height), grid);
        // Read when the cell is made; a picture that cannot be read draws
        // nothing and the cell still selects its design.
        cell->setPicture(reader.read());
        cell->setMarked(design == form.selectedImageName);
        connect(cell, &QAbstractButton::clicked, this, [this, design] { selectDesign(design); });
        // Cells fill rows left to right: with 10 columns, the cell at index 11 goes to row 1,
        // column 1.
        flow->addWidget(cell, int(cells.size()) / columns, int(cells.size()) % columns, Qt::AlignCenter);
        cells.append(cell);
    }
    stack->addWidget(grid);
    stack->addStretch();

    auto* buttons = new QHBoxLayout;
    saveBtn = WideButton(QStringLiteral("Save"), this);
    cancelBtn = WideButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(saveBtn);
    buttons->addStretch();
    buttons->addWidget(cancelBtn);
    buttons->addStretch();
    stack->addLayout(buttons);
    stack->addStretch();
    connect(saveBtn, &QPushButton::clicked, this, &StampForm::save);
    connect(cancelBtn, &QPushButton::clicked, this, &StampForm::cancel);
}

StampForm::~StampForm() = default;

StampPictureButton* StampForm::swatch(const QString& type) const
{
    // Any type other than "fill" or "outline" gives the text swatch, as StampFormModel::colorModel
    // does.
    if (type == QLatin1String("fill"))
        return fillSwatch;
    if (type == QLatin1String("outline"))
        return outlineSwatch;
    return textSwatch;
}

void StampForm::refreshSwatches()
{
    fillSwatch->setColour(form.fillColorModel.getSelectedColor());
    outlineSwatch->setColour(form.outlineColorModel.getSelectedColor());
    textSwatch->setColour(form.textColorModel.getSelectedColor());
}

void StampForm::selectDesign(const QString& design)
{
    std::printf("%s\n", design.toUtf8().constData());
    std::fflush(stdout);
    form.selectDesign(design);
    // Cells are matched by their accessible name, which is the design they were made with.
    for (StampPictureButton* cell : std::as_const(cells))
        cell->setMarked(cell->accessibleName() == design);
}

void StampForm::OpenColorPallete(const QString& type)
{
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (!window)
        return;
    EditColorModel& chosen = form.colorModel(type);
    QPointer<StampForm> self(this);
    // The callback checks self and looks the model up again by type, since the form may be gone
    // when a colour is picked.
    ColorPaletteView::ShowAsSheet(
        window, chosen.themeColors,
        [self, type](QColor colour) {
            if (!self)
                return;
            self->form.colorModel(type).setSelectedColor(colour);
            self->refreshSwatches();
        },
        chosen.getSelectedColor());
}

void StampForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    stampwindow::WatchWindow(this, watchingWindow, &StampForm::windowClosing);
    // Queued so the keys start after the show is handled and the window's visibility can be
    // checked.
    QMetaObject::invokeMethod(this, &StampForm::startKeys, Qt::QueuedConnection);
}

void StampForm::startKeys()
{
    const QPointer<CustomZuvoWindow> window = View::hostingWindow(this);
    if (closing || !window || !window->isVisible())
        return;
    // From here Escape cancels and Return saves.
    keyRegistration = stampwindow::StartKeys(this, &StampForm::cancel, &StampForm::save);
}

void StampForm::save()
{
    // A second Save, by click or Return, after closing has begun does nothing.
    if (closing)
        return;
    const StampFormModel::SaveOutcome outcome = form.save();
    switch (outcome) {
    case StampFormModel::SaveOutcome::InvalidName:
        PlainAlerts::showPopup(QString::fromLatin1(StampFormModel::InvalidNameMessage));
        // An invalid name keeps the form open behind the alert.
        return;
    case StampFormModel::SaveOutcome::Duplicate:
        PlainAlerts::showPopup(QString::fromLatin1(StampFormModel::DuplicateNameMessage));
        // A duplicate shows its alert and closes without running the completion.
        break;
    case StampFormModel::SaveOutcome::Added:
    case StampFormModel::SaveOutcome::Edited:
        if (completion) {
            // Called through a copy, so the completion can replace or clear completion without
            // destroying the function while it runs.
            const auto run = completion;
            run(form);
        }
        break;
    }
    // Set before the deferred close, so nothing saves again in between.
    closing = true;
    // Closes after the completion and the click have been handled.
    QPointer<StampForm> self(this);
    StaticHelper::ForceInvokeOnMainThread([self] {
        if (self)
            self->closeHostingWindow();
    });
}

void StampForm::cancel()
{
    // Clearing winRes means a reader of the result sees no save; no completion runs.
    form.cancel();
    closing = true;
    closeHostingWindow();
}

void StampForm::closeHostingWindow()
{
    // windowClosing runs first, so the keys are released even when no hosting window is found.
    windowClosing();
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

// However the form closes, the key registration ends when it is still the
// form's, so Return and Escape reach the program again.
void StampForm::windowClosing()
{
    closing = true;
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    if (keyRegistration != 0 && monitor.registration() == keyRegistration)
        monitor.close();
    keyRegistration = 0;
}

} // namespace zuvo
