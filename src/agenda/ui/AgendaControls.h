#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QDialog;
class QLabel;

namespace zuvo {

class StepperWithTextFieldView;

// Opens a dialog modal over the window that shows over (Qt has no sheets).
// The dialog is a window of its own, not a child of that window, and is
// deleted when it closes.
void OpenOverWindow(QDialog* dialog, QWidget* over);

// The agenda panes' check box: a 15-point picture, a green tick in a square
// while on and an empty grey square while off. Only the picture takes clicks
// (its row's text is a label of its own), and it never takes the focus, so
// Escape always reaches the window. It says its state to the script mode
// ("[x] Numbering") and is found there by its accessible name.
class AgendaCheckImage : public QWidget {
    Q_OBJECT
public:
    AgendaCheckImage(const QString& name, QWidget* parent = nullptr);

    bool isChecked() const { return on; }
    // Shows the value; reports nothing.
    void setChecked(bool checked);

    QSize sizeHint() const override { return QSize(15, 15); }

signals:
    // A click: the owner toggles its field and writes it.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void describe();

    bool on = false;
    bool pressed = false;
};

// A clickable picture 60 points wide, its height from its aspect ratio: a
// numbering level's style or an entry of the style picker. A missing picture
// is drawn empty and still takes clicks. Never takes the focus.
class AgendaPicture : public QWidget {
    Q_OBJECT
public:
    AgendaPicture(const QString& name, const QPixmap& picture, QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    bool hasPicture() const { return !pixmap.isNull(); }
    // What the script mode says of it.
    void setState(const QString& state) { setProperty("zuvoState", state); }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap;
    bool pressed = false;
};

// A label and the shared stepper (0 to 100, step 0.1 unless told), as the
// General pane's size and margin rows and the title's position use them.
// The stepper's own changes are reported; refresh() shows a value without
// reporting it.
class AgendaNumberPair : public QWidget {
    Q_OBJECT
public:
    AgendaNumberPair(const QString& label, const QString& name, double value, double minimum = 0,
                     double maximum = 100, double step = 0.1, QWidget* parent = nullptr);

    void refresh(double value);
    double value() const;
    StepperWithTextFieldView* stepper() const { return field; }
    QLabel* label() const { return text; }

signals:
    void valueChanged(double value);

private:
    QLabel* text = nullptr;
    StepperWithTextFieldView* field = nullptr;
};

} // namespace zuvo
