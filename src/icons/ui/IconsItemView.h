#pragma once

#include "icons/IconsItemModel.h"

#include <QWidget>

#include <functional>

namespace zuvo {

class CustomAsyncImage;

// One cell of the icon grid: the preview fitted into the cell (a spinner
// until it arrives), a highlight while the pointer is over it, and a click
// that hands the cell's record to insertHandler once the preview is there.
class IconsItemView : public QWidget {
    Q_OBJECT
public:
    IconsItemView(IconsItemModel item, std::function<void(const IconsItemModel&)> insertHandler,
                  QWidget* parent = nullptr);
    ~IconsItemView() override;

    const IconsItemModel& item() const { return cellItem; }
    // The spinner is on screen: the cell takes no click.
    bool isLoading() const { return loading; }
    bool isHovering() const { return hovering; }
    CustomAsyncImage* preview() const { return image; }

    // The highlight, sRGB 173, 219, 199 at opacity 0.2.
    static QColor HoverColor() { return QColor(173, 219, 199, 51); }

signals:
    // Loading, hover or picture changed.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ClickAction();
    void setLoading(bool value);
    void placePreview();

    IconsItemModel cellItem;
    std::function<void(const IconsItemModel&)> insertHandler;
    CustomAsyncImage* image = nullptr;
    bool loading = false;
    bool hovering = false;
    bool pressed = false;
    bool watchingLoader = false;
};

} // namespace zuvo
