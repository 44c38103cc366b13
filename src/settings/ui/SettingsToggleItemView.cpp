#include "settings/ui/SettingsToggleItemView.h"

#include "helpers/ColorExtensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zuvo {

namespace {

constexpr int SwitchWidth = 38;
constexpr int SwitchHeight = 22;
constexpr int KnobInset = 2;
constexpr int RowMargin = 5;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(SwitchWidth, SwitchHeight);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = isChecked() ? Color::zuvoColorPrimary() : QColor(200, 200, 200);
    if (!isEnabled())
        fill.setAlpha(110);
    painter.setPen(hasFocus() ? QPen(palette().highlight(), 1.5) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 2 * KnobInset;
    const qreal x = isChecked() ? track.right() - KnobInset - knob : track.left() + KnobInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? Qt::white : QColor(245, 245, 245));
    painter.drawEllipse(QRectF(x, track.top() + KnobInset, knob, knob));
}

SettingsToggleItemView::SettingsToggleItemView(const QString& label, bool isOn, QWidget* parent)
    : QWidget(parent), text(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(RowMargin, RowMargin, RowMargin, RowMargin);
    auto* caption = new QLabel(label, this);
    row->addWidget(caption);
    row->addStretch();
    onOff = new ToggleSwitch(this);
    onOff->setAccessibleName(label);
    onOff->setChecked(isOn);
    caption->setBuddy(onOff);
    row->addWidget(onOff);
    connect(onOff, &QAbstractButton::toggled, this, [this](bool on) {
        describe();
        emit toggled(on);
    });
    describe();
}

bool SettingsToggleItemView::isOn() const
{
    return onOff->isChecked();
}

void SettingsToggleItemView::setOn(bool on)
{
    onOff->setChecked(on);
}

void SettingsToggleItemView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        describe();
}

void SettingsToggleItemView::describe()
{
    QString state = QStringLiteral("switch %1: %2").arg(text, onOff->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    if (!isEnabled())
        state += QStringLiteral(" (dimmed)");
    onOff->setProperty("zuvoState", state);
}

} // namespace zuvo
