#include "Script.h"

#include "GridMacros.h"
#include "HostWindow.h"
#include "SearchBarMacros.h"
#include "ShortcutMacros.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextStream>
#include <QWindow>

#include <optional>

namespace Script {

namespace {

// Lets the program run: queued commands, window activation, repaints.
void Settle(int milliseconds = 80)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
    } while (timer.elapsed() < milliseconds);
}

struct Chord {
    Qt::KeyboardModifiers modifiers;
    std::vector<int> modifierKeys; // pressed in this order
    int key = 0;
    QString text;
};

std::optional<int> NamedKey(const QString& name)
{
    static const std::pair<const char*, int> Names[] = {
        {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter},   {"escape", Qt::Key_Escape},
        {"esc", Qt::Key_Escape},    {"tab", Qt::Key_Tab},       {"up", Qt::Key_Up},
        {"down", Qt::Key_Down},     {"left", Qt::Key_Left},     {"right", Qt::Key_Right},
        {"backspace", Qt::Key_Backspace}, {"delete", Qt::Key_Delete}, {"space", Qt::Key_Space},
    };
    for (const auto& [text, key] : Names) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return key;
    }
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return c.unicode();
    }
    return std::nullopt;
}

std::optional<Chord> ParseChord(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('+'));
    Chord chord;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString name = parts[i].toLower();
        if (name == QLatin1String("command") || name == QLatin1String("cmd")) {
            chord.modifiers |= Qt::ControlModifier;
            chord.modifierKeys.push_back(Qt::Key_Control);
        } else if (name == QLatin1String("control") || name == QLatin1String("ctrl")) {
            chord.modifiers |= Qt::MetaModifier;
            chord.modifierKeys.push_back(Qt::Key_Meta);
        } else if (name == QLatin1String("option") || name == QLatin1String("alt")) {
            chord.modifiers |= Qt::AltModifier;
            chord.modifierKeys.push_back(Qt::Key_Alt);
        } else if (name == QLatin1String("shift")) {
            chord.modifiers |= Qt::ShiftModifier;
            chord.modifierKeys.push_back(Qt::Key_Shift);
        } else {
            return std::nullopt;
        }
    }
    const auto key = NamedKey(parts.last());
    if (!key)
        return std::nullopt;
    chord.key = *key;
    const bool commandOrControl = chord.modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    if (!commandOrControl) {
        if (*key == Qt::Key_Space)
            chord.text = QStringLiteral(" ");
        else if (*key == Qt::Key_Return || *key == Qt::Key_Enter)
            chord.text = QStringLiteral("\r");
        else if (*key == Qt::Key_Tab)
            chord.text = QStringLiteral("\t");
        else if (*key == Qt::Key_Escape)
            chord.text = QString(QChar(27));
        else if (*key == Qt::Key_Backspace)
            chord.text = QString(QChar(8));
        else if (*key < 0x80) {
            const QChar c(static_cast<char16_t>(*key));
            chord.text = (chord.modifiers & Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
        }
    }
    return chord;
}

// Where the keyboard sends a key now: the focused widget, else the active
// window.
QObject* KeyTarget()
{
    if (QObject* focus = QGuiApplication::focusObject())
        return focus;
    return QGuiApplication::focusWindow();
}

void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QObject* target = KeyTarget();
    if (target == nullptr)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(type, key, modifiers, text));
    Settle(5);
}

void PressChord(const Chord& chord)
{
    Qt::KeyboardModifiers held;
    const Qt::KeyboardModifier order[] = {Qt::ControlModifier, Qt::MetaModifier, Qt::AltModifier, Qt::ShiftModifier};
    for (std::size_t i = 0; i < chord.modifierKeys.size(); ++i) {
        const int key = chord.modifierKeys[i];
        held |= key == Qt::Key_Control ? order[0] : key == Qt::Key_Meta ? order[1] : key == Qt::Key_Alt ? order[2] : order[3];
        Send(QEvent::KeyPress, key, held, QString());
    }
    Send(QEvent::KeyPress, chord.key, chord.modifiers, chord.text);
    Send(QEvent::KeyRelease, chord.key, chord.modifiers, chord.text);
    for (auto it = chord.modifierKeys.rbegin(); it != chord.modifierKeys.rend(); ++it) {
        const int key = *it;
        held &= ~(key == Qt::Key_Control ? order[0] : key == Qt::Key_Meta ? order[1] : key == Qt::Key_Alt ? order[2] : order[3]);
        Send(QEvent::KeyRelease, key, held, QString());
    }
}

void TypeCharacter(QChar c)
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    if (c.isLetter() && c.unicode() < 0x80) {
        key = c.toUpper().unicode();
        if (c.isUpper())
            modifiers = Qt::ShiftModifier;
    } else if (c == u' ') {
        key = Qt::Key_Space;
    } else if (c.unicode() < 0x80) {
        key = c.unicode();
    } else {
        key = Qt::Key_unknown;
    }
    Send(QEvent::KeyPress, key, modifiers, QString(c));
    Send(QEvent::KeyRelease, key, modifiers, QString(c));
}

// The add-in's windows: every visible top-level widget but the program's own.
QList<QWidget*> AddinWindows(HostContext& context)
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget != &context.window && widget->isVisible() && widget->isWindow() && type != Qt::ToolTip
            && type != Qt::Popup)
            windows.append(widget);
    }
    return windows;
}

QString WindowName(const QWidget* window)
{
    if (!window->windowTitle().isEmpty())
        return window->windowTitle();
    if (!window->accessibleName().isEmpty())
        return window->accessibleName();
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

bool ClickText(HostContext& context, const QString& text)
{
    for (QWidget* window : AddinWindows(context)) {
        for (auto* view : window->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible())
                continue;
            QAbstractItemModel* model = view->model();
            for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, 0);
                if (index.data().toString() != text)
                    continue;
                view->scrollTo(index);
                const QPoint at = view->visualRect(index).center();
                const QPoint global = view->viewport()->mapToGlobal(at);
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QCoreApplication::postEvent(view->viewport(), new QMouseEvent(type, at, global, Qt::LeftButton,
                                                                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                                  Qt::NoModifier));
                    Settle(5);
                }
                return true;
            }
        }
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text() == text) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

} // namespace

QString DescribeWindows(HostContext& context)
{
    const QList<QWidget*> windows = AddinWindows(context);
    if (windows.isEmpty())
        return QStringLiteral("  (no add-in window open)");
    QStringList lines;
    for (QWidget* window : windows) {
        lines << QStringLiteral("  [%1]%2").arg(WindowName(window), window->isActiveWindow() ? QStringLiteral(" (key window)") : QString());
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->isVisible())
                continue;
            if (auto* field = qobject_cast<QPlainTextEdit*>(child)) {
                lines << QStringLiteral("    field: \"%1\"%2").arg(field->toPlainText(), field->hasFocus() ? QStringLiteral(" (typing here)") : QString());
            } else if (auto* field = qobject_cast<QLineEdit*>(child)) {
                lines << QStringLiteral("    field: \"%1\"").arg(field->text());
            } else if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
                lines << QStringLiteral("    %1").arg(label->text());
            } else if (auto* view = qobject_cast<QAbstractItemView*>(child)) {
                QAbstractItemModel* model = view->model();
                const QRect visible = view->viewport()->rect();
                int shown = 0;
                for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, 0);
                    if (!view->visualRect(index).intersects(visible))
                        continue;
                    ++shown;
                    const bool highlighted = view->selectionModel() && view->selectionModel()->isSelected(index);
                    const QString detail = index.data(Qt::AccessibleDescriptionRole).toString();
                    lines << QStringLiteral("    %1 %2%3")
                                 .arg(highlighted ? QStringLiteral(">") : QStringLiteral(" "), index.data().toString(),
                                      detail.isEmpty() ? QString() : QStringLiteral("   [%1]").arg(detail));
                }
                if (model != nullptr && model->rowCount() > shown)
                    lines << QStringLiteral("      (%1 rows in all)").arg(model->rowCount());
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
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
    context.report(QStringLiteral("host: running the script %1").arg(name));
    int lineNumber = 0;
    while (!script.atEnd()) {
        const QString raw = script.readLine();
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString action = (space < 0 ? line : line.left(space)).toLower();
        const QString argument = space < 0 ? QString() : line.mid(space + 1);
        context.report(QStringLiteral("> %1").arg(line));

        if (action == QLatin1String("press")) {
            for (const QString& text : argument.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const auto chord = ParseChord(text);
                if (!chord) {
                    context.report(QStringLiteral("host: line %1: no key '%2'").arg(lineNumber).arg(text));
                    return false;
                }
                PressChord(*chord);
            }
        } else if (action == QLatin1String("type")) {
            // The text as written after "type ", spaces included.
            qsizetype lead = 0;
            while (lead < raw.size() && raw.at(lead).isSpace())
                ++lead;
            const QString text = raw.mid(lead + 5);
            for (QChar c : text)
                TypeCharacter(c);
        } else if (action == QLatin1String("click")) {
            if (!ClickText(context, argument)) {
                context.report(QStringLiteral("host: line %1: nothing shows '%2'").arg(lineNumber).arg(argument));
                return false;
            }
        } else if (action == QLatin1String("wait")) {
            bool ok = false;
            const int ms = argument.toInt(&ok);
            if (!ok || ms < 0) {
                context.report(QStringLiteral("host: line %1: wait needs milliseconds").arg(lineNumber));
                return false;
            }
            Settle(ms);
        } else if (action == QLatin1String("slide")) {
            context.report(QStringLiteral("host: the slide:\n%1").arg(context.window.slide().positions()));
            continue;
        } else {
            context.report(QStringLiteral("host: line %1: no action '%2'").arg(lineNumber).arg(action));
            return false;
        }
        Settle();
        // A window that closed leaves the keyboard to the program, as the
        // window manager of a desktop does.
        if (QGuiApplication::focusWindow() == nullptr) {
            context.window.activateWindow();
            Settle(20);
        }
        context.report(DescribeWindows(context));
    }
    return true;
}

bool RunFile(HostContext& context, const QString& path)
{
    QFile file;
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
            context.report(QStringLiteral("host: cannot read standard input"));
            return false;
        }
    } else {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            context.report(QStringLiteral("host: cannot read the script %1: %2").arg(path, file.errorString()));
            return false;
        }
    }
    QTextStream stream(&file);
    return Run(context, stream, path == QLatin1String("-") ? QStringLiteral("from standard input") : path);
}

bool Play(HostContext& context, const QString& path)
{
    if (!Prepare(context))
        return false;
    HostWindow& window = context.window;
    GridMacros::LayOutRaggedGrid(window.slide());
    window.slideChanged();
    context.report(QStringLiteral("host: a ragged grid on the slide:\n%1").arg(window.slide().positions()));
    return RunFile(context, path);
}

} // namespace Script
