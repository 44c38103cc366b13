#pragma once

namespace zuvo::StaticHelper {

// Start-up of the native half, run by the InitializeAddin export: brings up
// every subsystem in order.
void InitializeAddin();

} // namespace zuvo::StaticHelper
