#pragma once

#include "platform/WindowStyle.h"
#include "settings/SettingsWindowModel.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;

namespace zuvo {

class SettingsUI;

// A tab of the settings window, kept by its tag. The window builds its tabs
// in tag order from this table each time it opens; a subsystem adds its tab
// with RegisterTab, without the window knowing of it.
struct SettingsTab {
    int tag = 0;
    QString label;
    std::function<QWidget*(SettingsUI& window)> make;
};

// The "Settings" window content: the tabs above "Reset Defaults", "Save" and
// "Cancel", 500 x 400 points. It edits a working copy of the settings
// (SettingsWindowModel); Return saves and Escape cancels wherever the focus
// is, once the window's key actions are in force. Every close but Save and
// Reset Defaults re-reads the settings file. Main thread only.
class SettingsUI : public QWidget {
    Q_OBJECT
public:
    static constexpr char Title[] = "Settings";
    static constexpr StyleMask WindowStyle = titled | fullSizeContentView | closable;
    static constexpr int Width = 500;
    static constexpr int Height = 400;

    // Adds a tab (or replaces the one with the same tag).
    static void RegisterTab(SettingsTab tab);
    static QList<SettingsTab> Tabs();

    explicit SettingsUI(qint64 selectedIndex = 0, std::function<void()> uninstallHandler = {},
                        QWidget* parent = nullptr);
    ~SettingsUI() override;

    SettingsWindowModel& settings() const { return *model; }
    const std::function<void()>& uninstallHandler() const { return uninstall; }

    QTabWidget* tabView() const { return tabs; }
    // The tag of the tab on show.
    int selectedTabIndex() const;
    QWidget* tab(int tag) const;
    QPushButton* resetButton() const { return reset; }
    QPushButton* saveButton() const { return save; }
    QPushButton* cancelButton() const { return cancel; }

    // The ways out.
    void Save();
    void ResetDefaults();
    void Cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetTitle();
    void startKeyActions();
    void closeHostingWindow();
    void windowWillClose();

    std::unique_ptr<SettingsWindowModel> model;
    std::function<void()> uninstall;
    QList<int> tags;
    QTabWidget* tabs = nullptr;
    QPushButton* reset = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    bool isTitleSet = false;
    bool watchingWindow = false;
    // A way out has stored or re-read the settings.
    bool finished = false;
};

} // namespace zuvo
