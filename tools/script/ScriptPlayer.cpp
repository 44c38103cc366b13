#include "ScriptPlayer.h"

#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UserScript {

bool Stage::isOwnWindow(const QWidget*) const
{
    return false;
}

bool Stage::busy() const
{
    return false;
}

bool Stage::takeKeyboard()
{
    return false;
}

void Stage::closeWindows(const QList<QWidget*>&) { }

std::optional<Plan> Stage::plan(const QString&, const QString&, int)
{
    return std::nullopt;
}

QString Stage::noWindowText() const
{
    return QStringLiteral("  (no window open)");
}

QList<QWidget*> Windows(const Stage& stage)
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (!stage.isOwnWindow(widget) && widget->isVisible() && widget->isWindow() && type != Qt::ToolTip
            && type != Qt::Popup)
            windows.append(widget);
    }
    return windows;
}

// Lets the program run: queued commands, window activation, repaints.
void Settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
    } while (timer.elapsed() < milliseconds);
}


namespace {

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

void Send(Steps& steps, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    steps.push_back([=] {
        if (QObject* target = KeyTarget())
            QCoreApplication::postEvent(target, new QKeyEvent(type, key, modifiers, text));
    });
}

void PressChord(Steps& steps, const Chord& chord)
{
    Qt::KeyboardModifiers held;
    const Qt::KeyboardModifier order[] = {Qt::ControlModifier, Qt::MetaModifier, Qt::AltModifier, Qt::ShiftModifier};
    for (std::size_t i = 0; i < chord.modifierKeys.size(); ++i) {
        const int key = chord.modifierKeys[i];
        held |= key == Qt::Key_Control ? order[0] : key == Qt::Key_Meta ? order[1] : key == Qt::Key_Alt ? order[2] : order[3];
        Send(steps, QEvent::KeyPress, key, held, QString());
    }
    Send(steps, QEvent::KeyPress, chord.key, chord.modifiers, chord.text);
    Send(steps, QEvent::KeyRelease, chord.key, chord.modifiers, chord.text);
    for (auto it = chord.modifierKeys.rbegin(); it != chord.modifierKeys.rend(); ++it) {
        const int key = *it;
        held &= ~(key == Qt::Key_Control ? order[0] : key == Qt::Key_Meta ? order[1] : key == Qt::Key_Alt ? order[2] : order[3]);
        Send(steps, QEvent::KeyRelease, key, held, QString());
    }
}

// One key press per character: a character outside the Basic Multilingual
// Plane is one press whose text is its two UTF-16 units, as a keyboard or an
// input method delivers it; half a pair would be dropped by every field.
void TypeCharacter(Steps& steps, const QString& character)
{
    const QChar c = character.at(0);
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
    Send(steps, QEvent::KeyPress, key, modifiers, character);
    Send(steps, QEvent::KeyRelease, key, modifiers, character);
}

void TypeText(Steps& steps, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        TypeCharacter(steps, text.mid(i, units));
        i += units;
    }
}

QString WindowName(const QWidget* window)
{
    if (!window->windowTitle().isEmpty())
        return window->windowTitle();
    if (!window->accessibleName().isEmpty())
        return window->accessibleName();
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

// What a user reads on a button: its text, else its accessible name (a
// picture-only button).
QString ButtonText(const QAbstractButton* button)
{
    return button->text().isEmpty() ? button->accessibleName() : button->text();
}

// Whether the view hides that row (a filtered list keeps its rows).
bool RowHidden(const QAbstractItemView* view, int row)
{
    if (auto* list = qobject_cast<const QListView*>(view))
        return list->isRowHidden(row);
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->isRowHidden(row);
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->isRowHidden(row, QModelIndex());
    return false;
}

// A mouse click as the window system delivers it: press and release at the
// point, from the event loop.
void PostClick(QWidget* widget, QPoint at)
{
    // A posted press is not the window system's, so Qt gives no focus for
    // it: a control that takes focus on a click takes it here.
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus))
        widget->setFocus(Qt::MouseFocusReason);
    const QPoint global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// Finds what shows the text in the windows, front window first, and returns
// the step that clicks it, passing over the first `skip` matches; an empty
// function when nothing does.
std::function<void()> ClickStep(const Stage& stage, const QString& text, int skip)
{
    QList<QWidget*> windows = Windows(stage);
    // The key window first: a dialog's button wins over one of the window
    // under it.
    std::stable_partition(windows.begin(), windows.end(), [](QWidget* w) { return w->isActiveWindow(); });
    for (QWidget* window : windows) {
        for (auto* view : window->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible())
                continue;
            QAbstractItemModel* model = view->model();
            for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, 0);
                if (index.data().toString() != text || RowHidden(view, row))
                    continue;
                if (skip-- > 0)
                    continue;
                QPointer<QAbstractItemView> target(view);
                return [target, index = QPersistentModelIndex(index)] {
                    if (!target || !index.isValid())
                        return;
                    target->scrollTo(index);
                    PostClick(target->viewport(), target->visualRect(index).center());
                };
            }
        }
        for (auto* tabs : window->findChildren<QTabBar*>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i) != text)
                    continue;
                if (skip-- > 0)
                    continue;
                QPointer<QTabBar> target(tabs);
                return [target, i] {
                    if (target)
                        PostClick(target, target->tabRect(i).center());
                };
            }
        }
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && ButtonText(button) == text && skip-- <= 0) {
                QPointer<QAbstractButton> target(button);
                // A button's own click: what its press and release at its
                // middle would do, whatever part of it takes the mouse.
                return [target] {
                    if (target && target->isEnabled())
                        target->click();
                };
            }
        }
        for (auto* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->accessibleName() == text && skip-- <= 0) {
                QPointer<QWidget> target(widget);
                return [target] {
                    if (target)
                        PostClick(target, target->rect().center());
                };
            }
        }
    }
    return {};
}

// Picks the entry as a user does, when the menu is still there and enabled.
std::function<void()> ChooseEntry(QComboBox* combo, int index)
{
    QPointer<QComboBox> target(combo);
    return [target, index] {
        if (!target || !target->isEnabled())
            return;
        target->setCurrentIndex(index);
        emit target->activated(index);
    };
}

// The step that chooses an item of a menu (combo box) of the windows; empty when no visible menu offers it.
std::function<void()> ChooseStep(const Stage& stage, const QString& text)
{
    for (QWidget* window : Windows(stage)) {
        for (auto* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible())
                continue;
            // "choose <menu> <entry>" names the menu by its accessible name.
            const QString name = combo->accessibleName();
            if (name.isEmpty() || !text.startsWith(name + QLatin1Char(' ')))
                continue;
            const int index = combo->findText(text.mid(name.size() + 1));
            if (index < 0)
                continue;
            return ChooseEntry(combo, index);
        }
    }
    for (QWidget* window : Windows(stage)) {
        for (auto* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible())
                continue;
            const int index = combo->findText(text);
            if (index < 0)
                continue;
            return ChooseEntry(combo, index);
        }
    }
    return {};
}

// What the pointer is over, after a hover step.
QPointer<QWidget>& Hovered()
{
    static QPointer<QWidget> hovered;
    return hovered;
}

// The pointer leaves what it was over and enters the widget (none: it only
// leaves), as the window system tells a widget.
void MovePointerTo(QWidget* widget)
{
    if (QWidget* previous = Hovered(); previous != nullptr && previous != widget) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(previous, &leave);
    }
    Hovered() = widget;
    if (widget != nullptr) {
        const QPointF local = QRectF(widget->rect()).center();
        QEnterEvent enter(local, widget->mapTo(widget->window(), local), widget->mapToGlobal(local));
        QCoreApplication::sendEvent(widget, &enter);
    }
}

// The step that moves the pointer onto what shows the text (a button, or a
// control of that accessible name), passing over the first `skip`; empty
// text: off what it was over. An empty function when nothing shows the text.
std::function<void()> HoverStep(const Stage& stage, const QString& text, int skip)
{
    if (text.isEmpty())
        return [] { MovePointerTo(nullptr); };
    QList<QWidget*> windows = Windows(stage);
    std::stable_partition(windows.begin(), windows.end(), [](QWidget* w) { return w->isActiveWindow(); });
    for (QWidget* window : windows) {
        for (auto* widget : window->findChildren<QWidget*>()) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            const bool shows = (button != nullptr && ButtonText(button) == text) || widget->accessibleName() == text;
            if (widget->isVisible() && shows && skip-- <= 0) {
                QPointer<QWidget> target(widget);
                return [target] {
                    if (target)
                        MovePointerTo(target);
                };
            }
        }
    }
    return {};
}

QString Dimmed(const QWidget* widget)
{
    return widget->isEnabled() ? QString() : QStringLiteral(" (dimmed)");
}

// A text the control cuts off: the user does not read what the line says.
QString Cut(const QWidget* widget)
{
    return ShowsCutText(widget) ? QStringLiteral(" (cut)") : QString();
}

QString Focused(const QWidget* widget)
{
    return widget->hasFocus() ? QStringLiteral(" (typing here)") : QString();
}

// A field a list or tree shows in one of its rows: told with its row.
bool IsRowEditor(const QWidget* widget)
{
    const QWidget* viewport = widget->parentWidget();
    const auto* view = viewport != nullptr ? qobject_cast<const QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    return view != nullptr && view->viewport() == viewport;
}

// The shown rows, in display order: a tree's rows indented under their
// parents, each group marked open or closed, its closed groups' rows left
// out. A row showing a field shows the field's text.
void DescribeRows(QStringList& lines, QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return;
    auto* tree = qobject_cast<QTreeView*>(view);
    const QRect visible = view->viewport()->rect();
    int shown = 0;
    int rows = 0;
    // Iterative: a tree may be deep.
    std::vector<std::pair<QModelIndex, int>> stack;
    const QModelIndex root = view->rootIndex();
    for (int row = model->rowCount(root) - 1; row >= 0; --row)
        stack.emplace_back(model->index(row, 0, root), 0);
    while (!stack.empty()) {
        const auto [index, depth] = stack.back();
        stack.pop_back();
        const bool hidden = tree != nullptr ? tree->isRowHidden(index.row(), index.parent()) : RowHidden(view, index.row());
        if (hidden)
            continue;
        ++rows;
        const bool group = tree != nullptr && model->hasChildren(index);
        const bool open = group && tree->isExpanded(index);
        if (open) {
            for (int row = model->rowCount(index) - 1; row >= 0; --row)
                stack.emplace_back(model->index(row, 0, index), depth + 1);
        }
        if (!view->visualRect(index).intersects(visible))
            continue;
        ++shown;
        const bool highlighted = view->selectionModel() && view->selectionModel()->isSelected(index);
        const QString detail = index.data(Qt::AccessibleDescriptionRole).toString();
        const QVariant check = index.data(Qt::CheckStateRole);
        QString tick;
        if (check.isValid())
            tick = check.toInt() == Qt::Checked ? QStringLiteral("[x] ") : check.toInt() == Qt::PartiallyChecked ? QStringLiteral("[-] ") : QStringLiteral("[ ] ");
        QString text = index.data().toString();
        if (auto* field = qobject_cast<QLineEdit*>(view->indexWidget(index)); field != nullptr && field->isVisible())
            text = QStringLiteral("field: \"%1\"%2").arg(field->text(), Focused(field));
        if (group)
            text += open ? QStringLiteral(" (open)") : QStringLiteral(" (closed)");
        lines << QStringLiteral("    %1 %2%3%4%5")
                     .arg(highlighted ? QStringLiteral(">") : QStringLiteral(" "), QString(depth * 2, QLatin1Char(' ')), tick,
                          text, detail.isEmpty() ? QString() : QStringLiteral("   [%1]").arg(detail));
    }
    if (rows > shown)
        lines << QStringLiteral("      (%1 rows in all)").arg(rows);
}

} // namespace

QString DescribeWindows(const Stage& stage)
{
    const QList<QWidget*> windows = Windows(stage);
    if (windows.isEmpty())
        return stage.noWindowText();
    QStringList lines;
    for (QWidget* window : windows) {
        lines << QStringLiteral("  [%1]%2").arg(WindowName(window), window->isActiveWindow() ? QStringLiteral(" (key window)") : QString());
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->isVisible())
                continue;
            // A control whose state covers its parts ("zuvoStateWhole") speaks
            // for them; other stated controls leave their parts to be told.
            bool toldByParent = false;
            for (QWidget* up = child->parentWidget(); up != nullptr && up != window && !toldByParent; up = up->parentWidget())
                toldByParent = up->property("zuvoStateWhole").toBool();
            if (toldByParent)
                continue;
            // A custom-drawn control says itself what it shows.
            if (const QVariant state = child->property("zuvoState"); state.isValid()) {
                lines << QStringLiteral("    %1%2").arg(state.toString(), Dimmed(child));
                continue;
            }
            if (auto* plainField = qobject_cast<QPlainTextEdit*>(child)) {
                lines << QStringLiteral("    field: \"%1\"%2%3").arg(plainField->toPlainText(), Focused(plainField), Dimmed(plainField));
            } else if (auto* textField = qobject_cast<QTextEdit*>(child)) {
                lines << QStringLiteral("    text: \"%1\"%2%3").arg(textField->toPlainText(), Focused(textField), Dimmed(textField));
            } else if (auto* field = qobject_cast<QLineEdit*>(child)) {
                // A spin box's, menu's or row's own field is told with it.
                if (qobject_cast<QAbstractSpinBox*>(field->parentWidget()) || qobject_cast<QComboBox*>(field->parentWidget())
                    || IsRowEditor(field))
                    continue;
                const QString name = field->accessibleName().isEmpty() ? QString() : field->accessibleName() + QStringLiteral(" ");
                lines << QStringLiteral("    %1field: \"%2\"%3%4").arg(name, field->text(), Focused(field), Dimmed(field));
            } else if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
                lines << QStringLiteral("    %1%2%3").arg(label->text(), Cut(label), Dimmed(label));
            } else if (auto* box = qobject_cast<QCheckBox*>(child)) {
                const QString mark = box->checkState() == Qt::Checked ? QStringLiteral("[x]")
                    : box->checkState() == Qt::PartiallyChecked      ? QStringLiteral("[-]")
                                                                     : QStringLiteral("[ ]");
                lines << QStringLiteral("    %1 %2%3%4").arg(mark, ButtonText(box), Cut(box), Dimmed(box));
            } else if (auto* radio = qobject_cast<QRadioButton*>(child)) {
                lines << QStringLiteral("    %1 %2%3%4").arg(radio->isChecked() ? QStringLiteral("(o)") : QStringLiteral("( )"), ButtonText(radio), Cut(radio), Dimmed(radio));
            } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                if (button->isCheckable())
                    lines << QStringLiteral("    %1 %2%3%4").arg(button->isChecked() ? QStringLiteral("[on]") : QStringLiteral("[off]"), ButtonText(button), Cut(button), Dimmed(button));
                else if (!ButtonText(button).isEmpty())
                    lines << QStringLiteral("    button: %1%2%3").arg(ButtonText(button), Cut(button), Dimmed(button));
            } else if (auto* tabs = qobject_cast<QTabBar*>(child)) {
                QStringList names;
                for (int i = 0; i < tabs->count(); ++i)
                    names << (i == tabs->currentIndex() ? QStringLiteral("[%1]").arg(tabs->tabText(i)) : tabs->tabText(i));
                lines << QStringLiteral("    tabs: %1%2").arg(names.join(QStringLiteral(" | ")), Dimmed(tabs));
            } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
                const QString name = combo->accessibleName().isEmpty() ? QString() : combo->accessibleName() + QStringLiteral(" ");
                // A menu that shortens its text: the whole text, then what it shows.
                const QString shown = combo->property("shownText").toString();
                const QString shortened = shown.isEmpty() || shown == combo->currentText()
                    ? QString()
                    : QStringLiteral(" shown as \"%1\"").arg(shown);
                lines << QStringLiteral("    %1menu: \"%2\"%3%4 (%5 items)%6")
                             .arg(name, combo->currentText(), shortened, Cut(combo))
                             .arg(combo->count())
                             .arg(Dimmed(combo));
            } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(child)) {
                const QString name = spin->accessibleName().isEmpty() ? QString() : spin->accessibleName() + QStringLiteral(" ");
                lines << QStringLiteral("    %1number: \"%2\"%3%4").arg(name, spin->text(), Focused(spin), Dimmed(spin));
            } else if (auto* slider = qobject_cast<QAbstractSlider*>(child); slider && !qobject_cast<QScrollBar*>(child)) {
                const QString name = slider->accessibleName().isEmpty() ? QString() : slider->accessibleName() + QStringLiteral(" ");
                lines << QStringLiteral("    %1slider: %2 (%3 to %4)%5").arg(name).arg(slider->value()).arg(slider->minimum()).arg(slider->maximum()).arg(Dimmed(slider));
            } else if (auto* view = qobject_cast<QAbstractItemView*>(child)) {
                DescribeRows(lines, view);
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Plays a script's actions from the event loop, one step at a time; see
// Steps in ScriptPlayer.h. Each action is followed by a pause for the program to
// settle, then by what the windows show.
class Runner {
public:
    Runner(Stage& stage, QStringList lines) : stage(stage), lines(std::move(lines)) { }

    // Plays every line; false at the first action that cannot be done.
    bool play()
    {
        QTimer::singleShot(0, [this] { nextAction(); });
        // Modal windows opened by the script run their own loops inside this
        // one; the script goes on inside them.
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return succeeded;
    }

private:
    static constexpr int StepPause = 5;
    static constexpr int SettlePause = 80;
    static constexpr int BusyPoll = 50;
    static constexpr int BusyLimit = 15000;
    static constexpr int ActivationLimit = 1000;
    int busyWaited = 0;
    int activationWaited = 0;

    void finish(bool ok)
    {
        succeeded = ok;
        finished = true;
        // A script that ends with a modal window open would leave its loop
        // running under the caller: the program closes the windows, from
        // inside that loop.
        if (const QList<QWidget*> open = Windows(stage); !open.isEmpty())
            stage.closeWindows(open);
    }

    void fail(const QString& why)
    {
        stage.report(QStringLiteral("%1: line %2: %3").arg(stage.programName()).arg(lineNumber).arg(why));
        finish(false);
    }

    void nextAction()
    {
        while (index < lines.size()) {
            const QString raw = lines.at(index++);
            ++lineNumber;
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            perform(raw, line);
            return;
        }
        finish(true);
    }

    void perform(const QString& raw, const QString& line)
    {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString action = (space < 0 ? line : line.left(space)).toLower();
        const QString argument = space < 0 ? QString() : line.mid(space + 1);
        stage.report(QStringLiteral("> %1").arg(line));

        Steps steps;
        int pause = SettlePause;
        if (action == QLatin1String("press")) {
            for (const QString& text : argument.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const auto chord = ParseChord(text);
                if (!chord)
                    return fail(QStringLiteral("no key '%1'").arg(text));
                PressChord(steps, *chord);
            }
        } else if (action == QLatin1String("type")) {
            // The text as written after "type ", spaces included.
            qsizetype lead = 0;
            while (lead < raw.size() && raw.at(lead).isSpace())
                ++lead;
            TypeText(steps, raw.mid(lead + 5));
        } else if (action == QLatin1String("click") || action == QLatin1String("hover")) {
            // "#<n> <text>": the n-th of the controls showing the text.
            QString text = argument.trimmed();
            int skip = 0;
            if (const QRegularExpressionMatch nth = QRegularExpression(QStringLiteral("^#(\\d+) (.+)$")).match(text);
                nth.hasMatch()) {
                skip = nth.captured(1).toInt() - 1;
                text = nth.captured(2);
                if (skip < 0)
                    return fail(QStringLiteral("#n counts from 1"));
            }
            auto step = action == QLatin1String("click") ? ClickStep(stage, text, skip) : HoverStep(stage, text, skip);
            if (!step)
                return fail(QStringLiteral("nothing shows '%1'").arg(argument));
            steps.push_back(std::move(step));
        } else if (action == QLatin1String("choose")) {
            auto step = ChooseStep(stage, argument);
            if (!step)
                return fail(QStringLiteral("no menu offers '%1'").arg(argument));
            steps.push_back(std::move(step));
        } else if (action == QLatin1String("wait")) {
            bool ok = false;
            const int ms = argument.toInt(&ok);
            if (!ok || ms < 0)
                return fail(QStringLiteral("wait needs milliseconds"));
            pause = ms;
        } else if (std::optional<Plan> own = stage.plan(action, argument, lineNumber)) {
            if (!own->failure.isEmpty())
                return fail(own->failure);
            if (!own->describe) {
                for (auto& step : own->steps)
                    step();
                QTimer::singleShot(0, [this] { nextAction(); });
                return;
            }
            steps = std::move(own->steps);
        } else {
            return fail(QStringLiteral("no action '%1'").arg(action));
        }
        runSteps(std::make_shared<Steps>(std::move(steps)), 0, pause);
    }

    // Runs step i, having scheduled what follows it first: a step that
    // opens a modal window returns only when the window closes.
    void runSteps(std::shared_ptr<Steps> steps, std::size_t i, int pause)
    {
        if (i >= steps->size()) {
            QTimer::singleShot(pause, [this] { settled(); });
            return;
        }
        QTimer::singleShot(StepPause, [this, steps, i, pause] { runSteps(steps, i + 1, pause); });
        (*steps)[i]();
    }

    // True while a window of the add-in shows work under way (a spinner, a
    // loader, a tile waiting for its picture) or the program waits for a
    // completion: the states are told once that has ended, or after
    // BusyLimit.
    bool busy() const
    {
        // The program itself waits for a completion.
        if (stage.busy())
            return true;
        for (QWidget* window : Windows(stage)) {
            if (window->property("zuvoBusy").toBool())
                return true;
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (child->isVisible() && child->property("zuvoBusy").toBool())
                    return true;
            }
        }
        return false;
    }

    void settled()
    {
        if (busy() && busyWaited < BusyLimit) {
            busyWaited += BusyPoll;
            QTimer::singleShot(BusyPoll, [this] { settled(); });
            return;
        }
        busyWaited = 0;
        // A window just shown becomes active a little later on a loaded
        // machine; until then the keyboard is nobody's, and it must not go
        // to the program in the meantime.
        if (QGuiApplication::focusWindow() == nullptr && !Windows(stage).isEmpty()
            && activationWaited < ActivationLimit) {
            activationWaited += BusyPoll;
            QTimer::singleShot(BusyPoll, [this] { settled(); });
            return;
        }
        activationWaited = 0;
        // A window that closed leaves the keyboard to the program, as the
        // window manager of a desktop does.
        if (QGuiApplication::focusWindow() == nullptr && stage.takeKeyboard()) {
            QTimer::singleShot(20, [this] { describe(); });
            return;
        }
        describe();
    }

    void describe()
    {
        stage.afterAction();
        stage.report(DescribeWindows(stage));
        QTimer::singleShot(0, [this] { nextAction(); });
    }

    Stage& stage;
    QStringList lines;
    qsizetype index = 0;
    int lineNumber = 0;
    bool finished = false;
    bool succeeded = false;
};

} // namespace

bool Run(Stage& stage, QTextStream& script, const QString& name)
{
    stage.report(QStringLiteral("%1: running the script %2").arg(stage.programName(), name));
    QStringList lines;
    while (!script.atEnd())
        lines << script.readLine();
    Runner runner(stage, std::move(lines));
    return runner.play();
}

bool RunFile(Stage& stage, const QString& path)
{
    QFile file;
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly | QIODevice::Text)) {
            stage.report(QStringLiteral("%1: cannot read standard input").arg(stage.programName()));
            return false;
        }
    } else {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            stage.report(QStringLiteral("%1: cannot read the script %2: %3").arg(stage.programName(), path, file.errorString()));
            return false;
        }
    }
    QTextStream stream(&file);
    return Run(stage, stream, path == QLatin1String("-") ? QStringLiteral("from standard input") : path);
}

} // namespace UserScript
