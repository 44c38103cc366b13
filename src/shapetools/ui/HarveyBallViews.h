#pragma once

#include "colors/EditColorModel.h"
#include "shapetools/HarveyBallModel.h"
#include "platform/WindowStyle.h"

#include <zuvo/addin.h>

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace zuvo {

class StepperWithTextFieldView;

// A Harvey ball dialog's colour: a plain 35-point square of the colour; a
// click opens the palette. Tells the host's script its colour.
class HarveyColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit HarveyColorSwatch(QWidget* parent = nullptr);
    QColor color() const { return shown; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor shown;
};

// The insert dialog: the percentage (a stepper, 0 to 100 by 1, starting at
// 25), the colour swatch, an example picture ("harveyBall.png", left out
// when it cannot be read), Save and Cancel. Save (or Return in its window)
// hands the whole percentage and the colour to the host once and closes;
// every other close reports nothing. Main thread only.
class DiagramsForm : public QWidget {
    Q_OBJECT
public:
    static constexpr char AccessibleName[] = "Insert Harvey Ball";
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

    DiagramsForm(EditColorModel fillColorModel, ZuvoHarveyBallInsertHandler insertionHandler, double percentage = 25,
                 QWidget* parent = nullptr);

    double percentage() const { return value; }
    const EditColorModel& fillColorModel() const { return colors; }
    StepperWithTextFieldView* stepper() const { return percentageStepper; }
    HarveyColorSwatch* swatch() const { return colorSwatch; }
    QLabel* picture() const { return pictureLabel; }
    QPushButton* saveButton() const { return save; }
    QPushButton* cancelButton() const { return cancel; }

    void Save();
    // Closes the window, reporting nothing.
    void closeWindow();
    void OpenColorPallete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    EditColorModel colors;
    ZuvoHarveyBallInsertHandler handler;
    double value;
    StepperWithTextFieldView* percentageStepper = nullptr;
    HarveyColorSwatch* colorSwatch = nullptr;
    QLabel* pictureLabel = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
};

// The edit dialog: the swatch, the percentage stepper and "%". Every change
// of either goes to the host through the shared EditHarveyBallModel, which
// queues the reports; Return, Escape and the close button only close.
// Main thread only.
class EditHarveyBallForm : public QWidget {
    Q_OBJECT
public:
    static constexpr char AccessibleName[] = "Edit Harvey Ball";
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

    EditHarveyBallForm(std::shared_ptr<EditHarveyBallModel> reports, EditColorModel fillColorModel,
                       QWidget* parent = nullptr);

    const EditHarveyBallModel& model() const { return *reports; }
    const EditColorModel& fillColorModel() const { return colors; }
    StepperWithTextFieldView* stepper() const { return percentageStepper; }
    HarveyColorSwatch* swatch() const { return colorSwatch; }

    void closeWindow();
    void OpenColorPallete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<EditHarveyBallModel> reports;
    EditColorModel colors;
    StepperWithTextFieldView* percentageStepper = nullptr;
    HarveyColorSwatch* colorSwatch = nullptr;
};

} // namespace zuvo
