#include "widgets/ElidedComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace zuvo {

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent) { }

QString ElidedComboBox::Elided(const QStyleOptionComboBox& option) const
{
    QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the label one point in from each side, after the icon.
    room.adjust(1, 0, -1, 0);
    if (!option.currentIcon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(0, room.width()));
}

QString ElidedComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return Elided(option);
}

void ElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!isEditable())
        option.currentText = Elided(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidedComboBox::showPopup()
{
    // The list is at least as wide as its longest entry.
    if (QAbstractItemView* list = view())
        list->setMinimumWidth(std::max(width(), list->sizeHintForColumn(0) + list->frameWidth() * 2 + 8));
    QComboBox::showPopup();
}

} // namespace zuvo
