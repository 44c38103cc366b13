/*
 * Defines the command registry and fills it. AddRibbonItem encodes each key sequence as hex
 * through CreateHexStringSequence, rejects repeated ids and clashing shortcuts, then stores the
 * new RibbonItem in RibbonItems, in shortcutsDict and, when shown, in SearchBarItems.
 * SetShortcutAction later binds the host's function pointers to commands found by FindCommand,
 * which also consults a small table of host-bound commands. HandleKeyPress takes key presses: it
 * appends each key's hex to pressedKeys, looks up the longest matching suffix under the current
 * modifiers and queues that command's action on the main thread.
 */
#include "commands/ShortcutManager.h"

#include "core/AuthenticationManager.h"
#include "platform/MsgBoxState.h"
#include "platform/KeyCodes.h"
#include "core/Logger.h"
#include "commands/SelectionContext.h"
#include "core/SettingsHelper.h"
#include "core/MainThread.h"
#include "boundary/VbaBool.h"

namespace zuvo {

QHash<QString, RibbonItemRef> StaticHelper::RibbonItems;
QList<RibbonItemRef> StaticHelper::SearchBarItems;

const QStringList ShortcutManager::MultiSelectEnable = {
    QStringLiteral("btnDeactivateMultiSelection"),
    QStringLiteral("btnSWidth"),
    QStringLiteral("btnSHeight"),
    QStringLiteral("btnSSize"),
    QStringLiteral("btnAlignShapesAngle"),
    QStringLiteral("btnObjectsAlignLeftSmart"),
    QStringLiteral("btnObjectsAlignBottomSmart"),
    QStringLiteral("btnObjectsAlignCenterHorizontalSmart"),
    QStringLiteral("btnObjectsAlignRightSmart"),
    QStringLiteral("btnObjectsAlignTopSmart"),
    QStringLiteral("btnObjectsAlignMiddleVerticalSmart"),
    QStringLiteral("btnBoldMultiSelectMode"),
    QStringLiteral("btnItalicMultiSelectMode"),
    QStringLiteral("btnUnderlineMultiSelectMode"),
    QStringLiteral("btnIncreaseFontSizeMultiSelectMode"),
    QStringLiteral("btnDecreaseFontSizeMultiSelectMode"),
    QStringLiteral("btnHighlightText"),
    QStringLiteral("btnChangeIcons"),
    QStringLiteral("btnEncloseIcons"),
    QStringLiteral("btnEditMargins"),
    QStringLiteral("btnSelectAllText"),
};

const QStringList ShortcutManager::shortcutsEnable = {QStringLiteral("btnChangeIcons"), QStringLiteral("btnEncloseIcons")};

namespace {

const QString SearchBarId = QStringLiteral("btnSearchBar");
// Counts keys, not hex digits, in the checks of AddRibbonItem.
constexpr int MaxKeySequenceLength = 10;
// The buffer keeps this many hex digits: five keys.
constexpr qsizetype MaxPressedKeys = 10;

// Log text such as "[B, C]", built from the declared case names.
QString KeysDescription(const QList<NSKey>& keys)
{
    QStringList names;
    for (NSKey key : keys)
        names.append(NSKeys::Name(key));
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

bool ShortcutsSettingOn()
{
    return SettingsHelper::Current().ShortcutsEnabled;
}

} // namespace

// Names follow table order, not the order of the bits: Command|Shift gives "[shift, command]", and
// zero gives "[]".
QString ShortcutManager::ModifierFlagsDescription(quint64 modifierKey)
{
    static const std::pair<quint64, const char*> Names[] = {
        {MacModifier::CapsLock, "capsLock"}, {MacModifier::Shift, "shift"},
        {MacModifier::Control, "control"},   {MacModifier::Option, "option"},
        {MacModifier::Command, "command"},   {MacModifier::NumericPad, "numericPad"},
        {MacModifier::Help, "help"},         {MacModifier::Function, "function"},
    };
    QStringList names;
    for (const auto& [bit, name] : Names) {
        if (modifierKey & bit)
            names.append(QString::fromLatin1(name));
    }
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString ShortcutManager::ShortcutsDictKey::description() const
{
    return QLatin1Char('(') + ModifierFlagsDescription(ModifierKey) + QStringLiteral(", ") + CharSequence
        + QLatin1Char(')');
}

// Hashes both fields, matching operator==, which compares both.
size_t qHash(const ShortcutManager::ShortcutsDictKey& key, size_t seed)
{
    return qHashMulti(seed, key.ModifierKey, key.CharSequence);
}

bool ShortcutManager::IsAllowedKey(NSKey key)
{
    const quint16 raw = NSKeys::RawValue(key);
    // Raw values 0x00 (A) to 0x2F (Period) plus Space at 0x31. Return at 0x24 passes, while Tab
    // 0x30, Grave 0x32, Escape and the keypad fail.
    return (raw >= NSKeys::RawValue(NSKey::A) && raw <= NSKeys::RawValue(NSKey::Period)) || key == NSKey::Space;
}

// Each key adds its "%02X" text, so [B, C] gives "0B08". With handledByZuvo false any key is
// accepted, and an empty list gives "".
QString ShortcutManager::CreateHexStringSequence(const QList<NSKey>& keySequence, bool handledByZuvo)
{
    QString hex;
    for (NSKey key : keySequence) {
        if (handledByZuvo && !IsAllowedKey(key)) {
            Logger::Error(NSKeys::Name(key) + QStringLiteral(" is not an allowed key!"),
                          QStringLiteral("CreateHexStringSequence(keySequence:handledByZuvo:)"));
            return QString();
        }
        hex += NSKeys::Hex(key);
    }
    return hex;
}

void ShortcutManager::AddRibbonItem(const QString& id, const QString& name, quint64 modifierKey,
                                    const QList<NSKey>& keySequence, RibbonItem::ActionType action,
                                    bool handledByZuvo, bool shownInSeachbar)
{
    const QString function =
        QStringLiteral("AddRibbonItem(id:name:modifierKey:keySequence:action:handledByZuvo:shownInSeachbar:)");
    // The id check comes first, so a repeated id is dropped before its sequence is examined, and
    // the existing item is left untouched.
    if (StaticHelper::RibbonItems.contains(id)) {
        // Reported only where it means something: the production build once
        // a user has signed in.
        if (AuthenticationManager::ServerToUse() == ServerType::Production
            && AuthenticationManager::authenticatedCount == 1)
            Logger::Error(QStringLiteral("Shortcut Id (") + id + QStringLiteral(" already exists!"), function);
        return;
    }
    if (keySequence.isEmpty()) {
        Logger::Error(QStringLiteral("KeySequence cannot be empty!"), function);
        return;
    }
    if (keySequence.size() > MaxKeySequenceLength) {
        Logger::Error(QStringLiteral("KeySequence cannot longer than ") + QString::number(MaxKeySequenceLength)
                          + QLatin1Char('!'),
                      function);
        return;
    }
    const QString hex = CreateHexStringSequence(keySequence, handledByZuvo);
    const ShortcutsDictKey key{modifierKey, hex};
    // A sequence that cannot be typed gets no shortcut entry at all: under
    // the empty key no typing could reach it, and it would block the next
    // such command.
    if (!hex.isEmpty()) {
        // A clash under the same modifiers and sequence rejects the whole command: it enters
        // neither the registry nor the search bar.
        if (const auto existing = shortcutsDict.constFind(key); existing != shortcutsDict.constEnd()) {
            Logger::Error(QStringLiteral("Shorcut's Keys already Exist with Id: ") + (*existing)->ID
                              + QStringLiteral("!: ") + id + QLatin1Char(':') + ModifierFlagsDescription(modifierKey)
                              + QLatin1Char(' ') + KeysDescription(keySequence),
                          function);
            return;
        }
    }
    // The constructor builds UserReadableString from hex, so a command registered without a
    // shortcut entry shows an empty one.
    auto item = std::make_shared<RibbonItem>(id, name, hex, modifierKey, std::move(action), handledByZuvo,
                                             shownInSeachbar);
    StaticHelper::RibbonItems.insert(id, item);
    if (!hex.isEmpty())
        shortcutsDict.insert(key, item);
    // Appending keeps SearchBarItems in registration order.
    if (item->ShownInSearchBar)
        StaticHelper::SearchBarItems.append(item);
}

void ShortcutManager::AddRibbonItem(const QString& id, const QString& name, bool shownInSeachbar)
{
    // A repeated id is skipped silently here, without the log of the other overload.
    if (StaticHelper::RibbonItems.contains(id))
        return;
    auto item = std::make_shared<RibbonItem>(id, name, shownInSeachbar);
    StaticHelper::RibbonItems.insert(id, item);
    if (item->ShownInSearchBar)
        StaticHelper::SearchBarItems.append(item);
}

void ShortcutManager::AddShortcutToItem(const RibbonItemRef& item, quint64 modifierKey,
                                        const QList<NSKey>& keySequence, bool handledByZuvo)
{
    if (!item)
        return;
    // The sequence length is not checked here; an empty list or a disallowed key both yield "" and
    // map nothing.
    const QString hex = CreateHexStringSequence(keySequence, handledByZuvo);
    // No typing reaches an empty sequence.
    if (hex.isEmpty())
        return;
    const ShortcutsDictKey key{modifierKey, hex};
    if (const auto existing = shortcutsDict.constFind(key); existing != shortcutsDict.constEnd()) {
        Logger::Error(QStringLiteral("Shorcut's Keys already Exist with Id: ") + (*existing)->ID + QStringLiteral("!: ")
                          + ModifierFlagsDescription(modifierKey) + QLatin1Char(' ') + KeysDescription(keySequence),
                      QStringLiteral("AddShortcutToItem(item:modifierKey:keySequence:handledByZuvo:)"));
        return;
    }
    // The item need not be in the registry, and its CharSequence and UserReadableString keep
    // describing only its own shortcut.
    shortcutsDict.insert(key, item);
}

void ShortcutManager::SetShortcutAction(const QString& id, const QString& imgName, HostAction action)
{
    // An empty id is logged and ignored; an id found nowhere returns without a log.
    if (id.isEmpty()) {
        Logger::Error(QStringLiteral("'") + id + QStringLiteral("' cannot be null or whitespace."),
                      QStringLiteral("SetShortcutAction(id:imgName:action:)"));
        return;
    }
    const RibbonItemRef item = FindCommand(id);
    if (!item)
        return;
    // The first action bound wins. A later call keeps the existing one yet still updates the image
    // name, as it also does when action is null.
    if (!item->Action && action != nullptr)
        item->SetAction([action] { action(); });
    item->SetImageName(imgName);
}

const QHash<QString, RibbonItemRef>& ShortcutManager::HostBoundCommands()
{
    // Main thread only, as the registry.
    static const QHash<QString, RibbonItemRef> commands = [] {
        QHash<QString, RibbonItemRef> made;
        const std::pair<const char*, const char*> table[] = {
            {"btnRemoveAgenda", "Remove Agenda"},
            {"btnAddAgendaChapter", "Add Chapter"},
            {"btnAddAgendaSubChapter", "Add Sub Chapter"},
            {"btnPromoteAgendaChapter", "Promote"},
            {"btnDemoteAgendaChapter", "Demote"},
        };
        for (const auto& [id, name] : table)
            made.insert(QString::fromLatin1(id),
                        std::make_shared<RibbonItem>(QString::fromLatin1(id), QString::fromLatin1(name), false));
        return made;
    }();
    return commands;
}

RibbonItemRef ShortcutManager::FindCommand(const QString& id)
{
    // The registry wins over the host-bound table for the same id; QHash::value returns a null
    // pointer when neither holds it.
    if (const auto found = StaticHelper::RibbonItems.constFind(id); found != StaticHelper::RibbonItems.constEnd())
        return *found;
    return HostBoundCommands().value(id);
}

bool ShortcutManager::ShortcutsEnabled()
{
    // No callback or no current user means disabled, without calling into the macro code.
    if (_shortcutsEnabledCallback == nullptr || UserLicense::CurrentUser() == nullptr)
        return false;
    return ReadVbaBool(_shortcutsEnabledCallback());
}

bool ShortcutManager::ModifierFreeAllowed()
{
    if (_modifierFreeAllowedCallback == nullptr)
        return false;
    return ReadVbaBool(_modifierFreeAllowedCallback());
}

bool ShortcutManager::HandleKeyPress(quint64 modifier, NSKey key, bool logged)
{
    // A sequence is made of keys pressed with exactly the same modifiers.
    if (modifier != lastModifierKeys) {
        // Changing the modifier set restarts the sequence: Command+B then Shift+C leaves only "08"
        // in the buffer.
        lastModifierKeys = modifier;
        pressedKeys.clear();
    }
    if (pressedKeys.size() >= MaxPressedKeys)
        pressedKeys.remove(0, 2);
    pressedKeys += NSKeys::Hex(key);

    // The longest registered sequence that ends with the newest key.
    RibbonItemRef item;
    // Offset 0 tries the whole buffer, the longest candidate, and each step drops the oldest key.
    // With "0B08" under Command, "0B08" is tried before "08", and the first hit ends the loop.
    for (qsizetype offset = 0; offset < pressedKeys.size() && !item; offset += 2)
        item = shortcutsDict.value(ShortcutsDictKey{modifier, pressedKeys.mid(offset)});

    if (!item)
        return modifier == 0 && ShortcutsSettingOn();

    if (!logged) {
        // Nobody is signed in: the search-bar shortcut asks the macro code to
        // sign the user in; nothing else runs.
        if (item->ID == SearchBarId && !UserLicense::isSigningIn) {
            if (const auto signIn = AuthenticationManager::vbaSignInFunction.load())
                signIn();
            MsgBoxState::shown = false;
            return true;
        }
        // While nobody is signed in, any other match is handed back to the program.
        return false;
    }

    Logger::Info(QStringLiteral("Shortcut used : ") + item->UserReadableString
                     + QStringLiteral(" - Function initiated : ") + item->Name,
                 QStringLiteral("HandleKeyPress(modifier:key:logged:)"));
    // Unhandled commands are still logged, but their keys pass on and the buffer is kept.
    if (!item->HandledByZuvo)
        return false;
    // The search bar opens even with shortcuts switched off in the settings.
    if (item->ID != SearchBarId && !ShortcutsSettingOn())
        return false;
    if (item->ID != SearchBarId)
        SelectionContext::lastUsedFeature(item->ID);
    // After this key press has been dealt with: an action that opens a
    // modal window must not run inside the key handling.
    StaticHelper::ForceInvokeOnMainThread(false, [item] { item->InvokeAction(); });
    // Clearing after a match stops the matched keys from starting the next sequence.
    pressedKeys.clear();
    return true;
}

} // namespace zuvo
