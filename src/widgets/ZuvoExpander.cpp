#include "widgets/ZuvoExpander.h"

#include "widgets/WrappedText.h"
#include "helpers/ColorExtensions.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace zuvo {

namespace {

constexpr int HeaderPadding = 8;   // around the chevron and the title
constexpr int ChevronSize = 12;
constexpr int ChevronGap = 8;      // between the chevron and the title
constexpr qreal CornerRadius = 10;

QFont HeadlineFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// The header: a chevron pointing down (expanded) or right, then the title,
// white on the program's green, the title wrapping within the width.
class ExpanderHeader : public QAbstractButton {
public:
    ExpanderHeader(ZuvoExpander* section, QWidget* parent) : QAbstractButton(parent), section(section)
    {
        setObjectName(QStringLiteral("header"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFont(HeadlineFont(font()));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const int textHeight = static_cast<int>(std::ceil(TitleHeight(textWidth(width))));
        return std::max(textHeight, ChevronSize) + 2 * HeaderPadding;
    }

    QSize sizeHint() const override
    {
        const int width = fontMetrics().horizontalAdvance(text()) + ChevronSize + ChevronGap + 2 * HeaderPadding;
        return QSize(width, heightForWidth(width));
    }

    QSize minimumSizeHint() const override { return QSize(ChevronSize + 2 * HeaderPadding, heightForWidth(200)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The section's rounded outline clips the header: its top corners are
        // the section's, and so are its bottom ones while nothing is below.
        const QRectF area(rect());
        const qreal bottomRadius = section->isExpanded() ? 0 : CornerRadius;
        QPainterPath fill;
        fill.moveTo(area.left(), area.top() + CornerRadius);
        fill.arcTo(QRectF(area.left(), area.top(), 2 * CornerRadius, 2 * CornerRadius), 180, -90);
        fill.lineTo(area.right() - CornerRadius, area.top());
        fill.arcTo(QRectF(area.right() - 2 * CornerRadius, area.top(), 2 * CornerRadius, 2 * CornerRadius), 90, -90);
        fill.lineTo(area.right(), area.bottom() - bottomRadius);
        if (bottomRadius > 0)
            fill.arcTo(QRectF(area.right() - 2 * bottomRadius, area.bottom() - 2 * bottomRadius, 2 * bottomRadius,
                              2 * bottomRadius),
                       0, -90);
        fill.lineTo(area.left() + bottomRadius, area.bottom());
        if (bottomRadius > 0)
            fill.arcTo(QRectF(area.left(), area.bottom() - 2 * bottomRadius, 2 * bottomRadius, 2 * bottomRadius), 270,
                       -90);
        fill.closeSubpath();
        painter.fillPath(fill, Color::zuvoColorPrimary());

        // The chevron, centred vertically.
        const QRectF box(HeaderPadding, (height() - ChevronSize) / 2.0, ChevronSize, ChevronSize);
        QPen pen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath chevron;
        if (section->isExpanded()) {
            chevron.moveTo(box.left() + 1, box.top() + box.height() * 0.3);
            chevron.lineTo(box.center().x(), box.top() + box.height() * 0.75);
            chevron.lineTo(box.right() - 1, box.top() + box.height() * 0.3);
        } else {
            chevron.moveTo(box.left() + box.width() * 0.3, box.top() + 1);
            chevron.lineTo(box.left() + box.width() * 0.75, box.center().y());
            chevron.lineTo(box.left() + box.width() * 0.3, box.bottom() - 1);
        }
        painter.drawPath(chevron);

        // The title, wrapped, starting just after the chevron.
        const qreal left = HeaderPadding + ChevronSize + ChevronGap;
        const qreal available = textWidth(width());
        const qreal textHeight = TitleHeight(available);
        painter.setFont(font());
        painter.drawText(QRectF(left, (height() - textHeight) / 2.0, available, textHeight), text(),
                         WrapAnywhere(Qt::AlignLeft | Qt::AlignVCenter));
    }

private:
    qreal textWidth(int width) const { return std::max(1, width - 2 * HeaderPadding - ChevronSize - ChevronGap); }

    qreal TitleHeight(qreal width) const { return WrappedTextHeight(text(), font(), width); }

    ZuvoExpander* section;
};

} // namespace

ZuvoExpander::ZuvoExpander(bool isExpanded, QString headerText, ContentFunction content, QWidget* parent)
    : QWidget(parent), expanded(isExpanded), title(std::move(headerText)), content(std::move(content))
{
    setObjectName(QStringLiteral("ZuvoExpander"));
    stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    header = new ExpanderHeader(this, this);
    header->setText(title);
    stack->addWidget(header);
    connect(header, &QAbstractButton::clicked, this, &ZuvoExpander::toggle);
}

void ZuvoExpander::toggle()
{
    expanded = !expanded;
    if (expanded)
        showContent();
    else
        hideContent();
    header->update();
    update();
    emit expandedChanged(expanded);
}

bool ZuvoExpander::event(QEvent* event)
{
    // The content of a section that starts expanded is made when the section
    // is first laid out, not when it is built.
    if (event->type() == QEvent::Polish && expanded && shownContent == nullptr)
        showContent();
    return QWidget::event(event);
}

void ZuvoExpander::showContent()
{
    if (shownContent != nullptr || !content)
        return;
    QWidget* made = content();
    if (made == nullptr)
        return;
    shownContent = made;
    stack->addWidget(made);
    made->show();
}

void ZuvoExpander::hideContent()
{
    if (shownContent == nullptr)
        return;
    stack->removeWidget(shownContent);
    delete shownContent.data();
}

void ZuvoExpander::paintEvent(QPaintEvent*)
{
    // The faint tint behind header and content, in a rounded rectangle that
    // also rounds the header's top corners (and its bottom ones while
    // collapsed).
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    painter.setClipPath(outline);
    QColor tint = palette().color(QPalette::WindowText);
    tint.setAlphaF(0.5 * 0.1);
    painter.fillPath(outline, tint);
}

} // namespace zuvo
