#include "widgets/StepperWithTextFieldView.h"

#include "platform/MsgBoxState.h"
#include "platform/KeyCodes.h"
#include "platform/KeyEventMonitor.h"
#include "core/MainThread.h"
#include "widgets/ZuvoMsgBoxUI.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace zuvo {

namespace {

QToolButton* Arrow(Qt::ArrowType direction, const QString& name, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(name);
    arrow->setArrowType(direction);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(16, 11);
    return arrow;
}

} // namespace

StepperWithTextFieldView::StepperWithTextFieldView(double value, double minimum, double maximum, double step,
                                                   std::function<void()> onExit, std::function<void()> onEnter,
                                                   std::function<void(bool)> onEditingChanged, QWidget* parent)
    : QWidget(parent),
      model(value, minimum, maximum, step),
      exitCallback(std::move(onExit)),
      enterCallback(std::move(onEnter)),
      editingCallback(std::move(onEditingChanged))
{
    setObjectName(QStringLiteral("StepperWithTextFieldView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    field = new QLineEdit(model.valueStr(), this);
    field->setObjectName(QStringLiteral("textField"));
    field->setFixedWidth(60);
    field->installEventFilter(this);
    row->addWidget(field);

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    up = Arrow(Qt::UpArrow, QStringLiteral("upArrow"), this);
    down = Arrow(Qt::DownArrow, QStringLiteral("downArrow"), this);
    arrows->addWidget(up);
    arrows->addWidget(down);
    row->addLayout(arrows);

    model.onValueChanged = [this](double changed) { emit valueChanged(changed); };
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        model.setText(text);
        showText();
    });
    connect(up, &QToolButton::clicked, this, [this] {
        model.stepUp();
        showText();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        model.stepDown();
        showText();
    });
    // A held arrow repeats by releasing and pressing again while it stays
    // down; only the arrow really going down or up is reported.
    for (QToolButton* arrow : {up, down}) {
        connect(arrow, &QToolButton::pressed, this, [this] {
            if (arrowHeld)
                return;
            arrowHeld = true;
            if (editingCallback)
                editingCallback(true);
        });
        connect(arrow, &QToolButton::released, this, [this, arrow] {
            if (!arrowHeld || arrow->isDown())
                return;
            arrowHeld = false;
            if (editingCallback)
                editingCallback(false);
        });
    }
}

StepperWithTextFieldView::~StepperWithTextFieldView()
{
    removeKeyMonitor();
}

void StepperWithTextFieldView::setValue(double value)
{
    model.setValue(value);
    showText();
}

// The field shows the model's text; the caret stays where it was unless the
// text changed under it.
void StepperWithTextFieldView::showText()
{
    if (field->text() == model.valueStr())
        return;
    field->setText(model.valueStr());
}

void StepperWithTextFieldView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (keyMonitor.isValid())
        return;
    // Early, with the window key monitor: that monitor keeps Return and
    // Escape from everyone after it, and this one never keeps a key.
    keyMonitor = EventMonitor::AddLocalKeyDownMonitor(
        [self = QPointer<StepperWithTextFieldView>(this)](const KeyDownEvent& key) {
            return self != nullptr ? self->handleKeyDown(key) : MonitorResult::Pass;
        },
        MonitorRank::Early);
}

void StepperWithTextFieldView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    removeKeyMonitor();
}

void StepperWithTextFieldView::removeKeyMonitor()
{
    EventMonitor::RemoveMonitor(keyMonitor);
}

MonitorResult StepperWithTextFieldView::handleKeyDown(const KeyDownEvent& event)
{
    // Only keys typed in this control's own window, while it is the active
    // window: keys meant for another window are none of its business.
    QWidget* top = window();
    if (!top->isActiveWindow() || event.window == nullptr || event.window != top->windowHandle())
        return MonitorResult::Pass;
    const std::optional<quint16> code = KeyCodes::VirtualKeyCode(event.event);
    if (!code)
        return MonitorResult::Pass;
    switch (*code) {
    case MacKey::Return:
        enter();
        break;
    case MacKey::Escape:
        close();
        break;
    case MacKey::UpArrow:
        upKey();
        break;
    case MacKey::DownArrow:
        downKey();
        break;
    case MacKey::LeftArrow:
    case MacKey::RightArrow:
        ZuvoMsgBoxUI::setArrowsAction();
        break;
    default:
        break;
    }
    return MonitorResult::Pass;
}

void StepperWithTextFieldView::enter()
{
    if (!ownWindowKeys && !KeyEventMonitor::shared().check_if_nil())
        return;
    if (enterCallback)
        enterCallback();
    if (MsgBoxState::shown) {
        enterKeyPressed = true;
        ZuvoMsgBoxUI::setEnterAction();
    }
    if (enterKeyPressed) {
        enterKeyPressed = false;
        return;
    }
    field->clearFocus();
    textFieldFocused = false;
    if (exitCallback)
        exitCallback();
}

void StepperWithTextFieldView::close()
{
    if (!ownWindowKeys && !KeyEventMonitor::shared().check_if_nil())
        return;
    // After the key has been handled.
    StaticHelper::ForceInvokeOnMainThread(false, [self = QPointer<StepperWithTextFieldView>(this)] {
        if (self != nullptr && self->exitCallback)
            self->exitCallback();
        ZuvoMsgBoxUI::setCancelAction();
    });
}

void StepperWithTextFieldView::upKey()
{
    if (!textFieldFocused)
        return;
    model.stepUp();
    showText();
}

void StepperWithTextFieldView::downKey()
{
    if (!textFieldFocused)
        return;
    model.stepDown();
    showText();
}

// Escape that reaches the focused field: first it puts back the value's
// text, then it leaves the field.
void StepperWithTextFieldView::exitCommand()
{
    if (model.restoreText()) {
        showText();
        return;
    }
    field->clearFocus();
    textFieldFocused = false;
    enterKeyPressed = true;
    if (exitCallback)
        exitCallback();
}

bool StepperWithTextFieldView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The window coming back to the front finds the field as it left
            // it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason || !textFieldFocused) {
                textFieldFocused = true;
                if (editingCallback)
                    editingCallback(true);
            }
            break;
        case QEvent::FocusOut:
            // The window going to the background keeps the caret in place.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                textFieldFocused = false;
                if (editingCallback)
                    editingCallback(false);
            }
            break;
        case QEvent::ShortcutOverride:
            // The field claims Escape, so that the window does not close on it.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                exitCommand();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zuvo
