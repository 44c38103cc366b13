#include "Script.h"

#include "GridMacros.h"
#include "HostWindow.h"
#include "SearchBarMacros.h"
#include "ShortcutMacros.h"
#include "HostMacros.h"

#include "ScriptPlayer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace Script {

namespace {

using UserScript::Settle;

// The stand-in program as the script mode sees it: its own window is not the
// add-in's, and its actions are the macro code's.
class HostStage final : public UserScript::Stage {
public:
    explicit HostStage(HostContext& context) : context(context) { }

    QString programName() const override { return QStringLiteral("host"); }
    void report(const QString& line) override { context.report(line); }
    bool isOwnWindow(const QWidget* window) const override { return window == &context.window; }
    bool busy() const override { return context.window.property("zuvoBusy").toBool(); }
    QString noWindowText() const override { return QStringLiteral("  (no add-in window open)"); }

    void afterAction() override
    {
        for (const auto& report : HostMacros::StepReports()) {
            const QString extra = report(context);
            if (!extra.isEmpty())
                context.report(extra);
        }
    }

    // A window that closed leaves the keyboard to the program, as the
    // window manager of a desktop does.
    bool takeKeyboard() override
    {
        context.window.activateWindow();
        return true;
    }

    void closeWindows(const QList<QWidget*>&) override
    {
        if (auto closeAll = ZUVO_RESOLVE(context.addin, closeAllWindows)) {
            context.report(QStringLiteral("host: the script ended with add-in windows open: closeAllWindows()"));
            QTimer::singleShot(0, [closeAll] {
                closeAll();
                CancelDialogsLeftOpen();
            });
        }
    }

    // closeAllWindows closes the add-in's own windows, not a save panel or
    // the question a save panel asks, whose modal loops would keep the
    // program from ever returning: they are cancelled, the innermost first,
    // as a user pressing Cancel would.
    static void CancelDialogsLeftOpen()
    {
        auto* timer = new QTimer(QCoreApplication::instance());
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tries] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || ++*tries > 100) {
                timer->deleteLater();
                return;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer->start(20);
    }

    std::optional<UserScript::Plan> plan(const QString& action, const QString& argument, int lineNumber) override
    {
        UserScript::Plan plan;
        if (action == QLatin1String("run")) {
            auto call = ZUVO_RESOLVE(context.addin, CallActionById);
            if (call == nullptr) {
                plan.failure = QStringLiteral("missing export CallActionById");
                return plan;
            }
            plan.steps.push_back([this, call, id = Utf16(argument), name = argument] {
                context.report(QStringLiteral("host: CallActionById(%1)").arg(name));
                const int32_t result = call(id.c_str());
                context.report(QStringLiteral("host: CallActionById(%1) -> %2").arg(name).arg(result));
            });
        } else if (action == QLatin1String("slide")) {
            plan.describe = false;
            plan.steps.push_back([this] {
                // Each shape's place, then its size, fonts, margins and weights.
                QStringList details;
                for (const SlideShape& shape : context.window.slide().shapes())
                    details << QStringLiteral("  ") + Deck::describeShape(shape);
                context.report(QStringLiteral("host: the slide:\n%1\n%2")
                                   .arg(context.window.slide().positions(), details.join(QLatin1Char('\n'))));
                for (const auto& report : HostMacros::SlideReports()) {
                    const QString extra = report(context);
                    if (!extra.isEmpty())
                        context.report(extra);
                }
            });
        } else if (action == QLatin1String("deck")) {
            plan.describe = false;
            plan.steps.push_back([this] {
                context.report(QStringLiteral("host: the deck:\n%1").arg(context.window.deck().describe()));
            });
        } else if (const auto* own = HostMacros::FindScriptAction(action)) {
            // A feature's action: it may open a modal window, so it is a
            // step like the others.
            plan.steps.push_back([this, own, argument, name = action, lineNumber] {
                if (!(*own)(context, argument))
                    context.report(QStringLiteral("host: line %1: '%2' could not be done").arg(lineNumber).arg(name));
            });
        } else {
            return std::nullopt;
        }
        return plan;
    }

private:
    HostContext& context;
};

} // namespace

QString DescribeWindows(HostContext& context)
{
    return UserScript::DescribeWindows(HostStage(context));
}

bool Prepare(HostContext& context)
{
    auto setMainWindow = ZUVO_RESOLVE(context.addin, SetMainWindowNumber);
    if (setMainWindow == nullptr || !ShortcutMacros::Install(context) || !SearchBarMacros::Install(context))
        return false;
    HostWindow& window = context.window;
    window.activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (!window.isActiveWindow() && timer.elapsed() < 3000)
        Settle(10);
    context.report(QStringLiteral("host: SetMainWindowNumber() -> %1").arg(setMainWindow()));
    window.slideArea()->setFocus();
    Settle();
    return true;
}

bool Run(HostContext& context, QTextStream& script, const QString& name)
{
    HostStage stage(context);
    return UserScript::Run(stage, script, name);
}

bool RunFile(HostContext& context, const QString& path)
{
    HostStage stage(context);
    return UserScript::RunFile(stage, path);
}

bool Play(HostContext& context, const QString& path)
{
    if (!Prepare(context))
        return false;
    HostWindow& window = context.window;
    // Every script starts on the working slide 1, whatever slide the one
    // before left current: the grid must never replace another slide's shapes.
    window.deck().setCurrent(1);
    GridMacros::LayOutRaggedGrid(window.slide());
    window.slideChanged();
    context.report(QStringLiteral("host: a ragged grid on slide 1:\n%1").arg(window.slide().positions()));
    return RunFile(context, path);
}

} // namespace Script
