#pragma once

#include "platform/EventMonitor.h"

#include <QColor>
#include <QWidget>

class QColorDialog;
class QPushButton;

namespace zuvo {

class CustomZuvoWindow;

// The colour picker panel: Qt's colour widget with Cancel and OK under it,
// in a window of its own that runs its own modal loop. It is not in the
// window registry, so closing all windows leaves it; and it closes no modal
// window under it, so Edit Colors stays open beneath. Return is OK; Escape
// and the close box cancel. Main thread only.
class CustomColorPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 270;
    static constexpr int Height = 470;
    static constexpr char ObjectName[] = "CustomColorPicker";

    struct Choice {
        bool Success = false;
        QColor Color = QColor(0, 0, 0); // black unless Success
    };

    // Blocks until the panel closes. Without a window system: no choice.
    static Choice ShowColorPalet();

    explicit CustomColorPicker(QWidget* parent = nullptr);
    ~CustomColorPicker() override;

    QColorDialog* colorView() const { return colors; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }
    bool success() const { return succeeded; }

    void okBtn_Click();
    void cancelBtn_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MonitorResult handleKeyDown(const KeyDownEvent& event);
    void closeWindow();

    QColorDialog* colors = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    bool succeeded = false;
    EventMonitor::Handle keyMonitor;
};

} // namespace zuvo
