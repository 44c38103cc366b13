#pragma once

#include "searchbar/TextObservable.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

namespace zuvo {

// The search bar's text entry. Every key press, and every press or release of
// a modifier key, goes first to the owner's key-down delegate; the field
// handles only what the delegate declines. On a layout that puts a character
// outside ASCII on a letter key it types the US layout's letter of that key
// instead, and a modifier newly pressed appends its name ("⌘+", "Option+",
// "CTRL+", "Shft+"), so that typing a command's shortcut finds it. Each key
// press writes a line to "events.txt". The typed text flows one way: from the
// field into the owner's TextObservable.
class CustomTextFieldStruct : public QWidget {
    Q_OBJECT
public:
    // True: the owner handled the key and the field does nothing more.
    using KeyDownDelegate = std::function<bool(const QKeyEvent&)>;

    CustomTextFieldStruct(TextObservable* textObservable, KeyDownDelegate keyDown, QWidget* parent = nullptr);

    // The text view that takes the keys.
    class NSCustomTextView : public QPlainTextEdit {
    public:
        explicit NSCustomTextView(QWidget* parent = nullptr);

        KeyDownDelegate keyDownDel;
        QPointer<TextObservable> textObservable;

    protected:
        void keyPressEvent(QKeyEvent* event) override;
        void keyReleaseEvent(QKeyEvent* event) override;

    private:
        // A modifier key went down or up; flags are the modifiers held now.
        void flagsChanged(const QKeyEvent& event, quint64 flags);
        void appendAtEnd(const QString& text);

        // The modifiers held at the last modifier change.
        quint64 heldModifiers = 0;
    };

    NSCustomTextView* theTextView() const { return textView; }
    TextObservable* textObservable() const { return observable; }

    // Key code -> the letter the US (ANSI) layout has on that key, for the 26
    // letter keys.
    static const QHash<quint16, QChar>& characterDictionary();
    // The names a newly pressed modifier appends, in the order Command,
    // Option, Control, Shift.
    static QString ModifierNames(quint64 flags);

private:
    QPointer<TextObservable> observable;
    NSCustomTextView* textView;
};

} // namespace zuvo
