#include "widgets/WrappedText.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace zuvo {

QTextOption WrapAnywhere(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal WrappedTextHeight(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(WrapAnywhere());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        height += line.height();
    }
    layout.endLayout();
    return std::max(height, QFontMetricsF(font).height());
}

} // namespace zuvo
