#include "widgets/LoaderUI.h"

#include "platform/MsgBoxState.h"
#include "platform/KeyEventMonitor.h"
#include "core/Paths.h"
#include "platform/View.h"

#include <QPainter>

#include <algorithm>

namespace zuvo {

namespace {

// The loader's own window, while a loader is remembered.
struct ShownLoader {
    WindowRef window;
};

ShownLoader& Current()
{
    static auto* current = new ShownLoader;
    return *current;
}

} // namespace

LoaderUI::LoaderUI(QString imageName, QWidget* parent)
    : QWidget(parent), name(std::move(imageName))
{
    setObjectName(QStringLiteral("LoaderUI"));
    // Scripts wait while it shows.
    setProperty("zuvoBusy", true);
    setFixedSize(ContentSize, ContentSize);
}

void LoaderUI::setImageName(const QString& imageName)
{
    name = imageName;
    update();
}

QImage LoaderUI::loaderImg() const
{
    QImage image(StaticHelper::UIResources() + QLatin1Char('/') + name);
    return image.isNull() ? QImage() : image;
}

QRectF LoaderUI::PictureRect(QSizeF pictureSize)
{
    if (pictureSize.isEmpty())
        return {};
    const double scale = std::max(PictureFrameWidth / pictureSize.width(), ContentSize / pictureSize.height());
    const QSizeF drawn = pictureSize * scale;
    return QRectF((ContentSize - drawn.width()) / 2, (ContentSize - drawn.height()) / 2, drawn.width(),
                  drawn.height());
}

void LoaderUI::paintEvent(QPaintEvent*)
{
    // Read anew at every paint: the picture is small and changes only with
    // an installation.
    const QImage picture = loaderImg();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(picture.size()), picture);
}

void LoaderUI::closeLoader()
{
    if (const QPointer<CustomZuvoWindow> window = View::hostingWindow(this))
        window->close();
}

void LoaderUI::show(const QString& image)
{
    ShownLoader& current = Current();
    // Only one loader is on screen: a forgotten one could never be closed by
    // the caller that opened it.
    if (current.window != nullptr && current.window->isVisible())
        current.window->close();
    current.window = View::ShowWindow(new LoaderUI(image), titled | fullSizeContentView | closable, true, true, false);
}

void LoaderUI::close()
{
    ShownLoader& current = Current();
    if (current.window == nullptr)
        return;
    KeyEventMonitor::shared().close();
    MsgBoxState::shown = false;
    // Its own window only: a window that the user closed already stays
    // closed, and no other window is touched.
    if (current.window->isVisible())
        current.window->close();
    current = {};
}

CustomZuvoWindow* LoaderUI::shownWindow()
{
    return Current().window.data();
}

} // namespace zuvo
