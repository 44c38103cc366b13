/*
 * Paints each band as a grey strip with its caption inset by the overhang. BandedColumnLayout
 * widens every band by that overhang on both sides after the normal column layout, so the caption
 * stays aligned with the other rows.
 */
#include "widgets/SectionBand.h"

#include <QPainter>

namespace zuvo {

namespace {

QColor BandGrey()
{
    return QColor(142, 142, 147);
}

QFont CaptionFont(QFont font)
{
    font.setPixelSize(16);
    return font;
}

QColor Inverted(const QColor& color)
{
    // Keeps the alpha, so black window text gives a white caption.
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha());
}

} // namespace

SectionBand::SectionBand(QString caption, int overhang, QWidget* parent)
    : QWidget(parent), text(std::move(caption)), reach(overhang)
{
    setObjectName(QStringLiteral("SectionBand"));
    setAccessibleName(text);
    setProperty("zuvoState", QStringLiteral("band: %1").arg(text));
    setFont(CaptionFont(font()));
    setFixedHeight(Height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SectionBand::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text) + 8, Height};
}

QSize SectionBand::minimumSizeHint() const
{
    // A width of 0 lets the band shrink below its caption, which is then elided.
    return {0, Height};
}

void SectionBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BandGrey());
    painter.setPen(Inverted(palette().color(QPalette::WindowText)));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    painter.drawText(rect().adjusted(reach, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, std::max(0, width() - reach)));
}

void BandedColumnLayout::setGeometry(const QRect& rect)
{
    QVBoxLayout::setGeometry(rect);
    for (int i = 0; i < count(); ++i) {
        // Widens the band outward: with overhang 12, a band placed at x 12 and 300 wide ends up at
        // x 0 and 324 wide. Items without a widget give nullptr and are skipped.
        if (auto* band = qobject_cast<SectionBand*>(itemAt(i)->widget()))
            band->setGeometry(band->geometry().adjusted(-band->overhang(), 0, band->overhang(), 0));
    }
}

} // namespace zuvo
