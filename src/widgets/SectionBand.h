#pragma once

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace zuvo {

// A grey bar 20 points high with a caption at its leading edge, in a large
// text style drawn in the inverse of the window's text colour. It separates
// the parts of the replacement windows and reaches past the column's margins
// by its overhang on either side (laid out by BandedColumnLayout).
class SectionBand : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 20;

    SectionBand(QString caption, int overhang, QWidget* parent = nullptr);

    QString caption() const { return text; }
    int overhang() const { return reach; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text;
    int reach;
};

// A column whose section bands reach past its side margins. The window's
// content margins stay where they are for every other row.
class BandedColumnLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    void setGeometry(const QRect& rect) override;
};

} // namespace zuvo
