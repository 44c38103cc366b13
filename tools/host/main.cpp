// zuvo-host: stands in for the presentation program and its macro code. It
// loads the add-in with dlopen and calls its exports exactly as the macro
// code does. With a display it stays open for trying the add-in by hand;
// on the offscreen platform, or with --tour, it runs a scripted tour, prints
// what happened and exits. With --script it starts the add-in, signs in and
// plays the user actions of a script (see Script.h), printing what the
// add-in's windows show after each.
#include "AddinLibrary.h"
#include "GridMacros.h"
#include "HostWindow.h"
#include "Script.h"
#include "SearchBarMacros.h"
#include "ShortcutMacros.h"
#include "Tour.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char** argv)
{
    // The add-in's sign-in page runs in the web engine, which shares
    // graphics contexts with the program: asked for before the program starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zuvo-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in presentation program for the zuvo add-in"));
    parser.addHelpOption();
    QCommandLineOption libraryOption(QStringLiteral("library"), QStringLiteral("Path of zuvoAddinMac.so"),
                                     QStringLiteral("path"));
    QCommandLineOption tourOption(QStringLiteral("tour"), QStringLiteral("Run the scripted tour and exit"));
    QCommandLineOption scriptOption(QStringLiteral("script"),
                                    QStringLiteral("Sign in, play the user actions of the file (- for standard input) and exit"),
                                    QStringLiteral("file"));
    QCommandLineOption padOption(QStringLiteral("pad-send-file"),
                                 QStringLiteral("Make each file built for mailing or export this many MiB long"),
                                 QStringLiteral("MB"));
    parser.addOption(libraryOption);
    parser.addOption(padOption);
    parser.addOption(tourOption);
    parser.addOption(scriptOption);
    parser.process(app);
    if (parser.isSet(padOption))
        app.setProperty("zuvoPadSendFileMB", parser.value(padOption).toLongLong());

    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    const bool tour = parser.isSet(tourOption) || headless;

    HostWindow window;
    window.show();

    const std::string path = parser.isSet(libraryOption)
        ? parser.value(libraryOption).toStdString()
        : AddinLibrary::defaultPath(QCoreApplication::applicationDirPath().toStdString());
    AddinLibrary addin;
    if (!addin.load(path)) {
        window.report(QStringLiteral("host: cannot load the add-in: %1").arg(QString::fromStdString(addin.error())));
        return 1;
    }

    if (parser.isSet(scriptOption)) {
        int status = 0;
        HostContext context{addin, window};
        // The start-up and the sign-in of the tour, then the script.
        constexpr int SignedIn = 199;
        QTimer::singleShot(0, &app, [&] {
            status = RunTourSteps(context, SignedIn) && Script::Play(context, parser.value(scriptOption)) ? 0 : 1;
            QCoreApplication::exit(status);
        });
        const int loopStatus = app.exec();
        return status != 0 ? status : loopStatus;
    }

    if (tour) {
        int status = 0;
        HostContext context{addin, window};
        QTimer::singleShot(0, &app, [&] {
            status = RunTour(context);
            QCoreApplication::exit(status);
        });
        const int loopStatus = app.exec();
        return status != 0 ? status : loopStatus;
    }

    auto initialize = ZUVO_RESOLVE(addin, InitializeAddin);
    if (initialize != nullptr)
        window.report(QStringLiteral("host: InitializeAddin() -> %1").arg(initialize()));
    HostContext context{addin, window};
    GridMacros::Install(context);
    ShortcutMacros::Install(context);
    SearchBarMacros::InstallForHand(context);
    if (auto setMainWindow = ZUVO_RESOLVE(addin, SetMainWindowNumber))
        setMainWindow();
    window.slideArea()->setFocus();
    return app.exec();
}
