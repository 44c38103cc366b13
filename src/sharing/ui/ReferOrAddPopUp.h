#pragma once

#include <QColor>
#include <QWidget>

namespace zuvo {

// A panel asking whether to refer a new user or add a teammate. Only its
// preview builds it; neither button does anything.
class ReferOrAddPopUp : public QWidget {
    Q_OBJECT
public:
    explicit ReferOrAddPopUp(QWidget* parent = nullptr);

    // The panel's colour, 56/42/42 of 255.
    static QColor backColor();

    static constexpr int PanelWidth = 522;
    static constexpr int PanelHeight = 170;
    static constexpr int CornerRadius = 25;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zuvo
