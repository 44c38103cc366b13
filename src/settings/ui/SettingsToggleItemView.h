#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;

namespace zuvo {

// A switch: a checkable button drawn as a rounded track with a knob, green
// while on. Its accessible name is the label of its row.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One labelled switch row of the settings window: the text at the left, the
// switch at the right end, 5 points of margin all round. The row shows and
// sets one Boolean; "zuvoState" describes it in one line.
class SettingsToggleItemView : public QWidget {
    Q_OBJECT
public:
    SettingsToggleItemView(const QString& label, bool isOn, QWidget* parent = nullptr);

    QString label() const { return text; }
    bool isOn() const;
    void setOn(bool on);
    ToggleSwitch* toggle() const { return onOff; }

signals:
    void toggled(bool isOn);

protected:
    void changeEvent(QEvent* event) override;

private:
    void describe();

    QString text;
    ToggleSwitch* onOff = nullptr;
};

} // namespace zuvo
