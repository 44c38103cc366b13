/*
 * Builds the decision-tree pane: a fixed-size frame holding a tab widget with a Builder page and a
 * Settings page. The Builder page centers a flow row of three plain buttons and a flat picture
 * button scaled to a fixed width. The Settings page holds a single centered label. The pane titles
 * its hosting window on its first show only, through a one-shot flag.
 */
#include "outline/ui/DecisionTreePane.h"

#include "core/Paths.h"
#include "platform/View.h"
#include "widgets/FlowLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuvo {

BuilderTabPage::BuilderTabPage(QWidget* parent) : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // The buttons flow onto a second line rather than cut their labels: the
    // three of them and the picture are wider than the pane. Padded 5 on
    // every side, so 10 apart and 10 in from the page.
    auto* row = new FlowLayout(FlowLayout::Mode::vstack, 5);
    row->setContentsMargins(5, 5, 5, 5);
    for (const QString& text : {QStringLiteral("Update Tree"), QStringLiteral("Import Excel"), QStringLiteral("Export to Excel")})
        row->addWidget(new QPushButton(text, this));
    // Read at every build of the page: nothing is cached.
    const QPixmap picture(StaticHelper::UIResources() + QStringLiteral("/sheet_sample.png"));
    auto* sheet = new QPushButton(this);
    sheet->setFlat(true);
    sheet->setAccessibleName(QStringLiteral("sheet"));
    sheet->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    // Height keeps the picture's aspect at PictureWidth wide: a 100 × 60 picture gets round(60 ·
    // 25 / 100) = 15, while a missing or zero-width picture gets 0.
    const int height = picture.isNull() || picture.width() == 0
        ? 0
        : qMax(1, qRound(static_cast<double>(picture.height()) * PictureWidth / picture.width()));
    if (!picture.isNull())
        sheet->setIcon(QIcon(picture));
    sheet->setIconSize(QSize(PictureWidth, height));
    // At least 1 tall, so a missing picture still leaves a 25 × 1 button.
    sheet->setFixedSize(PictureWidth, qMax(height, 1));
    // The property records whether the picture loaded.
    sheet->setProperty("zuvoState", picture.isNull() ? QStringLiteral("sheet button: (no picture)")
                                                     : QStringLiteral("sheet button: sheet_sample.png"));
    row->addWidget(sheet);
    // The stretches above and below center the button row vertically.
    stack->addStretch();
    stack->addLayout(row);
    stack->addStretch();
}

SettingsTabPage::SettingsTabPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Hello, World!"), this), 0, Qt::AlignCenter);
}

DecisionTreePane::DecisionTreePane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DecisionTreePane"));
    setFixedSize(PaneWidth, PaneHeight);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 10, 10, 10);
    tabWidget = new QTabWidget(this);
    // The pages are made without a parent; addTab reparents them into the tab widget.
    tabWidget->addTab(new BuilderTabPage, QStringLiteral("Builder"));
    tabWidget->addTab(new SettingsTabPage, QStringLiteral("Settings"));
    stack->addWidget(tabWidget);
}

void DecisionTreePane::showEvent(QShowEvent* event)
{
    SetTitle();
    QWidget::showEvent(event);
}

void DecisionTreePane::SetTitle()
{
    if (titleSet)
        return;
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->setWindowTitle(QString::fromLatin1(Title));
    // Set even when no hosting window was found, so a pane shown before it is hosted never titles
    // one.
    titleSet = true;
}

} // namespace zuvo
