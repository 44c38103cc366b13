#pragma once

#include <QScrollArea>

#include <functional>
#include <map>
#include <utility>

class QTimer;

namespace zuvo {

// A circular progress indicator, drawn turning while shown. Scripts read
// "zuvoState" "spinner".
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer;
    int angle = 0;
};

// A vertically scrolling grid of equal tiles in fixed columns, centred, that
// makes a tile only while its row is in view (or next to it) and lets it go
// when the row leaves, so a long list costs only what is on screen.
class LazyTileGrid : public QScrollArea {
    Q_OBJECT
public:
    struct Metrics {
        int columns = 2;
        int columnWidth = 300;
        int columnSpacing = 10;
        int tileHeight = 250;
        int rowSpacing = 10;
        int inset = 10;
    };
    using Factory = std::function<QWidget*(int index, QWidget* parent)>;

    LazyTileGrid(Metrics metrics, Factory factory, QWidget* parent = nullptr);

    // Drops every tile and lays out count new ones.
    void setCount(int count);
    int count() const { return tileCount; }
    // The tile at index while it exists, else nullptr.
    QWidget* tileAt(int index) const;
    // The indices of the tiles whose rows show in the viewport: [first, last).
    std::pair<int, int> visibleRange() const;
    void scrollToIndex(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    void realize();
    QRect tileRect(int index) const;

    Metrics metrics;
    Factory factory;
    QWidget* canvas;
    int tileCount = 0;
    std::map<int, QWidget*> tiles;
};

} // namespace zuvo
