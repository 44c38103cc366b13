#pragma once

#include <functional>

namespace zuvo {

// Opening and closing the command search bar, which sits above the registry
// and lists its commands. The search bar registers both hooks
// (SearchbarHelper::RegisterHooks); until then they do nothing. Main thread
// only.
class SearchBarHooks {
public:
    SearchBarHooks() = delete;

    static void Set(std::function<void()> open, std::function<void()> close);
    static void Open();
    static void Close();
};

} // namespace zuvo
