#include "core/AddinApplication.h"

#include <QApplication>
#include <QThread>

namespace zuvo {

bool AddinApplication::Ensure()
{
    if (QCoreApplication::instance() != nullptr)
        return false;
    // Without a display Qt would abort the process; a headless caller gets
    // the offscreen platform instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The sign-in page's web engine shares graphics contexts with the
    // application, which can only be asked for before the object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "zuvoAddinMac";
    static char* argv[] = {name, nullptr};
    // Deliberately never deleted: it lives as long as the process, and
    // tearing it down at exit would race the caller's own shutdown.
    new QApplication(argc, argv);
    return true;
}

bool AddinApplication::IsMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

} // namespace zuvo
