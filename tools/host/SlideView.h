#pragma once

#include <QWidget>

class Slide;

// Draws the slide and its shapes, scaled to fit.
class SlideView : public QWidget {
    Q_OBJECT
public:
    explicit SlideView(const Slide& slide, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Slide& slide;
};
