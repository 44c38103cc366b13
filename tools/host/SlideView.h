#pragma once

#include <QWidget>

class Deck;

// Draws the slide and its shapes, scaled to fit.
class SlideView : public QWidget {
    Q_OBJECT
public:
    explicit SlideView(const Deck& deck, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Deck& deck;
};
