#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QTextStream;
class QWidget;

// The script mode shared by the stand-in programs: user actions read line by
// line, each followed by what the windows show. A line is one action; "#"
// starts a comment.
//
//   press <key> [<key> ...]  keys in turn, each a chord such as Control+Space,
//                            Command+K, Shift+Option+X, Return, Escape, Tab,
//                            Up, Down, Left, Right, Backspace, Space, A, 7
//   type <text>              the rest of the line, typed character by
//                            character into the focused widget
//   click <text>             clicks what shows this text in a window, the key
//                            window first: a list row, a tab, a button, check
//                            box, radio or segmented option, or a control of
//                            that accessible name
//   click #<n> <text>        the n-th (from 1) of the controls click <text>
//                            would consider, in the same order
//   hover [#<n>] <text>      the pointer moves onto what shows this text (a
//                            button or a control of that accessible name);
//                            without text it leaves what it was over
//   choose [<menu>] <text>   picks that item of a menu (combo box), of the
//                            menu with that accessible name when one is named
//   wait <milliseconds>      lets the program run that long
//   <program action>         an action the program adds (Stage::plan)
//
// Actions are played from the event loop, one step at a time, so a script
// goes on inside a modal window's loop as a user does.
//
// Keys go where the keyboard would send them: to the focused widget of the
// active window, through the program's shortcuts first. Command is the key Qt
// calls Control, Control the one it calls Meta, Option is Alt.
namespace UserScript {

// A user's action is a few steps (a modifier down, the key, the key up...),
// each run from the event loop a moment after the one before. Nothing here
// waits inside a step: a step that opens a modal window runs that window's
// loop, and the next steps are already scheduled, so they keep playing
// inside it, as a user goes on acting in a dialog.
using Steps = std::vector<std::function<void()>>;

// What an action of the program comes to.
struct Plan {
    Steps steps;
    // False: the action only reports; no pause and no window states follow.
    bool describe = true;
    // Not empty: the action cannot be done and the script stops with this.
    QString failure;
};

// The program a script plays in.
class Stage {
public:
    virtual ~Stage() = default;

    // The name in front of the player's own lines ("host: line 3: ...").
    virtual QString programName() const = 0;
    // Prints a line of the script's output.
    virtual void report(const QString& line) = 0;
    // A window of the program itself: never described, clicked or hovered.
    virtual bool isOwnWindow(const QWidget* window) const;
    // The program waits for a completion (its window says "zuvoBusy").
    virtual bool busy() const;
    // Called when no window has the keyboard after an action: true when the
    // program took it back (the states are told a moment later).
    virtual bool takeKeyboard();
    // Called after each action settles, before the windows are told: the
    // program reports what the step changed of its own (nothing by default).
    virtual void afterAction() { }
    // What the states say when no window is open.
    virtual QString noWindowText() const;
    // The script ended with windows open: the program closes them.
    virtual void closeWindows(const QList<QWidget*>& open);
    // The program's own actions, tried after the shared ones; nullopt for
    // an unknown action. lineNumber is the script line's.
    virtual std::optional<Plan> plan(const QString& action, const QString& argument, int lineNumber);
};

// Runs every action of the script; false at the first action that cannot be
// done (an unknown action or key, nothing to click).
bool Run(Stage& stage, QTextStream& script, const QString& name);
// The script in the file ("-": standard input).
bool RunFile(Stage& stage, const QString& path);

// The windows a script sees: every visible top-level widget but the
// program's own, tool tips and pop-ups.
QList<QWidget*> Windows(const Stage& stage);

// What the windows show: for each visible window, its labels, text fields
// (focus marked), buttons, check boxes ([x]), radio buttons ((o)), toggles
// ([on]), tabs (current in brackets), menus, numbers, sliders, dimmed
// controls, the visible rows of its lists (the highlighted row marked with
// ">", ticks shown; a tree's open rows indented under theirs, each group
// "(open)" or "(closed)"; a row's field with its text) and whatever a custom
// control states in its "zuvoState" property. Without windows: the stage's noWindowText().
QString DescribeWindows(const Stage& stage);

// Lets the program run for that long: queued calls, activation, repaints.
void Settle(int milliseconds = 80);

} // namespace UserScript
