#pragma once

#include "platform/WindowManager.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace zuvo {

// The content of the small waiting window: one picture from the program
// folder's window images, 180 x 180 points, until something closes it.
class LoaderUI : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentSize = 180;
    static constexpr int PictureFrameWidth = 25;

    explicit LoaderUI(QString imageName, QWidget* parent = nullptr);

    QString imageName() const { return name; }
    void setImageName(const QString& imageName);

    // The picture, read from StaticHelper::UIResources() + "/" + imageName
    // at every call; an empty image when nothing can be read there.
    QImage loaderImg() const;

    // Closes the window the loader is shown in, when it is shown in one.
    void closeLoader();

    // Where a picture of that size is drawn: scaled, keeping its proportions,
    // until it covers a frame 25 points wide and the full height, centred on
    // the content. Parts outside the content are not seen.
    static QRectF PictureRect(QSizeF pictureSize);

    // Shows a loader for the picture in a window of its own and remembers
    // it. A loader shown before is closed first. Returns at once.
    static void show(const QString& image);
    // Stops the window key monitor, clears the message-box flag and closes
    // the remembered loader's window (if it is still open), then forgets
    // the loader. With none remembered it does nothing.
    static void close();
    // The remembered loader's window, or nullptr.
    static CustomZuvoWindow* shownWindow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name;
};

} // namespace zuvo
