#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

namespace zuvo {

// Lines that break between words where they can and inside a word where they
// must, so that a long path or address is shown whole.
QTextOption WrapAnywhere(Qt::Alignment alignment = {});

// The height of text laid out so at that width; at least one line's.
qreal WrappedTextHeight(const QString& text, const QFont& font, qreal width);

} // namespace zuvo
