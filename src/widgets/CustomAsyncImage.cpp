#include "widgets/CustomAsyncImage.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QResizeEvent>
#include <QThreadPool>

#include <atomic>

namespace zuvo {

struct ImageLoader::Fetch {
    UrlTask task;
    // Set on the main thread; read wherever the result travels.
    std::atomic<bool> cancelled{false};
};

namespace {

// Bytes that are not a picture give a null image.
QImage Decode(const QByteArray& bytes, QSize bound)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (bound.isValid() && size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

ImageLoader::ImageLoader(QUrl url, QObject* parent)
    : QObject(parent), address(std::move(url))
{
}

ImageLoader::~ImageLoader()
{
    cancel();
}

void ImageLoader::load()
{
    start(false);
}

void ImageLoader::newLoad()
{
    start(true);
}

void ImageLoader::cancel()
{
    if (!cancellable)
        return;
    cancellable->cancelled = true;
    cancellable->task.cancel();
}

void ImageLoader::start(bool authorised)
{
    QNetworkRequest request(address);
    UrlSession::SetBodyLimit(request, MaxPictureBytes);
    if (authorised) {
        request.setTransferTimeout(60000);
        // The signed-out form: a token goes nowhere an address from server
        // data leads.
        request.setRawHeader("Authorization", "Bearer ");
    }
    // A newer fetch replaces the handle of the one before, which ends it.
    cancel();
    auto fetch = std::make_shared<Fetch>();
    cancellable = fetch;
    QPointer<ImageLoader> self(this);
    const QSize bound = decodeBound;
    fetch->task = UrlSession::shared().dataTask(
        request, "GET", {}, [fetch, self, bound, authorised](const UrlResponse& response) {
            if (fetch->cancelled)
                return;
            // The status is not examined: an error page does not decode, and
            // a picture sent with an error status is still a picture.
            const QByteArray body = response.transportFailed() ? QByteArray() : response.body;
            QThreadPool::globalInstance()->start([fetch, self, bound, body, authorised] {
                QImage decoded = fetch->cancelled ? QImage() : Decode(body, bound);
                QCoreApplication* app = QCoreApplication::instance();
                if (app == nullptr || fetch->cancelled)
                    return;
                QMetaObject::invokeMethod(
                    app,
                    [fetch, self, decoded = std::move(decoded), authorised] {
                        if (fetch->cancelled || self.isNull())
                            return;
                        emit self->imageWillChange();
                        self->picture = decoded;
                        emit self->imageChanged();
                        if (!authorised && self->picture.isNull())
                            self->newLoad();
                    },
                    Qt::QueuedConnection);
            });
        });
}

CustomAsyncImage::CustomAsyncImage(QUrl url, const std::function<QWidget*()>& placeholder, QWidget* parent)
    : QWidget(parent), pendingUrl(std::move(url))
{
    placeholderView = placeholder ? placeholder() : nullptr;
    if (placeholderView != nullptr)
        placeholderView->setParent(this);
    refresh();
}

void CustomAsyncImage::setUrl(const QUrl& url)
{
    if (imageLoader == nullptr)
        pendingUrl = url;
}

bool CustomAsyncImage::showsPicture() const
{
    return imageLoader != nullptr && !imageLoader->image().isNull();
}

void CustomAsyncImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (imageLoader == nullptr) {
        imageLoader = new ImageLoader(pendingUrl, this);
        connect(imageLoader, &ImageLoader::imageChanged, this, &CustomAsyncImage::refresh);
    }
    if (!size().isEmpty())
        imageLoader->setDecodeBound(size() * 2);
    imageLoader->load();
}

void CustomAsyncImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (placeholderView != nullptr)
        placeholderView->setGeometry(rect());
}

void CustomAsyncImage::paintEvent(QPaintEvent*)
{
    if (!showsPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), imageLoader->image());
}

void CustomAsyncImage::refresh()
{
    const bool picture = showsPicture();
    if (placeholderView != nullptr) {
        placeholderView->setGeometry(rect());
        placeholderView->setVisible(!picture);
    }
    setProperty("zuvoState", picture ? QStringLiteral("picture") : QStringLiteral("placeholder"));
    update();
    emit pictureChanged();
}

} // namespace zuvo
