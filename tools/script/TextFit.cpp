/*
 * Decides whether a visible widget shows its text cut off, either because the text needs more than
 * the room its control gives it or because the widgets around it clip part of it away. PlaceOf
 * picks a measure by kind: labels, check boxes, radio, push and tool buttons, non-editable menus
 * and group box titles. Each measure takes the room from the style or the contents rectangle and
 * the size the text needs from font metrics or a text document. ShownRect walks up the parents to
 * find what stays visible, and ShowsCutText compares the two; any other kind of widget never
 * counts as cut.
 */
#include "TextFit.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

#include <optional>

namespace UserScript {

namespace {

// Where a control's text goes, and the room it has there.
struct TextPlace {
    QRect room;  // the space the control gives the text
    QSize needs; // what the text takes
    // Menus pass no alignment and so keep this left, vertically centred default.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// What the window lets be seen of the widget, in its own coordinates: its
// rectangle clipped by every ancestor. A scroll area clips only across the
// directions it cannot scroll: what lies beyond a scroll bar is scrolled out
// of view, not cut.
QRect ShownRect(const QWidget* widget)
{
    // Each ancestor's rectangle is brought into the widget's coordinates through offset, the sum
    // of positions walked so far.
    QRect shown = widget->rect();
    QPoint offset;
    // Once a direction scrolls, what lies beyond in it is out of view, up to
    // the window.
    bool scrollsAcross = false;
    bool scrollsDown = false;
    const QWidget* child = widget;
    // The walk ends once child is a window, so nothing above a window ever clips.
    for (const QWidget* up = widget->parentWidget(); up != nullptr && !child->isWindow();
         child = up, up = up->parentWidget()) {
        // For example, a widget at (10,5) in a parent at (20,0) gives offset (30,5) at the
        // grandparent, and translating that rectangle by -offset puts it in the widget's
        // coordinates.
        offset += child->pos();
        // Scroll bars count only when up is the viewport of a scroll area, which is its own
        // parent.
        if (const auto* area = up->parentWidget() != nullptr
                ? qobject_cast<const QAbstractScrollArea*>(up->parentWidget())
                : nullptr;
            area != nullptr && area->viewport() == up) {
            // Once a direction scrolls it stays set for every ancestor above, up to the window.
            scrollsAcross = scrollsAcross || area->horizontalScrollBar()->isVisible();
            scrollsDown = scrollsDown || area->verticalScrollBar()->isVisible();
        }
        QRect clip = up->rect().translated(-offset);
        // Giving the clip the shown rectangle's own extent in a scrolling direction leaves that
        // direction uncut by the intersection.
        if (scrollsAcross) {
            clip.setLeft(shown.left());
            clip.setRight(shown.right());
        }
        if (scrollsDown) {
            clip.setTop(shown.top());
            clip.setBottom(shown.bottom());
        }
        // This may leave shown empty, which ShowsCutText treats as not cut.
        shown &= clip;
    }
    return shown;
}

int IconRoom(const QIcon& icon, QSize iconSize)
{
    // For example, a 16×16 icon takes 20 pixels: its width plus 4 of spacing.
    return icon.isNull() ? 0 : iconSize.width() + 4;
}

std::optional<TextPlace> LabelPlace(const QLabel* label)
{
    // A label showing a pixmap, or with no text, has nothing to measure.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return std::nullopt;
    const int margin = label->margin();
    // Room is the contents rectangle less the margin on each side; an indent then narrows the side
    // the text is aligned to.
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->indent() > 0) {
        if (label->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + label->indent());
        else if (label->alignment() & Qt::AlignRight)
            room.setRight(room.right() - label->indent());
    }
    QSize needs;
    // AutoText counts as rich only when Qt::mightBeRichText says so, as the label itself decides.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        // Fixing the width to the room lets wrapped lines add height; idealWidth then gives the
        // widest line.
        if (label->wordWrap())
            document.setTextWidth(room.width());
        needs = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else if (label->wordWrap()) {
        needs = label->fontMetrics().boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text()).size();
    } else {
        // Only a label with a buddy treats "&" as a shortcut mark, so only then is it left out of
        // the measured width.
        needs = label->fontMetrics().size(label->buddy() != nullptr ? Qt::TextShowMnemonic : 0, label->text());
    }
    return TextPlace{room, needs, label->alignment()};
}

std::optional<TextPlace> ButtonPlace(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return std::nullopt;
    // The option is filled as the button paints itself, so the style returns the contents
    // rectangle the button really uses.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QRect room;
    int icon = IconRoom(button->icon(), button->iconSize());
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        alignment = Qt::AlignCenter;
    } else if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        const Qt::ToolButtonStyle style = tool->toolButtonStyle();
        // An icon-only tool button still shows its text when it has no icon; text under an icon is
        // not measured.
        const bool textShown = style != Qt::ToolButtonIconOnly || tool->icon().isNull();
        if (!textShown || style == Qt::ToolButtonTextUnderIcon)
            return std::nullopt;
        // A tool button's room is its rectangle less 3 pixels on each side.
        room = tool->rect().adjusted(3, 3, -3, -3);
        alignment = Qt::AlignCenter;
        if (style != Qt::ToolButtonTextBesideIcon)
            icon = 0;
    } else {
        return std::nullopt;
    }
    // Measured with mnemonics shown, "&Save" is measured as "Save".
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return TextPlace{room, QSize(text.width() + icon, text.height()), alignment};
}

std::optional<TextPlace> MenuPlace(const QComboBox* combo)
{
    // The file dialog's folder menu shortens its path with "…" itself.
    if (combo->isEditable() || combo->currentText().isEmpty()
        || (combo->objectName() == QLatin1String("lookInCombo") && qobject_cast<const QFileDialog*>(combo->window())))
        return std::nullopt;
    // A menu that shortens its text says what it shows in "shownText".
    const QVariant shownText = combo->property("shownText");
    // The property, when set, is the text actually painted, so it is measured instead of the
    // current item.
    const QString shown = shownText.isValid() ? shownText.toString() : combo->currentText();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = shown;
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    // Asking for every sub-control makes the style lay out the edit field as it paints it.
    option.subControls = QStyle::SC_All;
    // The label is drawn one point in from each side of the field.
    const QRect room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                           .adjusted(1, 0, -1, 0);
    const QSize text = combo->fontMetrics().size(0, shown);
    return TextPlace{room, QSize(text.width() + IconRoom(option.currentIcon, option.iconSize), text.height())};
}

std::optional<TextPlace> GroupTitlePlace(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // Cutting the label rectangle to the box counts any part outside the box as missing room.
    const QRect room = label & box->rect();
    return TextPlace{room, box->fontMetrics().size(Qt::TextShowMnemonic, box->title()), Qt::AlignCenter};
}

std::optional<TextPlace> PlaceOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return LabelPlace(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return ButtonPlace(button);
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return MenuPlace(combo);
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return GroupTitlePlace(box);
    return std::nullopt;
}

} // namespace

bool ShowsCutText(const QWidget* widget)
{
    // A null or hidden widget never counts as cut.
    if (widget == nullptr || !widget->isVisible())
        return false;
    const std::optional<TextPlace> place = PlaceOf(widget);
    if (!place)
        return false;
    const QRect shown = ShownRect(widget);
    // A widget clipped entirely away shows nothing, so it is not reported as cut.
    if (shown.isEmpty())
        return false;
    // Text larger than the room in either direction is cut whatever is visible; for example, needs
    // 120 wide in a room 100 wide.
    if (place->needs.width() > place->room.width() || place->needs.height() > place->room.height())
        return true;
    // Otherwise the text is placed in the room by its alignment: a room spanning x 0 to 199 with
    // 80 needed and centred puts the text at 60 to 139, so a shown part ending at 100 cuts it.
    const QRect text = QStyle::alignedRect(widget->layoutDirection(), place->alignment, place->needs, place->room);
    return !shown.contains(text);
}

} // namespace UserScript
