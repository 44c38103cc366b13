#pragma once

namespace zuvo::detail {

void CheckFailed(const char* condition, const char* file, int line);
void AssertMainThread(const char* file, int line);

} // namespace zuvo::detail

// A soft check of something that should always hold: when cond is false, an
// error entry naming the condition, file and line goes to the logger, then
// action runs (return a failure value, continue, ...). It never ends the
// process: the add-in lives inside the presentation program.
#define ZUVO_CHECK(cond, action)                                       \
    if (cond) {                                                        \
    } else {                                                           \
        ::zuvo::detail::CheckFailed(#cond, __FILE__, __LINE__);        \
        action;                                                        \
    }

// State kept for the main thread only. A debug build stops at a touch from
// another thread (while an application object exists to tell which thread
// is the main one); a release build checks nothing.
#ifdef NDEBUG
#define ZUVO_ASSERT_MAIN_THREAD() static_cast<void>(0)
#else
#define ZUVO_ASSERT_MAIN_THREAD() ::zuvo::detail::AssertMainThread(__FILE__, __LINE__)
#endif
