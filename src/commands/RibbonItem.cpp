/*
 * Builds and runs one registry command. The shortcut constructors turn CharSequence into
 * UserReadableString through BuildUserReadableString, which reads the sequence two hex digits at a
 * time as NSKey cases and writes them after the modifier text. InvokeAction runs the bound action
 * at once and records the command as used last. InvokeFromSearchBar closes the bar first, then
 * queues InvokeAction on the main thread and keeps the item alive through a shared pointer.
 */
#include "commands/RibbonItem.h"

#include "platform/KeyCodes.h"
#include "core/Logger.h"
#include "commands/NSKey.h"
#include "commands/SearchBarHooks.h"
#include "commands/SelectionContext.h"
#include "core/MainThread.h"

#include <QStringList>

namespace zuvo {

namespace {

// Context name given to the logger for every error raised while parsing the key sequence.
const QString InitFunction = QStringLiteral("init(ID:Name:CharSequence:ModifierKey:HandledByZuvo:)");

// Digits and punctuation print as their characters, and every other case falls through to its
// declared name. So NSKey::A gives "A", KeypadEnter gives "KeypadEnter", and Quote and Grave,
// having no case here, print by name.
QString KeysToUserReadableString(NSKey key)
{
    switch (key) {
    case NSKey::D0:
        return QStringLiteral("0");
    case NSKey::D1:
        return QStringLiteral("1");
    case NSKey::D2:
        return QStringLiteral("2");
    case NSKey::D3:
        return QStringLiteral("3");
    case NSKey::D4:
        return QStringLiteral("4");
    case NSKey::D5:
        return QStringLiteral("5");
    case NSKey::D6:
        return QStringLiteral("6");
    case NSKey::D7:
        return QStringLiteral("7");
    case NSKey::D8:
        return QStringLiteral("8");
    case NSKey::D9:
        return QStringLiteral("9");
    case NSKey::Equal:
        return QStringLiteral("=");
    case NSKey::Minus:
        return QStringLiteral("-");
    case NSKey::RightBracket:
        return QStringLiteral("]");
    case NSKey::LeftBracket:
        return QStringLiteral("[");
    case NSKey::Semicolon:
        return QStringLiteral(";");
    case NSKey::Backslash:
        return QStringLiteral("\\");
    case NSKey::Comma:
        return QStringLiteral(",");
    case NSKey::Slash:
        return QStringLiteral("/");
    case NSKey::Period:
        return QStringLiteral(".");
    default:
        return NSKeys::Name(key);
    }
}

} // namespace

// No shortcut: CharSequence and UserReadableString stay empty and HandledByZuvo keeps its default
// true.
RibbonItem::RibbonItem(const QString& id, const QString& name, bool shownInSearchBar)
    : ID(id), Name(name), ShownInSearchBar(shownInSearchBar)
{
}

RibbonItem::RibbonItem(const QString& ID, const QString& Name, const QString& CharSequence, quint64 ModifierKey,
                       bool HandledByZuvo)
    : ID(ID), Name(Name), CharSequence(CharSequence), ModifierKey(ModifierKey), HandledByZuvo(HandledByZuvo)
{
    BuildUserReadableString();
}

RibbonItem::RibbonItem(const QString& ID, const QString& Name, const QString& CharSequence, quint64 ModifierKey,
                       ActionType Action, bool HandledByZuvo, bool ShownInSearchBar)
    : RibbonItem(ID, Name, CharSequence, ModifierKey, HandledByZuvo)
{
    // The parameters shadow the members, so this-> is what reaches the fields; the parameter
    // Action is moved from.
    this->Action = std::move(Action);
    this->ShownInSearchBar = ShownInSearchBar;
}

void RibbonItem::BuildUserReadableString()
{
    if (CharSequence.isEmpty())
        return;
    // Worked example: ModifierKey Command|Shift with CharSequence "0B08" starts the text as
    // "⌘+Shft+". Then 0x0B gives B and 0x08 gives C, so the result is "⌘+Shft+BC", with keys
    // joined by no separator.
    QString text = ModifierKey == 0 ? QString() : ModifierToUserReadableString(ModifierKey) + QLatin1Char('+');
    // Two hex digits per key; a last single digit is ignored.
    for (qsizetype i = 0; i + 2 <= CharSequence.size(); i += 2) {
        const QString pair = CharSequence.mid(i, 2);
        bool ok = false;
        const uint value = pair.toUInt(&ok, 16);
        if (!ok) {
            Logger::Error(pair + QStringLiteral(" cannot be parsed as an Integer!"), InitFunction);
            // A bad pair abandons the whole string, so UserReadableString keeps its earlier value,
            // which is empty when called from the constructor.
            return;
        }
        const auto key = NSKeys::FromRawValue(static_cast<quint16>(value));
        if (!key) {
            Logger::Error(pair + QStringLiteral(" of value: ") + QString::number(value)
                              + QStringLiteral(" can not be casted to NSKey"),
                          InitFunction);
            // A pair that names no case, such as "0A", is logged and skipped; the keys after it
            // still print.
            continue;
        }
        text += KeysToUserReadableString(*key);
    }
    UserReadableString = text;
}

QString RibbonItem::ModifierToUserReadableString(quint64 key)
{
    QStringList parts;
    if (key & MacModifier::Command)
        parts.append(QStringLiteral("⌘"));
    if (key & MacModifier::Option)
        parts.append(QStringLiteral("Option"));
    if (key & MacModifier::Control)
        parts.append(QStringLiteral("CTRL"));
    if (key & MacModifier::Shift)
        parts.append(QStringLiteral("Shft"));
    return parts.join(QLatin1Char('+'));
}

void RibbonItem::InvokeAction()
{
    if (!Action) {
        Logger::Error(QStringLiteral("Shortcut used : ") + UserReadableString + QStringLiteral(" - Function NotFound : ")
                          + Name,
                      QStringLiteral("InvokeAction()"));
        return;
    }
    if (ID != QLatin1String("btnSearchBar"))
        SelectionContext::lastUsedFeature(ID);
    // A copy: the action may rebind the command while it runs.
    const ActionType action = Action;
    action();
}

void RibbonItem::InvokeFromSearchBar()
{
    // The bar is closed, its lists emptied, before the command runs.
    SearchBarHooks::Close();
    RibbonItemRef self = weak_from_this().lock();
    // Without an owning shared pointer the lock yields null, so a copy is made for the queued call
    // to own, and the action then runs on that copy.
    if (!self)
        self = std::make_shared<RibbonItem>(*this);
    StaticHelper::ForceInvokeOnMainThread(false, [self] { self->InvokeAction(); });
}

void RibbonItem::SetImageName(const QString& imgName)
{
    const QString trimmed = imgName.trimmed();
    ImgName = trimmed.isEmpty() ? DefaultImgName : trimmed;
}

QString RibbonItem::description() const
{
    return ID + QStringLiteral(": ") + UserReadableString;
}

} // namespace zuvo
