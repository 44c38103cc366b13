#pragma once

#include "Tour.h"

// The macro code's side of the search bar: when the bar opens, the add-in
// asks for the selection context, and the macro code reports it through
// setEnabled from the shapes of the slide.
namespace SearchBarMacros {

// setSearchBarRecommendations with the macro that reports the selection;
// false when an export is missing.
bool Install(HostContext& context);

// For trying the add-in by hand: a "Search Bar" button of the program's
// window (ShowZuvoBar), and the sign-in request (setLogin) answered with the
// interactive sign-in, so that the search-bar shortcut signs the user in
// first.
void InstallForHand(HostContext& context);

} // namespace SearchBarMacros
