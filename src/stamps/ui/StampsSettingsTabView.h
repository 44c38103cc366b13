#pragma once

#include "core/SavedStampsModel.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace zuvo {

class SettingsUI;

// The settings window's "Stamps Settings" tab (tag 3): the saved stamps by
// name with "Create" and "Delete". It works on a copy of the saved list,
// which it hands to the window's working copy: only the window's Save
// stores a deletion; every other way out drops it. "Create" leaves the
// window as Cancel does and runs the command "btnEditStamp". Main thread
// only.
class StampsSettingsTabView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Tag = 3;

    explicit StampsSettingsTabView(SettingsUI& window, QWidget* parent = nullptr);

    QListWidget* list() const { return rows; }
    QPushButton* createButton() const { return create; }
    QPushButton* deleteButton() const { return remove; }
    // The selected name; empty when no row is selected.
    QString selectedItemId() const;
    const SavedStampsRef& workingList() const { return working; }

    void add_stamp();
    void delete_stamp();

    // Adds the tab to the settings window's tabs.
    static void Register();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void startKeys();
    void Cancel();

    QPointer<SettingsUI> window;
    SavedStampsRef working;
    QListWidget* rows = nullptr;
    QPushButton* create = nullptr;
    QPushButton* remove = nullptr;
};

} // namespace zuvo
