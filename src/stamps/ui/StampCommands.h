#pragma once

#include <QString>

namespace zuvo {

// Runs the registered command id on a later pass of the main loop, after the
// click that asked for it has been handled; an id not registered does
// nothing.
void QueueStampCommand(const QString& id);

} // namespace zuvo
