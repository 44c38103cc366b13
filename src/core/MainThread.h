#pragma once

#include <functional>
#include <utility>

namespace zuvo::StaticHelper {

// Runs block on the main thread. Without waiting it runs on a later pass
// of the main loop, also inside a modal window's loop; blocks queued from
// one thread run in order. With waiting, a caller on another thread blocks
// until the block has run, and a caller on the main thread runs it at once.
void ForceInvokeOnMainThread(bool waitUntilDone, std::function<void()> block);
inline void ForceInvokeOnMainThread(std::function<void()> block) { ForceInvokeOnMainThread(false, std::move(block)); }

} // namespace zuvo::StaticHelper
