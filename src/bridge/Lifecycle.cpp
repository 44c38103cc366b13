/*
 * Starts and removes the add-in; each entry runs under GuardedExport, so an exception yields 0 or
 * nothing.
 */
#include "app/Startup.h"
#include "core/AddinApplication.h"
#include "bridge/ExportGuard.h"
#include "core/Paths.h"

#include <zuvo/addin.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

using namespace zuvo;

extern "C" {

int32_t InitializeAddin(void)
{
    return GuardedExport("InitializeAddin()", int32_t(0), [] {
        StaticHelper::InitializeAddin();
        return int32_t(0);
    });
}

// Runs the same start-up as InitializeAddin, returning no result.
void test(void)
{
    GuardedExport("test()", [] { StaticHelper::InitializeAddin(); });
}

int32_t UninstallAddin(void)
{
    return GuardedExport("UninstallAddin()", int32_t(0), [] {
        // Opening a file needs the platform's services, which come with the
        // application object.
        AddinApplication::Ensure();
        // The uninstaller opens only under a GUI application; otherwise it is skipped silently and
        // the call still returns 0.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            QDesktopServices::openUrl(
                QUrl::fromLocalFile(StaticHelper::AddinPath() + QStringLiteral("/Uninstaller/zuvo-Uninstaller.app")));
        }
        return int32_t(0);
    });
}

} // extern "C"
