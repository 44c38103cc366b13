/*
 * Paints a labelled on/off switch as a single checkable QAbstractButton. Clicks, Space and the
 * checked state come from the base class, so this code only lays out and draws. The switch sits at
 * the right edge, and the text fills the space to its left. describe refreshes the zuvoState
 * property on each toggle.
 */
#include "settings/ui/SettingsToggleItemView.h"

#include "helpers/ColorExtensions.h"

#include <QPainter>

namespace zuvo {

namespace {

constexpr int SwitchWidth = 38;
constexpr int SwitchHeight = 22;
constexpr int KnobInset = 2;
constexpr int RowMargin = 5;

} // namespace

SettingsToggleItemView::SettingsToggleItemView(const QString& label, bool isOn, QWidget* parent)
    : QAbstractButton(parent), text(label)
{
    setCheckable(true);
    setChecked(isOn);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, &SettingsToggleItemView::describe);
    // Called once here so the property is set before the first toggle.
    describe();
}

QSize SettingsToggleItemView::sizeHint() const
{
    // For example, text 100 wide gives a width of 100 + 16 gap + 38 + 10 = 164 and a height of
    // max(22, font height) + 10.
    const int textWidth = fontMetrics().horizontalAdvance(text);
    return QSize(textWidth + 16 + SwitchWidth + 2 * RowMargin,
                 std::max(SwitchHeight, fontMetrics().height()) + 2 * RowMargin);
}

QRect SettingsToggleItemView::switchRect() const
{
    // The switch is right-aligned inside the margin and centred vertically: in a 200 x 32 row it
    // spans x 157 to 195 and y 5 to 27.
    return QRect(width() - RowMargin - SwitchWidth, (height() - SwitchHeight) / 2, SwitchWidth, SwitchHeight);
}

void SettingsToggleItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect track = switchRect();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRect(RowMargin, 0, track.left() - 2 * RowMargin, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text);

    QColor fill = isChecked() ? Color::zuvoColorPrimary() : QColor(200, 200, 200);
    // A disabled switch keeps its colour but fades.
    if (!isEnabled())
        fill.setAlpha(110);
    painter.setPen(hasFocus() ? QPen(palette().highlight(), 1.5) : Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the antialiased edge inside the track rect, and a radius of half
    // the height gives round ends.
    const QRectF trackF = QRectF(track).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(trackF, trackF.height() / 2, trackF.height() / 2);
    const qreal knob = trackF.height() - 2 * KnobInset;
    // The knob is 21 - 4 = 17 across, 2 in from either end: at the left when off, at the right
    // when on.
    const qreal x = isChecked() ? trackF.right() - KnobInset - knob : trackF.left() + KnobInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? Qt::white : QColor(245, 245, 245));
    painter.drawEllipse(QRectF(x, trackF.top() + KnobInset, knob, knob));
}

void SettingsToggleItemView::describe()
{
    setProperty("zuvoState",
                QStringLiteral("switch %1: %2").arg(text, isChecked() ? QStringLiteral("on") : QStringLiteral("off")));
}

} // namespace zuvo
