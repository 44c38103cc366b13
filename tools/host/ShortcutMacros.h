#pragma once

#include "Tour.h"

#include <QString>

// The macro code's side of the command registry: it sets the shortcuts up,
// binds its own macros to command ids as plain C functions, and says which
// command ran. The program's own formatting shortcuts (Command+B and the
// like) are actions of the window, so that the add-in's formatting commands,
// which type them, show up there.
namespace ShortcutMacros {

// InitializeZuvoShortcuts and one SetzuvoShortcutAction per macro; false when
// an export is missing.
bool Install(HostContext& context);

// The id of the command whose macro ran last, "" before any.
QString LastCommand();
// The name of the program shortcut that ran last, "" before any.
QString LastProgramShortcut();

} // namespace ShortcutMacros
