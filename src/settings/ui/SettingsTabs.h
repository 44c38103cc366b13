#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QListView;

namespace zuvo {

class FavFeaturesItemModel;
class SegmentedPicker;
class SettingsToggleItemView;
class SettingsWindowModel;

// The "General" tab: three switches over the working copy and the anchor
// choice, which is stored the moment it is made.
class GeneralTabView : public QWidget {
    Q_OBJECT
public:
    explicit GeneralTabView(SettingsWindowModel& settings, QWidget* parent = nullptr);

    SettingsToggleItemView* shortcutsRow() const { return shortcuts; }
    SettingsToggleItemView* autoSwitchRow() const { return autoSwitch; }
    SettingsToggleItemView* flipRow() const { return flip; }
    SegmentedPicker* anchorPicker() const { return anchor; }

private:
    SettingsToggleItemView* shortcuts = nullptr;
    SettingsToggleItemView* autoSwitch = nullptr;
    SettingsToggleItemView* flip = nullptr;
    SegmentedPicker* anchor = nullptr;
};

// The "Fav Features" tab: the feature's switch, and below it a filter field
// over the list of the search bar's commands, each with a check box. The
// switch off dims the field and the list and keeps every check.
class FavFeaturesTabView : public QWidget {
    Q_OBJECT
public:
    explicit FavFeaturesTabView(SettingsWindowModel& settings, QWidget* parent = nullptr);

    SettingsToggleItemView* enableRow() const { return enable; }
    QWidget* group() const { return controls; }
    QLineEdit* searchField() const { return field; }
    QListView* listView() const { return view; }
    FavFeaturesItemModel* itemModel() const { return model; }

private:
    void filter(const QString& word);

    SettingsToggleItemView* enable = nullptr;
    QWidget* controls = nullptr;
    QLineEdit* field = nullptr;
    QListView* view = nullptr;
    FavFeaturesItemModel* model = nullptr;
};

// The "Application" tab: one button that hands over to the host's
// uninstaller, on the main thread, waiting for it. Without a handler the
// button does nothing.
class ApplicationTabView : public QWidget {
    Q_OBJECT
public:
    explicit ApplicationTabView(std::function<void()> uninstallHandler, QWidget* parent = nullptr);

    void uninstall();

private:
    std::function<void()> uninstallHandler;
};

} // namespace zuvo
