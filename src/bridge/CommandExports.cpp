// Commands and shortcuts: the registry's set-up, the host's actions, running
// a command by id, and the modifier key held.
#include "bridge/ExportGuard.h"
#include "platform/KeyCodes.h"
#include "commands/KeyEvent.h"
#include "core/Logger.h"
#include "commands/ShortcutManager.h"
#include "core/MainThread.h"
#include "searchbar/SearchbarHelper.h"
#include "core/UnsafeHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

int32_t InitializeZuvoShortcuts(ZuvoShortcutPredicate shortcutsEnabled, ZuvoShortcutPredicate modifierFreeAllowed)
{
    return GuardedExport("InitializeZuvoShortcuts(enableCallback:modifierFreeAllowedCallback:)", int32_t(-1), [&] {
        // The table's search-bar command opens the bar through this hook.
        SearchbarHelper::RegisterHooks();
        ShortcutManager::Initialize(shortcutsEnabled, modifierFreeAllowed);
        return int32_t(0);
    });
}

int32_t SetzuvoShortcutAction(const ZuvoChar* id, ZuvoCommandAction action, const ZuvoChar* imageName)
{
    return GuardedExport("SetzuvoShortcutAction(idPtr:action:imgNamePtr:)", int32_t(-1), [&] {
        if (id == nullptr || action == nullptr || imageName == nullptr)
            return int32_t(-1);
        ShortcutManager::SetShortcutAction(UnsafeHelper::GetNullTerminatedUTF16String(id),
                                           UnsafeHelper::GetNullTerminatedUTF16String(imageName), action);
        return int32_t(0);
    });
}

int32_t CallActionById(const ZuvoChar* idPtr)
{
    return GuardedExport("CallActionById(idPtr:)", int32_t(-1), [&] {
        if (idPtr == nullptr)
            return int32_t(-1);
        const QString id = UnsafeHelper::GetNullTerminatedUTF16String(idPtr);
        const auto found = StaticHelper::RibbonItems.constFind(id);
        if (found == StaticHelper::RibbonItems.constEnd()) {
            Logger::Error(QStringLiteral("Id Not Found: ") + id, false, QStringLiteral("CallActionById(idPtr:)"));
            return int32_t(0);
        }
        // After the macro that called this has finished.
        StaticHelper::ForceInvokeOnMainThread(false, [item = *found] { item->InvokeAction(); });
        return int32_t(0);
    });
}

int32_t GetPressedModifier(void)
{
    return GuardedExport("GetPressedModifier()", int32_t(0), [] {
        return static_cast<int32_t>(ModifierKeys::HeldAlone(KeyCodes::CurrentModifierFlags()));
    });
}

} // extern "C"
