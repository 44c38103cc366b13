#include "ShortcutMacros.h"

#include "GridMacros.h"
#include "HostMacros.h"
#include "HostWindow.h"
#include "Tour.h"

#include <QAction>

#include <cmath>

namespace ShortcutMacros {

namespace {

// C callbacks carry no context: the macros reach the program through this.
HostContext* program = nullptr;
QString lastCommand;
QString lastProgramShortcut;

VbaBool ShortcutsEnabled() { return -1; }
VbaBool ModifierFreeAllowed() { return -1; }

void Ran(const char* id)
{
    lastCommand = QString::fromLatin1(id);
    program->report(QStringLiteral("host: command %1 ran").arg(lastCommand));
}

void AlignInMatrix()
{
    Ran("btnAlignInMatrix");
    const auto n = static_cast<int32_t>(program->window.slide().shapes().size());
    const auto cols = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    GridMacros::AlignShapes(*program, cols > 0 ? (n + cols - 1) / cols : 0, cols, 20);
}
void AddColumn()
{
    Ran("btnAddCol");
    GridMacros::AddTableColumn(*program, true);
}
void AddColumnNoResize()
{
    Ran("btnAddColNoResize");
    GridMacros::AddTableColumn(*program, false);
}
void AddRow()
{
    Ran("btnAddRow");
    GridMacros::AddTableRow(*program, true, true);
}
void AddRowNoResize()
{
    Ran("btnAddRowNoResize");
    GridMacros::AddTableRow(*program, false, true);
}
void AddRowUp()
{
    Ran("btnAddRowUp");
    GridMacros::AddTableRow(*program, true, false);
}
void AddTopRowNoResize()
{
    Ran("btnAddTopRowNoResize");
    GridMacros::AddTableRow(*program, false, false);
}
void DeleteColumn()
{
    Ran("btnDeleteCol");
    GridMacros::RemoveTableColumn(*program, true);
}
void DeleteColumnNoResize()
{
    Ran("btnDeleteColNoResize");
    GridMacros::RemoveTableColumn(*program, false);
}
void DeleteRow()
{
    Ran("btnDeleteRow");
    GridMacros::RemoveTableRow(*program, true);
}
void DeleteRowNoResize()
{
    Ran("btnDeleteRowNoResize");
    GridMacros::RemoveTableRow(*program, false);
}
void ChangeMatrixSpacing()
{
    Ran("btnChangeMatrixSpacing");
    GridMacros::ChangeMatrixSpacing(*program);
}
void Bold() { Ran("btnBold"); }

struct Binding {
    const char* id;
    ZuvoCommandAction action;
    const char* image;
};

constexpr Binding Bindings[] = {
    {"btnAlignInMatrix", AlignInMatrix, "AlignMatrix"},
    {"btnAddCol", AddColumn, "AddColumn"},
    {"btnAddColNoResize", AddColumnNoResize, "AddColumn"},
    {"btnAddRow", AddRow, "AddRow"},
    {"btnAddRowNoResize", AddRowNoResize, "AddRow"},
    {"btnAddRowUp", AddRowUp, "AddRow"},
    {"btnAddTopRowNoResize", AddTopRowNoResize, "AddRow"},
    {"btnDeleteCol", DeleteColumn, "DeleteColumn"},
    {"btnDeleteColNoResize", DeleteColumnNoResize, "DeleteColumn"},
    {"btnDeleteRow", DeleteRow, "DeleteRow"},
    {"btnDeleteRowNoResize", DeleteRowNoResize, "DeleteRow"},
    {"btnChangeMatrixSpacing", ChangeMatrixSpacing, "ChangeMatrixSpacing"},
    // The add-in keeps its own action for Bold: it types the program's
    // Command+B, and this macro never runs.
    {"btnBold", Bold, "Bold"},
};

// The program's own shortcuts that the formatting commands type. Qt's
// Control is the Command key.
struct ProgramShortcut {
    const char* name;
    QKeyCombination keys;
};

const ProgramShortcut ProgramShortcuts[] = {
    {"New Comment (⌘+Shft+M)", Qt::CTRL | Qt::SHIFT | Qt::Key_M},
    {"Copy Formatting (⌘+Shft+C)", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    {"Paste Formatting (⌘+Shft+V)", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
    {"Justify (⌘+J)", Qt::CTRL | Qt::Key_J},
    {"Align Right (⌘+R)", Qt::CTRL | Qt::Key_R},
    {"Align Left (⌘+L)", Qt::CTRL | Qt::Key_L},
    {"Center (⌘+E)", Qt::CTRL | Qt::Key_E},
    {"Underline (⌘+U)", Qt::CTRL | Qt::Key_U},
    {"Italic (⌘+I)", Qt::CTRL | Qt::Key_I},
    {"Bold (⌘+B)", Qt::CTRL | Qt::Key_B},
};

} // namespace

bool Install(HostContext& context)
{
    auto initialize = ZUVO_RESOLVE(context.addin, InitializeZuvoShortcuts);
    auto bind = ZUVO_RESOLVE(context.addin, SetzuvoShortcutAction);
    if (initialize == nullptr || bind == nullptr) {
        context.report(QStringLiteral("host: missing export: %1").arg(QString::fromStdString(context.addin.error())));
        return false;
    }
    program = &context;
    context.report(QStringLiteral("host: InitializeZuvoShortcuts(enabled, modifier-free allowed) -> %1")
                       .arg(initialize(ShortcutsEnabled, ModifierFreeAllowed)));
    QStringList bound;
    for (const Binding& binding : Bindings) {
        const std::u16string id = Utf16(QString::fromUtf8(binding.id));
        const std::u16string image = Utf16(QString::fromUtf8(binding.image));
        if (bind(id.c_str(), binding.action, image.c_str()) == 0)
            bound.append(QString::fromLatin1(binding.id));
    }
    // The features' macros, each file under macros/ with its own.
    HostMacros::CurrentContext() = &context;
    HostMacros::SetRunObserver([](const char* id) { Ran(id); });
    const auto& macros = HostMacros::Macros();
    for (std::size_t i = 0; i < macros.size(); ++i) {
        const std::u16string id = Utf16(QString::fromUtf8(macros[i].commandId));
        const std::u16string image = Utf16(QString::fromUtf8(macros[i].imageName));
        if (bind(id.c_str(), HostMacros::ActionFor(i), image.c_str()) == 0)
            bound.append(QString::fromUtf8(macros[i].commandId));
    }
    context.report(QStringLiteral("host: SetzuvoShortcutAction bound %1").arg(bound.join(QStringLiteral(", "))));

    static bool shortcutsAdded = false;
    if (!shortcutsAdded) {
        shortcutsAdded = true;
        for (const ProgramShortcut& shortcut : ProgramShortcuts) {
            auto* action = new QAction(QString::fromUtf8(shortcut.name), &context.window);
            action->setShortcut(QKeySequence(shortcut.keys));
            context.window.addAction(action);
            QObject::connect(action, &QAction::triggered, &context.window, [&context, name = action->text()] {
                lastProgramShortcut = name;
                context.report(QStringLiteral("host: the program's own shortcut %1 ran").arg(name));
            });
        }
    }
    return true;
}

QString LastCommand()
{
    return lastCommand;
}

QString LastProgramShortcut()
{
    return lastProgramShortcut;
}

} // namespace ShortcutMacros
