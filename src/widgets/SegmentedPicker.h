#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;

namespace zuvo {

// A choice among a few options shown side by side as joined buttons, one of
// them pressed: the segmented pickers of the tool windows. Each option is a
// checkable button carrying its text, so a click, the keyboard and an
// accessibility client reach it as any button. An empty title shows no label.
// Main thread only.
class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(const QString& title, const QStringList& options, int current = 0, QWidget* parent = nullptr);

    QString title() const { return titleText; }
    QStringList options() const { return optionTexts; }
    int currentIndex() const { return current; }
    QString currentText() const;
    QAbstractButton* button(int index) const;

    // Presses the option; emits currentIndexChanged when the choice changed.
    void setCurrentIndex(int index);

signals:
    void currentIndexChanged(int index);

private:
    QString titleText;
    QStringList optionTexts;
    int current = -1;
    QLabel* label = nullptr;
    QButtonGroup* group = nullptr;
};

} // namespace zuvo
