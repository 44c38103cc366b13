/*
 * Builds the send or export chooser and opens it from the helper's entry point. A row button's
 * click goes to EmailPresentationHelper::SendFile. The picker exists only in send mode and updates
 * app, which is read when a click arrives.
 */
#include "sharing/ui/SendPresentationUIView.h"

#include "sharing/ui/SendPresentationItemView.h"

#include "platform/View.h"
#include "widgets/SegmentedPicker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuvo {

SendPresentationUIView::SendPresentationUIView(bool exportModeOnly, QWidget* parent)
    : QWidget(parent), exportOnly(exportModeOnly)
{
    setObjectName(QStringLiteral("SendPresentationUIView"));
    setFixedSize(ContentWidth, ContentHeight);
    auto* stack = new QVBoxLayout(this);
    if (!exportOnly) {
        auto* pickerRow = new QHBoxLayout;
        picker = new SegmentedPicker(QString(), {QStringLiteral("Mail App"), QStringLiteral("Outlook")}, 0, this);
        // app starts at 0, the first segment, and takes each new index the picker reports.
        connect(picker, &SegmentedPicker::currentIndexChanged, this, [this](int index) { app = index; });
        pickerRow->addWidget(picker, 0, Qt::AlignHCenter);
        stack->addLayout(pickerRow);
    }
    const auto click = [this](const QString& headerText, const QString& type, bool mode) { btn_click(headerText, type, mode); };
    // Both rows start expanded and share one forwarding lambda.
    rows[0] = new SendPresentationItemView(QStringLiteral("Entire Presentation"), true, exportOnly, click, this);
    rows[1] = new SendPresentationItemView(QStringLiteral("Selected Slides"), true, exportOnly, click, this);
    stack->addWidget(rows[0]);
    stack->addWidget(rows[1]);
    stack->addStretch();
}

SendPresentationItemView* SendPresentationUIView::row(int index) const
{
    // Any index other than 0 or 1 gives null instead of reading past the two-entry array.
    return index == 0 || index == 1 ? rows[index] : nullptr;
}

void SendPresentationUIView::btn_click(const QString& headerText, const QString& type, bool)
{
    // The hosting window closes before SendFile runs. A title matching neither row still closes it
    // but sends nothing. The mode argument is not read; exportOnly is passed instead.
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
    if (headerText == QLatin1String("Entire Presentation"))
        EmailPresentationHelper::SendFile(type, QStringLiteral("selectedSlidesFalse"), app, exportOnly);
    else if (headerText == QLatin1String("Selected Slides"))
        EmailPresentationHelper::SendFile(type, QStringLiteral("selectedSlidesTrue"), app, exportOnly);
}

} // namespace zuvo

namespace zuvo::EmailPresentationHelper {

void ShowEmailPresentationUI(CreateFile createFile, int32_t exportModeOnly)
{
    if (createFile == nullptr)
        return;
    BeginOpening(createFile);
    View::ShowWindowDialog(new SendPresentationUIView(exportModeOnly != 0), SendPresentationUIView::WindowStyle,
                           /*centerWindow=*/true, /*harvey=*/false, /*movable=*/true, /*msgBox=*/false);
}

} // namespace zuvo::EmailPresentationHelper
