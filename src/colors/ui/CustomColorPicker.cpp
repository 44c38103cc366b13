/*
 * Builds a colour picker panel from Qt's own colour widget, with no buttons or native dialog of
 * its own, and Cancel and OK under it, then runs it as a blocking, application-modal window.
 * ShowColorPalet builds a window around a new picker and spins a local event loop. The loop ends
 * when the window sends willClose or is destroyed; the picker's success flag and current colour
 * are read afterwards. While the picker is shown, a key monitor sends Return or Enter to
 * okBtn_Click and Escape to cancelBtn_Click, but only for keys aimed at this window. Both buttons
 * end by closing the hosting window, and OK first sets the success flag.
 */
#include "colors/ui/CustomColorPicker.h"

#include "platform/CustomZuvoWindow.h"
#include "platform/WindowApplication.h"
#include "platform/WindowPlacement.h"

#include <QColorDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace zuvo {

CustomColorPicker::CustomColorPicker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(ObjectName));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setAlignment(Qt::AlignHCenter);

    // Qt's own colour widget, kept inside our window: its buttons are ours.
    colors = new QColorDialog(this);
    // Turns the dialog from a top-level window into a plain child widget, so the column lays it
    // out inside the panel.
    colors->setWindowFlags(Qt::Widget);
    // NoButtons drops the dialog's own OK and Cancel in favour of the two below.
    // DontUseNativeDialog keeps it as Qt widgets that can be embedded here.
    colors->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    column->addWidget(colors, 1);

    auto* buttons = new QHBoxLayout;
    cancel = new QPushButton(tr("Cancel"), this);
    ok = new QPushButton(tr("OK"), this);
    for (QPushButton* button : {cancel, ok}) {
        QFont font = button->font();
        font.setPointSizeF(14);
        button->setFont(font);
        button->setMinimumHeight(32);
        buttons->addWidget(button);
    }
    // Makes OK the default button of the panel.
    ok->setDefault(true);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CustomColorPicker::okBtn_Click);
    connect(cancel, &QPushButton::clicked, this, &CustomColorPicker::cancelBtn_Click);
    resize(Width, Height);
}

CustomColorPicker::~CustomColorPicker()
{
    // The monitor's callback captures this, so it must go before the object does, even if no hide
    // event came first.
    EventMonitor::RemoveMonitor(keyMonitor);
}

void CustomColorPicker::okBtn_Click()
{
    // The flag is set before the window closes, so it already reads true when ShowColorPalet's
    // loop returns and checks success().
    succeeded = true;
    closeWindow();
}

void CustomColorPicker::cancelBtn_Click()
{
    closeWindow();
}

void CustomColorPicker::closeWindow()
{
    // Closes the top-level window that holds the panel, not the panel alone; the window's
    // willClose then ends the loop in ShowColorPalet.
    window()->close();
}

void CustomColorPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Return and Escape belong to the panel, whichever of Qt's controls has
    // the focus (its own dialog would hide itself on Escape, and a focused
    // button of it would take Return).
    if (!keyMonitor.isValid())
        keyMonitor = EventMonitor::AddLocalKeyDownMonitor(
            [this](const KeyDownEvent& e) { return handleKeyDown(e); }, MonitorRank::Early);
}

void CustomColorPicker::hideEvent(QHideEvent* event)
{
    // Dropping the monitor on hide keeps a hidden picker from swallowing Return and Escape;
    // showEvent installs it again on the next show.
    EventMonitor::RemoveMonitor(keyMonitor);
    QWidget::hideEvent(event);
}

MonitorResult CustomColorPicker::handleKeyDown(const KeyDownEvent& e)
{
    // Keys aimed at any other window, such as one under this modal panel, go on untouched.
    if (e.window == nullptr || e.window != window()->windowHandle())
        return MonitorResult::Pass;
    // Any modifier other than the keypad one lets the key pass, so Shift+Return is not taken.
    // Enter on the numeric keypad carries KeypadModifier and still counts as OK.
    if (e.event.modifiers() & ~(Qt::KeypadModifier))
        return MonitorResult::Pass;
    switch (e.event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        okBtn_Click();
        return MonitorResult::Swallow;
    case Qt::Key_Escape:
        cancelBtn_Click();
        return MonitorResult::Swallow;
    default:
        return MonitorResult::Pass;
    }
}

CustomColorPicker::Choice CustomColorPicker::ShowColorPalet()
{
    // Without a window system, a default Choice comes back: Success false, colour black.
    if (!CanShowWindows())
        return {};
    auto* window = new CustomZuvoWindow(titled | closable);
    // The panel has no title; this names it to the program's accessibility.
    window->setAccessibleName(QStringLiteral("Color Picker"));
    // The window must outlive its close so that the picker can still be read after the loop; it is
    // deleted later, at the end of this method.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picker = new CustomColorPicker;
    layout->addWidget(picker);
    // The window is at least Width × Height (270 × 470), and larger if its layout asks for more.
    window->resize(window->sizeHint().expandedTo(QSize(Width, Height)));
    window->setWindowModality(Qt::ApplicationModal);
    WindowPlacement::CenterOnScreenOnceFramed(window);

    // The window can be destroyed while the loop runs; destroyed also quits the loop. The guard
    // then reads null, the picker went with it as a child, and the choice stays the default.
    QPointer<CustomZuvoWindow> guard(window);
    QEventLoop loop;
    QObject::connect(window, &CustomZuvoWindow::willClose, &loop, &QEventLoop::quit);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->raise();
    window->activateWindow();
    // If show() did not make the window visible, the loop is skipped; nothing would ever quit it.
    if (window->isVisible())
        loop.exec();

    Choice choice;
    if (!guard.isNull()) {
        if (picker->success()) {
            choice.Success = true;
            const QColor color = picker->colorView()->currentColor();
            // An invalid colour from the widget gives black; a valid one is converted to RGB,
            // whatever spec it had.
            choice.Color = color.isValid() ? color.toRgb() : QColor(0, 0, 0);
        }
        window->hide();
        // Deletion waits for the event loop; the picker goes with the window, because adding it to
        // the window's layout made it a child.
        window->deleteLater();
    }
    return choice;
}

} // namespace zuvo
