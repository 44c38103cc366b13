#pragma once

#include "platform/WindowStyle.h"
#include "stamps/StampFormModel.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zuvo {

class SegmentedPicker;

// A picture button of the stamp windows: a design of the form's grid, a
// colour swatch or an icon. It names itself (accessible name) and states
// what it shows in "zuvoState".
class StampPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    StampPictureButton(const QString& name, QSize size, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void setColour(const QColor& colour);
    // Half opacity with a black border; otherwise a white border.
    void setMarked(bool marked);
    bool isMarked() const { return marked; }
    QColor colour() const { return fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QImage picture;
    QColor fill;
    bool hasPicture = false;
    bool marked = false;
};

// The stamp form: the name, the three colours, the position and the design
// of a new or a saved stamp, with Save and Cancel (600 x 350). Save and
// Cancel follow StampFormModel; Return saves and Escape cancels while the
// form's window has the keys. The form hands its model to the completion,
// which the opener sets before showing it. Main thread only.
class StampForm : public QWidget {
    Q_OBJECT
public:
    static constexpr StyleMask ModalStyle = titled | fullSizeContentView | closable;
    static constexpr StyleMask ModelessStyle = fullSizeContentView | closable;
    static constexpr int Width = 600;
    static constexpr int Height = 350;

    // The designs found in folder are the form's grid.
    StampForm(StampFormModel model, const QString& designFolder, QWidget* parent = nullptr);
    ~StampForm() override;

    // Runs after a Save that stored a new stamp or ended an edit.
    std::function<void(const StampFormModel&)> completion;

    const StampFormModel& model() const { return form; }
    QLineEdit* nameField() const { return name; }
    StampPictureButton* swatch(const QString& type) const;
    SegmentedPicker* positionPicker() const { return positions; }
    QList<StampPictureButton*> designCells() const { return cells; }
    QPushButton* saveButton() const { return saveBtn; }
    QPushButton* cancelButton() const { return cancelBtn; }

    void save();
    void cancel();
    // Opens the palette over the form's window for "fill", "outline" or
    // (any other text) the text colour.
    void OpenColorPallete(const QString& type);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectDesign(const QString& design);
    void refreshSwatches();
    void startKeys();
    void closeHostingWindow();
    void windowClosing();

    StampFormModel form;
    QLineEdit* name = nullptr;
    StampPictureButton* fillSwatch = nullptr;
    StampPictureButton* outlineSwatch = nullptr;
    StampPictureButton* textSwatch = nullptr;
    SegmentedPicker* positions = nullptr;
    QList<StampPictureButton*> cells;
    QPushButton* saveBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
    quint64 keyRegistration = 0;
    bool watchingWindow = false;
    bool closing = false;
};

} // namespace zuvo
