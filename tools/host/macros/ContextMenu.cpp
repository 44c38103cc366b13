// "context <text> > <entry>": a right click on what shows the text in an
// add-in window, then a click on that entry of the menu it opens.
#include "../HostMacros.h"
#include "../HostWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

ZUVO_SCRIPT_ACTION("context")
{
    // The split is at the last '>', so the text may itself contain '>': "a > b > Copy" gives the
    // text "a > b" and the entry "Copy". An argument with no '>' fails the action.
    const qsizetype split = argument.lastIndexOf(QLatin1Char('>'));
    if (split < 0)
        return false;
    const QString text = argument.left(split).trimmed();
    const QString entry = argument.mid(split + 1).trimmed();
    QWidget* target = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The host's own window and hidden windows are skipped, so only other visible top-level
        // windows are searched.
        if (window == &context.window || !window->isVisible())
            continue;
        // The match is exact, and when several visible buttons match, the last one found wins.
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text() == text)
                target = button;
        }
    }
    if (target == nullptr)
        return false;
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // This relies on the button's handler having shown its menu before sendEvent returns. If no
    // QMenu is the active popup, the action fails.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() == entry) {
            context.report(QStringLiteral("host: context menu of \"%1\": %2").arg(text, entry));
            // The menu is closed before the action is triggered, so the entry's handler runs with
            // the popup already gone.
            menu->close();
            action->trigger();
            return true;
        }
    }
    menu->close();
    return false;
}
