#pragma once

#include <QWidget>

namespace zuvo {

// A horizontal slider whose zero lies at the middle of its track, for a
// value in -50 to 50 (CentreZeroSlider has the geometry): a fill runs from
// the centre mark to the thumb. Only the thumb takes the pointer; a drag
// changes the value from the press on, clamped to the range. A value the
// owner sets is drawn as it is, even beyond the track's end. Main thread
// only.
class CentreZeroSliderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int FixedHeight = 100;

    explicit CentreZeroSliderView(double value = 0, QWidget* parent = nullptr);

    double value() const { return current; }
    // The owner's write: no signal.
    void setValue(double value);

    // The track's width W and its leading edge inside the widget.
    double trackWidth() const;
    double trackLeft() const;
    // The thumb's centre inside the widget.
    QPointF thumbCentre() const;

    QSize sizeHint() const override;

signals:
    // Only the user's drags.
    void valueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int margin() const;
    void dragTo(double x);
    void describe();

    double current = 0;
    bool dragging = false;
};

} // namespace zuvo
