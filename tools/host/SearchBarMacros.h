#pragma once

#include "Tour.h"

// The macro code's side of the search bar: when the bar opens, the add-in
// asks for the selection context, and the macro code reports it through
// setEnabled from the shapes of the slide.
namespace SearchBarMacros {

// setSearchBarRecommendations with the macro that reports the selection;
// false when an export is missing.
bool Install(HostContext& context);

} // namespace SearchBarMacros
