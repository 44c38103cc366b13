#pragma once

#include <QAbstractButton>

namespace zuvo {

// One labelled switch row of the settings window: the text at the left, the
// switch (a rounded track with a knob, green while on) at the right end, 5
// points of margin all round. The row is one checkable button, so a click on
// it, Space and an accessibility client (by its label) toggle it; the
// dynamic property "zuvoState" describes it in one line. Main thread only.
class SettingsToggleItemView : public QAbstractButton {
    Q_OBJECT
public:
    SettingsToggleItemView(const QString& label, bool isOn, QWidget* parent = nullptr);

    QString label() const { return text; }
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    QSize sizeHint() const override;
    // Where the switch is drawn.
    QRect switchRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QString text;
};

} // namespace zuvo
