/*
 * Provides two referral-form styles: a style sheet for text fields, and a wrapper that puts
 * content in a rounded frame filled with the panel colour.
 */
#include "sharing/ui/FormStyles.h"

#include "sharing/ui/ReferAFriend.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace zuvo {

namespace {

class ButtonFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Fills the whole frame as a rounded rectangle of radius 5 in ReferAFriend's back colour.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(path, ReferAFriend::backColor());
    }
};

} // namespace

void ErrorTextFieldStyle(QLineEdit* field)
{
    if (field == nullptr)
        return;
    field->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 15px; padding-top: 0; padding-bottom: 0; "
                                        "padding-right: 0; border: none; border-radius: 10px; "
                                        "background: rgba(255, 255, 255, 10%); }"));
}

QWidget* ZuvoButtonModifier(QWidget* content)
{
    if (content == nullptr)
        return nullptr;
    auto* frame = new ButtonFrame;
    QFont font = frame->font();
    font.setPointSize(18);
    font.setWeight(QFont::Normal);
    // Inherited by the content only where it sets no font itself.
    frame->setFont(font);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    content->setParent(frame);
    layout->addWidget(content, 0, Qt::AlignCenter);
    // Polishing first lets the style sheet and the inherited font count in the size hint. A hint
    // 120 wide gives content of 120 by 40 and a frame of 130 by 50.
    content->ensurePolished();
    const int width = content->sizeHint().width();
    content->setFixedSize(width, 40);
    frame->setFixedSize(width + 10, 50);
    return frame;
}

} // namespace zuvo
