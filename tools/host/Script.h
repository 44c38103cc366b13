#pragma once

#include "Tour.h"

#include <QString>

class QTextStream;

// The script mode of the stand-in host: the shared actions of the script
// player (tools/script/ScriptPlayer.h: press, type, click, hover, choose,
// wait), played on the add-in's windows (the program's own is left out),
// and the macro code's:
//
//   run <command id>         runs the command as the ribbon's button does
//                            (CallActionById)
//   slide                    prints the shapes of the slide
//   deck                     prints every slide, master and layout
//   <feature action>         an action a feature registered (HostMacros.h)
//
// A script that ends with add-in windows open closes them (closeAllWindows).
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

// What the add-in's windows show (UserScript::DescribeWindows).
QString DescribeWindows(HostContext& context);

} // namespace Script
