#include "AddinApplication.h"
#include "Logger.h"
#include "ScrollWheelHandler.h"
#include "StaticHelper.h"

namespace zuvo {

void StaticHelper::InitializeAddin()
{
    // 1. The application object the windows and the main loop belong to.
    AddinApplication::Ensure();
    // 2. The logger.
    Logger::Init();
    // The scroll-wheel monitor.
    ScrollWheelHandler::Initialize();
}

} // namespace zuvo
