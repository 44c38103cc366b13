#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace zuvo {

class RibbonItem;
// One instance per command, shared by the registry by id, the search-bar
// list and the shortcut dictionary.
using RibbonItemRef = std::shared_ptr<RibbonItem>;

namespace StaticHelper {
// The command registry, filled once by the built-in command table: every
// command by its id, and the commands the search bar offers, in registration
// order. Nothing is ever removed. Main thread only.
extern QHash<QString, RibbonItemRef> RibbonItems;
extern QList<RibbonItemRef> SearchBarItems;
} // namespace StaticHelper

// One command of the add-in: its id, display name, keyboard shortcut (a key
// sequence plus modifier flags), the action bound to it, the shortcut as the
// user reads it, and its icon. Two items are equal when their ids are.
// Made, changed and run on the main thread.
class RibbonItem : public std::enable_shared_from_this<RibbonItem> {
public:
    using ActionType = std::function<void()>;

    // The icon of a command that names none.
    static inline const QString DefaultImgName = QStringLiteral("beta");

    // A command without a shortcut.
    RibbonItem(const QString& id, const QString& name, bool shownInSearchBar);
    // A command with a shortcut: CharSequence holds two hex digits per key
    // (NSKey raw values), ModifierKey the modifier flags. The readable
    // shortcut is built here, once.
    RibbonItem(const QString& ID, const QString& Name, const QString& CharSequence, quint64 ModifierKey,
               bool HandledByZuvo);
    RibbonItem(const QString& ID, const QString& Name, const QString& CharSequence, quint64 ModifierKey,
               ActionType Action, bool HandledByZuvo, bool ShownInSearchBar);

    const QUuid id = QUuid::createUuid(); // identity of a list row
    QString ID;
    QString Name;
    QString CharSequence;
    quint64 ModifierKey = 0;
    ActionType Action;
    QString UserReadableString;
    // True: a typed shortcut runs the action here; false: the keys go on to
    // the program.
    bool HandledByZuvo = true;
    bool ShownInSearchBar = true;
    QString ImgName = DefaultImgName;

    // Runs the action at once, recording the command as used last (except
    // the search-bar command); without an action, only logs.
    void InvokeAction();
    // Closes the search bar, then runs the action on a later pass of the
    // main loop; the queued call holds the item until then.
    void InvokeFromSearchBar();
    void SetAction(ActionType action) { Action = std::move(action); }
    // The trimmed name, or DefaultImgName for a blank one.
    void SetImageName(const QString& imgName);

    // ID + ": " + UserReadableString.
    QString description() const;

    friend bool operator==(const RibbonItem& a, const RibbonItem& b) { return a.ID == b.ID; }

    // "⌘", "Option", "CTRL", "Shft" for the flags held, in that order, joined
    // by "+"; other bits add nothing.
    static QString ModifierToUserReadableString(quint64 key);

private:
    void BuildUserReadableString();
};

inline size_t qHash(const RibbonItem& item, size_t seed = 0)
{
    return ::qHash(item.ID, seed);
}

} // namespace zuvo

template <>
struct std::hash<zuvo::RibbonItem> {
    size_t operator()(const zuvo::RibbonItem& item) const noexcept { return ::qHash(item.ID); }
};
