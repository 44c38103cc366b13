/*
 * Builds a fixed-size panel with a centred question above a row of two buttons, and paints its own
 * rounded background. The constructor lays out the widgets once, and paintEvent draws the panel
 * shape in backColor behind them.
 */
#include "sharing/ui/ReferOrAddPopUp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvo {

ReferOrAddPopUp::ReferOrAddPopUp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReferOrAddPopUp"));
    // The panel keeps its size whatever the width of its text.
    setFixedSize(PanelWidth, PanelHeight);
    // With no painted backdrop, the corners outside the rounded rectangle stay see-through, so
    // only the shape that paintEvent fills shows.
    setAttribute(Qt::WA_TranslucentBackground);

    auto* stack = new QVBoxLayout(this);
    stack->setAlignment(Qt::AlignCenter);
    auto* question = new QLabel(QStringLiteral("Would you like to refer a new user, or add a member to your team?"), this);
    question->setAlignment(Qt::AlignCenter);
    // The stretches before the question and after the button row share the spare height, which
    // keeps both vertically centred.
    stack->addStretch();
    stack->addWidget(question, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignCenter);
    for (const QString& text : {QStringLiteral("Refer zuvo"), QStringLiteral("Add Teammate")}) {
        auto* button = new QPushButton(text, this);
        // The platform's green; the buttons have no action.
        button->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0);"));
        row->addWidget(button);
    }
    stack->addLayout(row);
    stack->addStretch();
}

QColor ReferOrAddPopUp::backColor()
{
    static const QColor color(56, 42, 42);
    return color;
}

void ReferOrAddPopUp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    painter.fillPath(panel, backColor());
}

} // namespace zuvo
