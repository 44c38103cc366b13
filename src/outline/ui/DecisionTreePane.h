#pragma once

#include <QWidget>

class QTabWidget;

namespace zuvo {

// The "Builder" tab: "Update Tree", "Import Excel", "Export to Excel" and a
// picture button ("sheet_sample.png", 25 points wide, read anew at each
// build); none does anything.
class BuilderTabPage : public QWidget {
    Q_OBJECT
public:
    explicit BuilderTabPage(QWidget* parent = nullptr);

    static constexpr int PictureWidth = 25;
};

// The "Settings" tab: "Hello, World!".
class SettingsTabPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsTabPage(QWidget* parent = nullptr);
};

// The decision-tree pane: the two tabs in a 300 × 400 frame, 10 points
// inside it. Its first showing titles its hosting window "Decision Tree"
// (when it has one); later showings title nothing.
class DecisionTreePane : public QWidget {
    Q_OBJECT
public:
    explicit DecisionTreePane(QWidget* parent = nullptr);

    static constexpr const char* Title = "Decision Tree";
    bool isTitleSet() const { return titleSet; }
    QTabWidget* tabs() const { return tabWidget; }

    static constexpr int PaneWidth = 300;
    static constexpr int PaneHeight = 400;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetTitle();

    bool titleSet = false;
    QTabWidget* tabWidget = nullptr;
};

} // namespace zuvo
