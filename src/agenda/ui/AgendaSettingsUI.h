#pragma once

#include "agenda/AgendaModels.h"
#include "platform/OwnWindowKeyMonitor.h"
#include "platform/WindowStyle.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace zuvo {

class AgendaPaneFrame;
class AgendaWorkingCopy;
class GeneralSettingsUI;

// The agenda settings window's content: the panes in one scrolling column
// 550 points wide over the window's working copy (read from the file when
// the window opens), then "Reset Defaults" and "Save". Save makes the working
// copy current, Reset Defaults the default record; both save the file, close
// the window and call the host's callback (not when it is null). Any other
// close keeps what was written through and calls nothing. When first shown it
// takes the title "Agenda Settings" and docks at the right edge of the
// screen, the full height of its visible area.
class AgendaSettingsUI : public QWidget {
    Q_OBJECT
public:
    using Callback = void (*)();

    AgendaSettingsUI(AgendaFontsModel fontsModel, AgendaColorModel colorsModel, Callback callback,
                     QWidget* parent = nullptr);
    ~AgendaSettingsUI() override;

    // The window style it is shown with: closable, content under the title
    // (so frameless here), movable by its background.
    static constexpr StyleMask WindowStyle = closable | fullSizeContentView;

    // The settings window open now, if any.
    static AgendaSettingsUI* Open();

    const AgendaWorkingCopy* workingCopy() const { return copy; }
    GeneralSettingsUI* generalPane() const { return general; }
    // The style panes in the window's order: Title, Highlighted Chapter,
    // Remaining Chapters, Children Chapters.
    const QList<AgendaPaneFrame*>& stylePanes() const { return panes; }
    QPushButton* saveButton() const { return save; }
    QPushButton* resetButton() const { return reset; }
    const AgendaFontsModel& fonts() const { return fontsModel; }
    const AgendaColorModel& colors() const { return colorsModel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MonitorResult handleKeyDown(const KeyDownEvent& key);
    void Save();
    void ResetDefaults();
    void closeWindow();
    void windowClosing();

    AgendaFontsModel fontsModel;
    AgendaColorModel colorsModel;
    Callback callback = nullptr;
    AgendaWorkingCopy* copy = nullptr;
    GeneralSettingsUI* general = nullptr;
    QList<AgendaPaneFrame*> panes;
    QPushButton* save = nullptr;
    QPushButton* reset = nullptr;
    bool shown = false;
};

} // namespace zuvo
