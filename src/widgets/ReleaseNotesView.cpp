/*
 * Builds the release-notes panel, a round close button over a web page view whose model loads the
 * back end's release-notes address, and showReleaseNotess, a window content that wraps one panel.
 * The panel's close runs onClose and then dismiss; in the window content, onClose closes the
 * hosting window and dismiss hides the panel. The page is requested again each time the web view
 * appears, through a queued main-thread call that is guarded against the panel being destroyed.
 */
#include "widgets/ReleaseNotesView.h"

#include "core/AuthenticationManager.h"
#include "core/MainThread.h"
#include "platform/View.h"
#include "widgets/WebPageView.h"
#include "widgets/WebViewModel.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>

namespace zuvo {

namespace {

constexpr int CircleSize = 15;
constexpr int SpaceAbove = 4;
constexpr int SpaceLeading = 5;
constexpr int SpaceBelow = 1;

// A red circle that shows a cross while the pointer is over it or the space
// around it. Only the circle takes clicks.
class CloseCircle : public QAbstractButton {
public:
    explicit CloseCircle(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("closeButton"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        // The button is 20 x 20: the 15-point circle plus 5 points leading, 4 above and 1 below,
        // and hovering anywhere in it shows the cross.
        setFixedSize(SpaceLeading + CircleSize, SpaceAbove + CircleSize + SpaceBelow);
    }

    bool hovered() const { return pointerInside; }
    QRect circle() const { return QRect(SpaceLeading, SpaceAbove, CircleSize, CircleSize); }

protected:
    // Restricts clicks to the circle itself, so a press in the surrounding space does nothing.
    bool hitButton(const QPoint& pos) const override
    {
        QPainterPath round;
        round.addEllipse(QRectF(circle()));
        return round.contains(pos);
    }

    void enterEvent(QEnterEvent* event) override
    {
        pointerInside = true;
        update();
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override
    {
        pointerInside = false;
        update();
        QAbstractButton::leaveEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF round(circle());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 59, 48)); // the system red
        painter.drawEllipse(round);
        if (!pointerInside)
            return;
        QPen pen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // With an inset of 4.5 on each side, the cross spans 6 points inside the 15-point circle.
        const QRectF cross = round.adjusted(4.5, 4.5, -4.5, -4.5);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }

private:
    bool pointerInside = false;
};

} // namespace

ReleaseNotesView::ReleaseNotesView(QString fromVersion, std::function<void()> onClose,
                                   const std::function<WebViewModel*()>& makeViewModel, std::function<void()> dismiss,
                                   QWidget* parent)
    : QWidget(parent), version(std::move(fromVersion)), onClose(std::move(onClose)), dismiss(std::move(dismiss))
{
    setObjectName(QStringLiteral("ReleaseNotesView"));
    // The factory runs at most once, and an empty one leaves the view without a model.
    WebViewModel* made = makeViewModel ? makeViewModel() : nullptr;
    // Takes ownership only of a parentless model, so a model already owned elsewhere keeps its
    // parent.
    if (made != nullptr && made->parent() == nullptr)
        made->setParent(this);
    if (made != nullptr)
        made->setObjectName(QStringLiteral("viewModel"));
    model = made;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    closer = new CloseCircle(this);
    layout->addWidget(closer, 0, Qt::AlignLeft);
    connect(closer, &QAbstractButton::clicked, this, &ReleaseNotesView::close);

    page = new WebPageView(model, this);
    page->setIdealSize(QSize(600, 550));
    layout->addWidget(page);
    // Once on screen, ask for the page again with the address as it reads
    // then, after the current event.
    page->setOnAppear([self = QPointer<ReleaseNotesView>(this)] {
        StaticHelper::ForceInvokeOnMainThread(false, [self] {
            // The check skips the load when the view is gone or its model was deleted before the
            // queued call ran.
            if (self != nullptr && self->model != nullptr)
                self->model->loadUrl(PageAddress(self->version));
        });
    });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Fires while the window holding the view is active, whichever child has focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &ReleaseNotesView::close);
}

bool ReleaseNotesView::isHovered() const
{
    // The cast holds because closer is always the CloseCircle made in the constructor.
    return static_cast<const CloseCircle*>(closer)->hovered();
}

void ReleaseNotesView::close()
{
    if (onClose)
        onClose();
    if (dismiss)
        dismiss();
}

QString ReleaseNotesView::PageAddress(const QString& fromVersion)
{
    return AuthenticationManager::ServerApiUrl() + QStringLiteral("/ReleaseNotes/Retrieve?fromVersion=") + fromVersion
        + QStringLiteral("&OS=MacOS");
}

showReleaseNotess::showReleaseNotess(QString fromVersion, QWidget* parent)
    : QWidget(parent), version(std::move(fromVersion))
{
    setObjectName(QStringLiteral("showReleaseNotess"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Building the view loads nothing: the page is asked for once the web
    // page view comes on screen.
    const QString address = ReleaseNotesView::PageAddress(version);
    // The model starts at the same address that the appear handler later requests again. Through
    // ReleaseNotesView::close, onClose closes the hosting window before dismiss clears
    // showReleaseNotes and hides the panel.
    sheet = new ReleaseNotesView(
        version, [this] { close(); }, [address] { return new WebViewModel(address); },
        [this] {
            // sheet is read only when dismiss runs, and by then the constructor has assigned it.
            showReleaseNotes = false;
            sheet->hide();
        },
        this);
    layout->addWidget(sheet);
}

void showReleaseNotess::close()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void showReleaseNotess::Show(const QString& fromVersion)
{
    // The window is built on the main thread, and unlike the loader's window its flags leave out
    // titled, so it has no title bar.
    StaticHelper::ForceInvokeOnMainThread(true, [fromVersion] {
        View::ShowWindow(new showReleaseNotess(fromVersion), fullSizeContentView | closable, true, false, false);
    });
}

} // namespace zuvo
