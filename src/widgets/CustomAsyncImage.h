#pragma once

#include "core/UrlSession.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace zuvo {

// Fetches one picture: a plain GET first and, when that gives no picture, one
// more with "Authorization: Bearer " and nothing after it. Nothing is logged
// or reported: a picture that cannot be had leaves `image` empty. Lives on
// the main thread; the transfer and the decoding run off it.
class ImageLoader : public QObject {
    Q_OBJECT

public:
    // The largest body taken as a picture.
    static constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;

    explicit ImageLoader(QUrl url, QObject* parent = nullptr);
    ~ImageLoader() override;

    const QImage& image() const { return picture; }
    const QUrl& url() const { return address; }
    // Pictures larger than this are scaled down while decoding, keeping their
    // aspect ratio; empty means full size.
    void setDecodeBound(QSize bound) { decodeBound = bound; }

    // The plain fetch; replaces (and so cancels) any fetch still running.
    void load();
    // The authorised second attempt, made once when the plain one gives
    // nothing.
    void newLoad();
    // Cancels the running fetch; its result is dropped.
    void cancel();

signals:
    // Announced before a new picture (or none) is stored, then after.
    void imageWillChange();
    void imageChanged();

private:
    struct Fetch;
    void start(bool authorised);

    QImage picture;
    const QUrl address;
    QSize decodeBound;
    std::shared_ptr<Fetch> cancellable;
};

// Shows the picture at an address, stretched to the widget, and the caller's
// placeholder until it is there. The loader is made the first time the view
// is shown; every showing fetches again, and a picture already shown stays
// until the new result replaces it.
class CustomAsyncImage : public QWidget {
    Q_OBJECT

public:
    CustomAsyncImage(QUrl url, const std::function<QWidget*()>& placeholder, QWidget* parent = nullptr);

    // Takes another address only while the view has not been shown: once the
    // loader exists, it and its address stay.
    void setUrl(const QUrl& url);
    // Null before the first showing.
    ImageLoader* loader() const { return imageLoader; }
    QWidget* placeholder() const { return placeholderView; }
    bool showsPicture() const;

signals:
    // The view changed between the picture and the placeholder, or to
    // another picture.
    void pictureChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    QUrl pendingUrl;
    QWidget* placeholderView = nullptr;
    ImageLoader* imageLoader = nullptr;
};

} // namespace zuvo
