/*
 * Provides picture buttons that swap between two images on hover, and a collapsible row offering a
 * PowerPoint and a PDF button for one section title. Pictures come from a cache that is filled on
 * first request. Clicks report the title, a type string and the export flag through the stored
 * callback. Each state change is copied into a zuvoState property.
 */
#include "sharing/ui/SendPresentationItemView.h"

#include "core/Paths.h"
#include "widgets/ZuvoExpander.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QPixmap>

namespace zuvo {

HoverPictureButton::HoverPictureButton(const QString& name, const QString& restFile, const QString& hoverFile,
                                       QWidget* parent)
    : QPushButton(parent), restFile(restFile), hoverFile(hoverFile)
{
    setAccessibleName(name);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    setCursor(Qt::PointingHandCursor);
    showPicture();
}

void HoverPictureButton::enterEvent(QEnterEvent* event)
{
    hovered = true;
    showPicture();
    QPushButton::enterEvent(event);
}

void HoverPictureButton::leaveEvent(QEvent* event)
{
    hovered = false;
    showPicture();
    QPushButton::leaveEvent(event);
}

void HoverPictureButton::showPicture()
{
    const QPixmap& picture = SendPresentationItemView::Picture(shownFile());
    // Scaled to the width, the aspect ratio kept; a missing picture keeps
    // its frame's width.
    const int height = picture.isNull() || picture.width() == 0
        ? IconsWidth
        : qMax(1, qRound(static_cast<double>(picture.height()) * IconsWidth / picture.width()));
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // The icon and the button get the same size. An 80×60 picture gives 60×40/80 = 30, so 40×30. A
    // 400×4 picture rounds to 0, and qMax keeps it at 1.
    setIconSize(QSize(IconsWidth, height));
    setFixedSize(IconsWidth, height);
    // Gives, for example, "PDF button: Adobe Green40.png" while hovered. mid(1) drops the file
    // name's leading slash, and a null picture adds " (missing)".
    setProperty("zuvoState", QStringLiteral("%1 button: %2%3")
                                 .arg(accessibleName(), shownFile().mid(1),
                                      picture.isNull() ? QStringLiteral(" (missing)") : QString()));
}

const QPixmap& SendPresentationItemView::Picture(const QString& file)
{
    // Keyed by the file name as passed. A failed load is stored too, so a missing file is tried
    // only once.
    static QHash<QString, QPixmap> pictures;
    const auto it = pictures.constFind(file);
    if (it != pictures.constEnd())
        return *it;
    return *pictures.insert(file, QPixmap(StaticHelper::UIResources() + file));
}

SendPresentationItemView::SendPresentationItemView(const QString& headertext, bool isExpanded, bool exportModeOnly,
                                                   Click btn_click, QWidget* parent)
    : QWidget(parent), headertext(headertext), exportModeOnly(exportModeOnly), btn_click(std::move(btn_click))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The expander receives makeButtons as a factory rather than a built widget. The button
    // getters read whatever content widget it holds at the time.
    section = new ZuvoExpander(isExpanded, headertext, [this] { return makeButtons(); }, this);
    row->addWidget(section);
    connect(section, &ZuvoExpander::expandedChanged, this, [this] { updateState(); });
    // Sets the property for the initial state; the connection above covers later changes.
    updateState();
}

QWidget* SendPresentationItemView::makeButtons()
{
    auto* content = new QWidget;
    auto* buttons = new QHBoxLayout(content);
    buttons->setSpacing(15);
    buttons->setContentsMargins(20, 5, 20, 5);
    auto* powerpoint = new HoverPictureButton(QStringLiteral("PowerPoint"), QStringLiteral("/Powerpoint Red40.png"),
                                              QStringLiteral("/Powerpoint Green40.png"), content);
    auto* pdf = new HoverPictureButton(QStringLiteral("PDF"), QStringLiteral("/Adobe Red40.png"),
                                       QStringLiteral("/Adobe Green40.png"), content);
    // powerpointButton and pdfButton find the buttons by these object names, so the names must
    // stay in step.
    powerpoint->setObjectName(QStringLiteral("powerpoint"));
    pdf->setObjectName(QStringLiteral("pdf"));
    buttons->addWidget(powerpoint, 0, Qt::AlignVCenter);
    buttons->addWidget(pdf, 0, Qt::AlignVCenter);
    buttons->addStretch();
    // A click is ignored when no callback was given. Otherwise it reports the row title, "ppt" or
    // "pdf", and the export flag fixed at construction.
    connect(powerpoint, &QPushButton::clicked, this, [this] {
        if (btn_click)
            btn_click(headertext, QStringLiteral("ppt"), exportModeOnly);
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        if (btn_click)
            btn_click(headertext, QStringLiteral("pdf"), exportModeOnly);
    });
    return content;
}

HoverPictureButton* SendPresentationItemView::powerpointButton() const
{
    QWidget* content = section->contentWidget();
    return content != nullptr ? content->findChild<HoverPictureButton*>(QStringLiteral("powerpoint")) : nullptr;
}

HoverPictureButton* SendPresentationItemView::pdfButton() const
{
    QWidget* content = section->contentWidget();
    return content != nullptr ? content->findChild<HoverPictureButton*>(QStringLiteral("pdf")) : nullptr;
}

void SendPresentationItemView::updateState()
{
    // Gives, for example, "row: Selected Slides (collapsed)".
    setProperty("zuvoState", QStringLiteral("row: %1 (%2)")
                                 .arg(headertext, section->isExpanded() ? QStringLiteral("expanded")
                                                                        : QStringLiteral("collapsed")));
}

} // namespace zuvo
