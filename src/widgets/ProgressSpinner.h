#pragma once

#include <QTimer>
#include <QWidget>

namespace zuvo {

// A circular indeterminate progress indicator: twelve spokes turning while
// the spinner is shown. It describes itself to the host's script runner as
// "spinner" (the dynamic property "zuvoState").
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(QWidget* parent = nullptr, int diameter = 20);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // On screen or off it: as the indicator's appear and disappear actions.
    void appeared();
    void disappeared();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int diameter;
    int step = 0;
    QTimer turn;
};

} // namespace zuvo
