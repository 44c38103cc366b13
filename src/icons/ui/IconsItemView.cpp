/*
 * A grid cell widget that shows its PNG preview through a CustomAsyncImage, with a spinner until
 * the picture arrives. It paints a rounded highlight under the pointer and hands its record to
 * insertHandler on a left click that both starts and ends inside it. loading follows the spinner's
 * appeared and disappeared signals and, once the image loader exists, its imageChanged signal; no
 * click is taken while loading. stateChanged reports loading, hover and picture changes to the
 * grid.
 */
#include "icons/ui/IconsItemView.h"

#include "widgets/CustomAsyncImage.h"
#include "widgets/ProgressSpinner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace zuvo {

IconsItemView::IconsItemView(IconsItemModel item, std::function<void(const IconsItemModel&)> handler, QWidget* parent)
    : QWidget(parent)
    , cellItem(std::move(item))
    , insertHandler(std::move(handler))
{
    setAttribute(Qt::WA_Hover);
    // The lambda builds the placeholder spinner and ties its visibility to the cell's loading
    // flag.
    image = new CustomAsyncImage(
        cellItem.PNG,
        [this] {
            auto* spinner = new ProgressSpinner();
            // The grid describes its cells; a cell's spinner is not told alone.
            spinner->setProperty("zuvoState", QVariant());
            connect(spinner, &ProgressSpinner::appeared, this, [this] { setLoading(true); });
            connect(spinner, &ProgressSpinner::disappeared, this, [this] {
                // Hidden with its window, the spinner has not given way to a picture.
                if (image != nullptr && image->showsPicture())
                    setLoading(false);
            });
            return spinner;
        },
        this);
    // Presses pass through the preview to the cell, which handles the click.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// image is nulled before the delete, so the spinner's disappeared handler and setLoading, if they
// run during the teardown, see null and do nothing.
IconsItemView::~IconsItemView()
{
    // The preview and its spinner go while the cell is whole.
    CustomAsyncImage* preview = image;
    image = nullptr;
    delete preview;
}

void IconsItemView::setLoading(bool value)
{
    // Nothing happens once the preview is gone or when the value is unchanged, so stateChanged
    // fires only on real transitions.
    if (image == nullptr || loading == value)
        return;
    loading = value;
    emit stateChanged();
}

void IconsItemView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The loader is hooked up only once, however often the cell is shown.
    if (watchingLoader)
        return;
    // The loader exists once the preview has been shown.
    QTimer::singleShot(0, this, [this] {
        // Deferred to the next event-loop turn; if the loader still does not exist, the hook waits
        // for the next show.
        ImageLoader* loader = image == nullptr ? nullptr : image->loader();
        if (loader == nullptr || watchingLoader)
            return;
        watchingLoader = true;
        connect(loader, &ImageLoader::imageChanged, this, [this] {
            if (image == nullptr)
                return;
            // The grid tells its cells; the picture view is not told alone.
            image->setProperty("zuvoState", QVariant());
            placePreview();
            // stateChanged is emitted even when loading is unchanged, because the picture itself
            // has changed.
            setLoading(!image->showsPicture());
            emit stateChanged();
        });
        placePreview();
    });
}

void IconsItemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePreview();
}

// The picture fits the cell whole, centred; the spinner takes the cell.
void IconsItemView::placePreview()
{
    if (image == nullptr)
        return;
    const ImageLoader* loader = image->loader();
    // Without a picture (spinner, no loader or a null image), the preview fills the cell.
    if (loader == nullptr || !image->showsPicture() || loader->image().isNull()) {
        image->setGeometry(rect());
        return;
    }
    // For example, a 100×50 image in a 50×50 cell scales to 50×25, and centring moves it to (0,
    // 12).
    QSize fitted = loader->image().size();
    fitted.scale(size(), Qt::KeepAspectRatio);
    QRect frame(QPoint(0, 0), fitted);
    frame.moveCenter(rect().center());
    image->setGeometry(frame);
}

void IconsItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    // Only the hover fill is painted; otherwise the rounded rectangle is transparent.
    painter.fillPath(shape, hovering ? HoverColor() : QColor(Qt::transparent));
}

void IconsItemView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hovering = true;
    update();
    emit stateChanged();
}

void IconsItemView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hovering = false;
    update();
    emit stateChanged();
}

void IconsItemView::mousePressEvent(QMouseEvent* event)
{
    // A press counts only with the left button and inside the cell; the release must match it.
    pressed = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    event->accept();
}

void IconsItemView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    // A click is dropped while the spinner shows or while the cell is disabled, as when the window
    // disables its controls during work.
    if (click && !loading && isEnabled())
        ClickAction();
}

void IconsItemView::ClickAction()
{
    if (insertHandler)
        insertHandler(cellItem);
}

} // namespace zuvo
