#pragma once

namespace zuvo {

// The application object the add-in runs in. Inside the presentation program
// one exists already; a plain C caller gets one made on its thread.
class AddinApplication {
public:
    AddinApplication() = delete;

    // Creates the application object when the process has none. Returns
    // true when it had to create one.
    static bool Ensure();
    // True on the thread that owns the application object (the main thread).
    static bool IsMainThread();
};

} // namespace zuvo
