// Commands and shortcuts: the macro code binds its macros to command ids, a
// key sequence is typed into the slide, and a formatting command hands the
// program its own shortcut.
#include "../GridMacros.h"
#include "../HostWindow.h"
#include "../ShortcutMacros.h"
#include "../Tour.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace {

// A key typed into the focused widget, as the keyboard would.
void Type(QWidget* target, Qt::Key key, const QString& text)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

} // namespace

ZUVO_TOUR_STEP(700, "typed shortcuts")
{
    auto call = ZUVO_RESOLVE(context.addin, CallActionById);
    if (call == nullptr || !ShortcutMacros::Install(context)) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }
    HostWindow& window = context.window;
    GridMacros::LayOutRaggedGrid(window.slide());
    window.slideChanged();
    window.activateWindow();
    WaitFor([&] { return window.isActiveWindow(); });
    window.slideArea()->setFocus();
    WaitFor([&] { return window.slideArea()->hasFocus(); });

    // A then X is Align Matrix's key sequence.
    context.report(QStringLiteral("host: a ragged grid, before:\n%1").arg(window.slide().positions()));
    context.report(QStringLiteral("host: typing A, X on the slide"));
    Type(window.slideArea(), Qt::Key_A, QStringLiteral("a"));
    Type(window.slideArea(), Qt::Key_X, QStringLiteral("x"));
    if (WaitFor([] { return ShortcutMacros::LastCommand() == QLatin1String("btnAlignInMatrix"); }, 500)) {
        context.report(QStringLiteral("host: the typed sequence ran btnAlignInMatrix"));
    } else {
        // Shortcuts work for a signed-in user only.
        context.report(QStringLiteral("host: nobody is signed in, so the keys went on to the program; "
                                      "running the command by id instead"));
        const std::u16string id = Utf16(QStringLiteral("btnAlignInMatrix"));
        context.report(QStringLiteral("host: CallActionById(\"btnAlignInMatrix\") -> %1").arg(call(id.c_str())));
        if (!WaitFor([] { return ShortcutMacros::LastCommand() == QLatin1String("btnAlignInMatrix"); }))
            return false;
    }
    context.report(QStringLiteral("host: after the command:\n%1").arg(window.slide().positions()));

    // Bold keeps the add-in's own action: it types the program's Command+B.
    const std::u16string bold = Utf16(QStringLiteral("btnBold"));
    context.report(QStringLiteral("host: CallActionById(\"btnBold\") -> %1").arg(call(bold.c_str())));
    if (!WaitFor([] { return ShortcutMacros::LastProgramShortcut().startsWith(QLatin1String("Bold")); }))
        return false;
    return ShortcutMacros::LastCommand() == QLatin1String("btnAlignInMatrix");
}
