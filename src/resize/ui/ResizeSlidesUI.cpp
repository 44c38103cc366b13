/*
 * Builds the dark Change Slide Size content around a model shared with its caller and writes every
 * picker, field and checkbox change straight into that model. The custom row is shown only while
 * the picker's choice is Custom and keeps its space while hidden. Apply asks the model to apply,
 * and the hosting window closes either way. When the outcome is not Applied, the shared refusal
 * flag is set and a queued call shows the refusal box. Cancel and Escape in a size field only
 * close the window.
 */
#include "resize/ui/ResizeSlidesUI.h"

#include "core/MainThread.h"
#include "platform/View.h"
#include "widgets/StepperWithTextFieldView.h"
#include "widgets/ZuvoMsgBoxUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvo {

namespace {

// With Padding on each side the widget is fixed at 532 by 352.
constexpr int ContentWidth = 500;
constexpr int ContentHeight = 320;
constexpr int Padding = 16;
constexpr int RowSpacing = 20;
constexpr int Inset = 20;
constexpr int FieldWidth = 120;

// Takes the palette by value and returns a changed copy: dark window and control backgrounds,
// white text, and grey text for disabled widgets.
QPalette DarkPalette(QPalette palette)
{
    const QColor back(30, 30, 30);
    const QColor control(60, 60, 60);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Base, control);
    palette.setColor(QPalette::AlternateBase, back);
    palette.setColor(QPalette::Button, control);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 140, 140));
    return palette;
}

QLabel* Label(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Reparents the given field into the new column and fixes its width, so both size fields line up
// under their captions.
QWidget* FieldColumn(const QString& caption, StepperWithTextFieldView* field, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(new QLabel(caption, column), 0, Qt::AlignLeft);
    field->setParent(column);
    field->setFixedWidth(FieldWidth);
    field->setContentsMargins(0, 5, 0, 5);
    layout->addWidget(field, 0, Qt::AlignLeft);
    return column;
}

} // namespace

ResizeSlidesUI::ResizeSlidesUI(std::shared_ptr<ResizeSlidesModel> model, QWidget* parent)
    : QWidget(parent), sizes(std::move(model))
{
    setObjectName(QStringLiteral("ResizeSlidesUI"));
    setFixedSize(ContentWidth + 2 * Padding, ContentHeight + 2 * Padding);
    setAutoFillBackground(true);
    // autoFillBackground makes the widget paint its Window colour, so the dark palette shows
    // behind the children.
    setPalette(DarkPalette(palette()));

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Padding, Padding, Padding, Padding);
    stack->setSpacing(RowSpacing);

    QLabel* heading = Label(QStringLiteral("Change Slide Size"), this, "heading");
    QFont title = heading->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.6);
    heading->setFont(title);
    stack->addWidget(heading, 0, Qt::AlignHCenter);
    stack->addSpacing(10);
    QLabel* subtitle = Label(QStringLiteral("Resize your slides to the following dimensions"), this, "subtitle");
    QFont headline = subtitle->font();
    headline.setBold(true);
    subtitle->setFont(headline);
    stack->addWidget(subtitle, 0, Qt::AlignHCenter);

    auto* pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(Inset, 0, Inset, 0);
    pickerRow->addWidget(Label(QStringLiteral("Choose your new slide size"), this, "pickerLabel"));
    sizePicker = new QComboBox(this);
    sizePicker->setObjectName(QStringLiteral("sizePicker"));
    // The current index is set inside the loop, before the signal is connected, so nothing is
    // written back to the model. If no entry matches, the picker stays on its first entry while
    // the model keeps its own value.
    for (PpSlideSizeType size : AllSlideSizes) {
        sizePicker->addItem(Description(size), static_cast<int>(size));
        if (size == sizes->selectedItem)
            sizePicker->setCurrentIndex(sizePicker->count() - 1);
    }
    pickerRow->addWidget(sizePicker, 1);
    stack->addLayout(pickerRow);
    // An index outside AllSlideSizes leaves the model unchanged, but the custom row's visibility
    // is still refreshed.
    connect(sizePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(AllSlideSizes.size()))
            sizes->selectedItem = AllSlideSizes[static_cast<std::size_t>(index)];
        showCustomRow();
    });

    custom = new QWidget(this);
    custom->setObjectName(QStringLiteral("customRow"));
    auto* fields = new QHBoxLayout(custom);
    fields->setContentsMargins(Inset, 0, Inset, 0);
    fields->setSpacing(20);
    // Escape in a field leaves the window, as anywhere else, without a call.
    const auto leave = [this] { closeHostingWindow(); };
    // Both fields step by 1 inch, between the model's minimum and their own maximum.
    width = new StepperWithTextFieldView(sizes->width, ResizeSlidesModel::minSize, ResizeSlidesModel::maxWidth, 1,
                                         leave);
    width->setObjectName(QStringLiteral("widthField"));
    height = new StepperWithTextFieldView(sizes->height, ResizeSlidesModel::minSize, ResizeSlidesModel::maxHeight,
                                          1, leave);
    height->setObjectName(QStringLiteral("heightField"));
    fields->addWidget(FieldColumn(QStringLiteral("Width (inch)"), width, custom));
    fields->addWidget(FieldColumn(QStringLiteral("Height (inch)"), height, custom));
    fields->addStretch();
    connect(width, &StepperWithTextFieldView::valueChanged, this, [this](double value) { sizes->width = value; });
    connect(height, &StepperWithTextFieldView::valueChanged, this, [this](double value) { sizes->height = value; });
    // Keeping the size while hidden stops the checkboxes and buttons from moving up when a
    // standard size is picked.
    QSizePolicy keepSpace = custom->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    custom->setSizePolicy(keepSpace);
    stack->addWidget(custom);

    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(Inset, 0, Inset, 0);
    aspect = new QCheckBox(QStringLiteral("Don't preserve aspect ratios in masters and layouts"), this);
    aspect->setObjectName(QStringLiteral("aspectBox"));
    aspect->setChecked(sizes->preserveAspectInMaster);
    colors = new QCheckBox(QStringLiteral("Preserve Presentation colors and design"), this);
    colors->setObjectName(QStringLiteral("colorsBox"));
    colors->setChecked(sizes->preserveColorsAndDesign);
    boxes->addWidget(aspect, 0, Qt::AlignLeft);
    boxes->addWidget(colors, 0, Qt::AlignLeft);
    stack->addLayout(boxes);
    connect(aspect, &QCheckBox::toggled, this, [this](bool on) { sizes->preserveAspectInMaster = on; });
    connect(colors, &QCheckBox::toggled, this, [this](bool on) { sizes->preserveColorsAndDesign = on; });

    stack->addStretch();
    auto* buttons = new QHBoxLayout;
    apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("applyButton"));
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Auto-default is off on both buttons, so focus landing on one does not make it the default
    // button.
    for (QPushButton* button : {apply, cancel}) {
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(70, 70, 70); "
                                             "border-radius: 5px; padding: 10px 0px; }"
                                             "QPushButton:pressed { background: rgb(95, 95, 95); }"));
    }
    // Stretch factors 1, 4, 4 and 1 split the row into ten parts: each button takes four of them
    // and each outer gap one.
    buttons->addStretch(1);
    buttons->addWidget(apply, 4);
    buttons->addWidget(cancel, 4);
    buttons->addStretch(1);
    stack->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, [this] { applyAction(); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeHostingWindow(); });

    // Sets the initial visibility once the picker and the custom row both exist.
    showCustomRow();
}

void ResizeSlidesUI::showCustomRow()
{
    custom->setVisible(sizes->selectedItem == PpSlideSizeType::ppSlideSizeCustom);
}

void ResizeSlidesUI::applyAction()
{
    // On Applied the window just closes; any other outcome also closes it and then queues the
    // refusal.
    if (sizes->apply() == ResizeSlidesModel::ApplyOutcome::Applied) {
        closeHostingWindow();
        return;
    }
    // The window is closed before the flag is set and the call is queued, so the refusal box comes
    // after this content has gone.
    closeHostingWindow();
    *refusal = true;
    // The lambda holds its own copy of the shared flag, so the flag stays valid after this widget
    // is destroyed.
    StaticHelper::ForceInvokeOnMainThread(false, [pending = refusal] { ShowPendingRefusal(pending); });
}

void ResizeSlidesUI::ShowPendingRefusal(const PendingRefusal& pending)
{
    // A null or already cleared flag means nothing is waiting, or the box was shown already.
    if (pending == nullptr || !*pending)
        return;
    *pending = false;
    // The flag was cleared before the box is built, so whichever caller comes second finds it
    // false and returns.
    auto* box = new ZuvoMsgBoxUI(QString::fromLatin1(RefusalTitle), QString::fromLatin1(RefusalMessage), 0,
                                 QStringLiteral("OK"), QString());
    View::ShowWindowDialog(box, titled | closable | fullSizeContentView);
}

void ResizeSlidesUI::closeHostingWindow()
{
    // With no hosting window nothing happens.
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

} // namespace zuvo
