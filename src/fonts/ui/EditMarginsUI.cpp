#include "fonts/ui/EditMarginsUI.h"

#include "platform/KeyEventMonitor.h"
#include "platform/View.h"
#include "widgets/StepperWithTextFieldView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zuvo {

namespace {

constexpr double Minimum = 0;
constexpr double Maximum = 100;
constexpr double Step = 0.1;

} // namespace

QString EditMarginsUI::Label(Field field)
{
    switch (field) {
    case Left:
        return QStringLiteral("Left Margin:");
    case Right:
        return QStringLiteral("Right Margin:");
    case Top:
        return QStringLiteral("Top Margin:");
    case Bottom:
        return QStringLiteral("Bottom Margin:");
    case Line:
        return QStringLiteral("Line Spacing:");
    case Char:
        break;
    }
    return QStringLiteral("Char Spacing:");
}

EditMarginsUI::EditMarginsUI(double left, double right, double top, double bottom, double line, double chr,
                             EditMarginsHandler handler, QWidget* parent)
    : QWidget(parent), seen{left, right, top, bottom, line, chr}, handler(handler)
{
    setObjectName(QStringLiteral("EditMarginsUI"));
    setAccessibleName(QString::fromLatin1(AccessibleName));
    setFixedSize(400, 250);
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(10);
    rows->addStretch(1);
    for (int i = 0; i < FieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(8, 0, 8, 0);
        row->addWidget(new QLabel(Label(field), this));
        row->addStretch(1);
        // The host's value is shown as it came, even outside the range.
        auto* stepper = new StepperWithTextFieldView(seen[i], Minimum, Maximum, Step, [this] { close(); }, {}, {}, this);
        stepper->textField()->setAccessibleName(Label(field));
        steppers[i] = stepper;
        row->addWidget(stepper);
        rows->addLayout(row);
        connect(stepper, &StepperWithTextFieldView::valueChanged, this,
                [this, field](double changed) { report(field, changed); });
    }
    rows->addStretch(1);
    outer->addLayout(rows);
}

double EditMarginsUI::value(Field field) const
{
    return steppers.at(field)->value();
}

// Each value is told once per change, the others as -1; a value equal to the
// last one seen is no change.
void EditMarginsUI::report(Field field, double value)
{
    if (value == seen[field])
        return;
    seen[field] = value;
    std::array<double, FieldCount> values;
    values.fill(-1.0);
    values[field] = value;
    if (handler != nullptr)
        handler(values[Left], values[Right], values[Top], values[Bottom], values[Line], values[Char]);
}

void EditMarginsUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore)
        return;
    shownBefore = true;
    if (auto window = View::hostingWindow(this)) {
        // The window has no title; assistive tools still need its name.
        window->setAccessibleName(accessibleName());
        connect(window, &CustomZuvoWindow::willClose, this, &EditMarginsUI::windowClosing);
    }
    // On a later turn of the main loop, after the fields took their keys.
    QTimer::singleShot(0, this, &EditMarginsUI::registerKeys);
}

void EditMarginsUI::registerKeys()
{
    // A window closed before its turn came registers nothing.
    const auto window = View::hostingWindow(this);
    if (window == nullptr || !window->isVisible())
        return;
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    monitor.startMonitoring([self = QPointer<EditMarginsUI>(this)] {
        if (self != nullptr)
            self->close();
    }, [] {});
    keyRegistration = monitor.registration();
}

void EditMarginsUI::close()
{
    KeyEventMonitor::shared().close();
    if (auto window = View::hostingWindow(this))
        window->close();
}

// Closed by its close button or with every window: the shared monitor's
// registration ends too while it is still this window's, so that Return
// reaches the program again.
void EditMarginsUI::windowClosing()
{
    KeyEventMonitor& monitor = KeyEventMonitor::shared();
    if (keyRegistration != 0 && monitor.registration() == keyRegistration)
        monitor.close();
}

} // namespace zuvo
