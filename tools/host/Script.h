#pragma once

#include "Tour.h"

#include <QString>

class QTextStream;

// The script mode: user actions read line by line, each followed by what the
// add-in's windows show. A line is one action; "#" starts a comment.
//
//   press <key> [<key> ...]  keys in turn, each a chord such as Control+Space,
//                            Command+K, Shift+Option+X, Return, Escape, Tab,
//                            Up, Down, Left, Right, Backspace, Space, A, 7
//   type <text>              the rest of the line, typed character by
//                            character into the focused widget
//   click <text>             clicks what shows this text in an add-in window,
//                            the key window first: a list row, a tab, a
//                            button, check box, radio or segmented option, or
//                            a control of that accessible name
//   choose <text>            picks that item of a menu (combo box)
//   run <command id>         runs the command as the ribbon's button does
//                            (CallActionById)
//   wait <milliseconds>      lets the program run that long
//   slide                    prints the shapes of the slide
//   deck                     prints every slide, master and layout
//   <feature action>         an action a feature registered (HostMacros.h)
//
// Actions are played from the event loop, one step at a time, so a script
// goes on inside a modal window's loop as a user does. A script that ends
// with add-in windows open closes them (closeAllWindows).
//
// Keys go where the keyboard would send them: to the focused widget of the
// active window, through the program's shortcuts first. Command is the key Qt
// calls Control, Control the one it calls Meta, Option is Alt.
namespace Script {

// What the macro code sets up before the user acts: its macros bound to
// command ids, the selection report of the search bar, the main window
// recorded, and the program's window active with the slide focused. False
// when an export is missing.
bool Prepare(HostContext& context);

// Runs every action of the script; false at the first action that cannot be
// done (an unknown action or key, nothing to click).
bool Run(HostContext& context, QTextStream& script, const QString& name);
// The script in the file ("-": standard input).
bool RunFile(HostContext& context, const QString& path);
// Prepare, a ragged grid of shapes on the slide, then the script in the file.
bool Play(HostContext& context, const QString& path);

// What the add-in's windows show: for each visible window, its labels, text
// fields (focus marked), buttons, check boxes ([x]), radio buttons ((o)),
// toggles ([on]), tabs (current in brackets), menus, numbers, sliders, dimmed
// controls, the visible rows of its lists (the highlighted row marked with
// ">", ticks shown) and whatever a custom control states in its "zuvoState"
// property.
QString DescribeWindows(HostContext& context);

} // namespace Script
