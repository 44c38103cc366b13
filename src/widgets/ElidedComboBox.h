#pragma once

#include <QComboBox>

class QStyleOptionComboBox;

namespace zuvo {

// A pop-up menu that ends its current text with "…" when the text is wider
// than the menu, as a pop-up button truncates, instead of cutting it off at
// the edge; the open list shows every entry whole. For menus of a fixed
// width and for lists of names of any length (font families).
class ElidedComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shownText)
public:
    explicit ElidedComboBox(QWidget* parent = nullptr);

    // The current text as the closed menu shows it; the script printer reads
    // it through the property.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;

private:
    // The option's text, shortened to the room the style gives it.
    QString Elided(const QStyleOptionComboBox& option) const;
};

} // namespace zuvo
