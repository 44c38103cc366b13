#pragma once

#include <QApplication>

namespace zuvo {

// Windows belong to the process's application object, which InitializeAddin
// makes when the process has none. Before that, an export that would show a
// window shows nothing instead of ending the process.
inline bool CanShowWindows()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace zuvo
