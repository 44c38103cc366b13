// zuvo-preview: builds one preview of a window content, as the design-time
// preview canvas does, and shows it by itself. Not installed and reached by
// no export; it is how a developer, and the tests, look at views that the
// add-in never opens or opens only deep inside a flow.
//
//   zuvo-preview [--in-window] [--script FILE] NAME
//   zuvo-preview --list
//
// The content is shown as a plain window of its own (no hosting window, as on
// the canvas); --in-window shows it through View::ShowWindow instead. The
// user data folder is a scratch folder, removed at exit. With --script the
// user actions of the file are played (tools/script/ScriptPlayer.h, and the
// previews' own actions) and the windows' states printed after each; on the
// offscreen platform without a script the states are printed once.
#include "Previews.h"

#include "ScriptPlayer.h"

#include "platform/View.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

void Print(const QString& line)
{
    // Views of the previews write to standard output too: one stream, in
    // order.
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
}

class PreviewStage final : public UserScript::Stage {
public:
    QString programName() const override { return QStringLiteral("preview"); }
    void report(const QString& line) override { Print(line); }

    void closeWindows(const QList<QWidget*>& open) override
    {
        Print(QStringLiteral("preview: the script ended with windows open: closing them"));
        for (QWidget* window : open) {
            QPointer<QWidget> target(window);
            QTimer::singleShot(0, [target] {
                if (target)
                    target->close();
            });
        }
    }

    std::optional<UserScript::Plan> plan(const QString& action, const QString& argument, int lineNumber) override
    {
        const Previews::Action* own = Previews::FindAction(action);
        if (own == nullptr)
            return std::nullopt;
        UserScript::Plan plan;
        plan.steps.push_back([own, argument, action, lineNumber] {
            if (!(*own)(argument))
                Print(QStringLiteral("preview: line %1: '%2' could not be done").arg(lineNumber).arg(action));
        });
        return plan;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // A scratch user data folder: previews build models that read and write
    // the user's files.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zuvo-preview-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "preview: cannot make a scratch folder\n");
        return 1;
    }
    qputenv("HOME", home.path().toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zuvo-preview"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows one preview of a zuvo window content"));
    parser.addHelpOption();
    QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("List the previews and exit"));
    QCommandLineOption inWindowOption(QStringLiteral("in-window"),
                                      QStringLiteral("Show the content in a program window (View::ShowWindow)"));
    QCommandLineOption scriptOption(QStringLiteral("script"),
                                    QStringLiteral("Play the user actions of the file (- for standard input) and exit"),
                                    QStringLiteral("file"));
    parser.addOption(listOption);
    parser.addOption(inWindowOption);
    parser.addOption(scriptOption);
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("The preview to show"));
    parser.process(app);

    if (parser.isSet(listOption)) {
        for (const Previews::Preview& preview : Previews::All())
            Print(QStringLiteral("%1\t%2").arg(preview.name, preview.description));
        return 0;
    }
    const QStringList names = parser.positionalArguments();
    const Previews::Preview* preview = names.size() == 1 ? Previews::Find(names.first()) : nullptr;
    if (preview == nullptr) {
        std::fprintf(stderr, "preview: name one preview of --list\n");
        return 2;
    }

    QWidget* content = preview->build();
    if (content == nullptr) {
        std::fprintf(stderr, "preview: %s built nothing\n", qPrintable(preview->name));
        return 1;
    }
    if (parser.isSet(inWindowOption)) {
        zuvo::View::ShowWindow(content);
    } else {
        content->setAttribute(Qt::WA_DeleteOnClose);
        content->show();
        content->activateWindow();
    }
    Print(QStringLiteral("preview: %1%2").arg(preview->name, parser.isSet(inWindowOption) ? QStringLiteral(" (in a window)") : QString()));

    PreviewStage stage;
    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (parser.isSet(scriptOption) || headless) {
        // The script's windows come and go; the program ends with the script.
        QApplication::setQuitOnLastWindowClosed(false);
        int status = 0;
        QTimer::singleShot(0, &app, [&] {
            UserScript::Settle();
            Print(UserScript::DescribeWindows(stage));
            if (parser.isSet(scriptOption))
                status = UserScript::RunFile(stage, parser.value(scriptOption)) ? 0 : 1;
            UserScript::Settle();
            QCoreApplication::exit(status);
        });
        const int loopStatus = app.exec();
        return status != 0 ? status : loopStatus;
    }
    return app.exec();
}
