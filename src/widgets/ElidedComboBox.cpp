#include "widgets/ElidedComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace zuvo {

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent)
{
    // Tells the script printer that a long text here is shortened, not cut.
    setProperty("zuvoElides", true);
}

QRect ElidedComboBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the label one point in from each side, after the icon.
    room.adjust(1, 0, -1, 0);
    if (!option.currentIcon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    return room;
}

QString ElidedComboBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, std::max(0, textRoom().width()));
}

void ElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!isEditable())
        option.currentText = shownText();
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
