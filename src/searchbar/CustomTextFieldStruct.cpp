/*
 * Wraps a borderless, unwrapped plain-text edit as a single-line field and keeps a text observable
 * equal to its raw text after every change. Key presses go through the inner view. Modifier keys
 * update the held set and append the names of the modifiers just pressed. Other keys go first to
 * the key-down delegate and stop there when it handles them. A typed character above ASCII whose
 * virtual key code is in the character table becomes that table's letter, added at the end of the
 * text. Each path logs the key code to the events file.
 */
#include "searchbar/CustomTextFieldStruct.h"

#include "platform/KeyCodes.h"
#include "core/Logger.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace zuvo {

namespace {

const QString EventsFile = QStringLiteral("events.txt");

// A key with no virtual key code is logged as -1.
QString KeyCodeText(const QKeyEvent& event)
{
    const auto code = KeyCodes::VirtualKeyCode(event);
    return code ? QString::number(*code) : QStringLiteral("-1");
}

// The modifier flag of a modifier key, 0 for any other key. Caps Lock and
// Fn append nothing, so they count as none.
quint64 ModifierOfKey(int key)
{
    // By Qt's default mapping on macOS, Key_Control is the Command key and Key_Meta the Control
    // key, hence the crossed pairs.
    switch (key) {
    case Qt::Key_Control:
        return MacModifier::Command;
    case Qt::Key_Meta:
        return MacModifier::Control;
    case Qt::Key_Alt:
        return MacModifier::Option;
    case Qt::Key_Shift:
        return MacModifier::Shift;
    default:
        return 0;
    }
}

// AltGr, Super and Hyper also count as modifier keys: they go to flagsChanged but carry no flag,
// so they add no name.
bool IsModifierKey(int key)
{
    return ModifierOfKey(key) != 0 || key == Qt::Key_CapsLock || key == Qt::Key_AltGr || key == Qt::Key_Super_L
        || key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R;
}

// The only flags that are kept in heldModifiers and passed to flagsChanged; other modifier bits
// are masked off.
constexpr quint64 NamedModifiers =
    MacModifier::Command | MacModifier::Option | MacModifier::Control | MacModifier::Shift;

} // namespace

// The view is created in the initializer list so the body can configure it. A null observable
// means the text starts empty and edits are not mirrored.
CustomTextFieldStruct::CustomTextFieldStruct(TextObservable* textObservable, KeyDownDelegate keyDown, QWidget* parent)
    : QWidget(parent), observable(textObservable), textView(new NSCustomTextView(this))
{
    textView->keyDownDel = std::move(keyDown);
    textView->textObservable = textObservable;

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textView);
    setFocusProxy(textView);

    if (textObservable != nullptr)
        textView->setPlainText(textObservable->text());
    // The coordinator: the observable follows every edit of the view, with
    // the text as typed. toPlainText() would turn a no-break space into a
    // plain one, which separates words in a search.
    connect(textView, &QPlainTextEdit::textChanged, this, [this] {
        if (observable != nullptr)
            observable->setText(textView->document()->toRawText());
    });

    QPalette palette = textView->palette();
    palette.setColor(QPalette::Base, QColor(56, 42, 42));
    palette.setColor(QPalette::Window, QColor(56, 42, 42));
    palette.setColor(QPalette::Text, Qt::white);
    textView->setPalette(palette);
    QFont font = textView->font();
    font.setPixelSize(17);
    textView->setFont(font);
}

// Built once on first use and shared by every call.
const QHash<quint16, QChar>& CustomTextFieldStruct::characterDictionary()
{
    static const QHash<quint16, QChar> table = {
        {0, u'a'},  {11, u'b'}, {8, u'c'},  {2, u'd'},  {14, u'e'}, {3, u'f'},  {5, u'g'},
        {4, u'h'},  {34, u'i'}, {38, u'j'}, {40, u'k'}, {37, u'l'}, {46, u'm'}, {45, u'n'},
        {31, u'o'}, {35, u'p'}, {12, u'q'}, {15, u'r'}, {1, u's'},  {17, u't'}, {32, u'u'},
        {9, u'v'},  {13, u'w'}, {7, u'x'},  {16, u'y'}, {6, u'z'},
    };
    return table;
}

// Names always come in the order Command, Option, Control, Shift, whatever order the keys went
// down in: flags with Command and Shift give "⌘+Shft+".
QString CustomTextFieldStruct::ModifierNames(quint64 flags)
{
    QString names;
    if (flags & MacModifier::Command)
        names += QStringLiteral("⌘+");
    if (flags & MacModifier::Option)
        names += QStringLiteral("Option+");
    if (flags & MacModifier::Control)
        names += QStringLiteral("CTRL+");
    if (flags & MacModifier::Shift)
        names += QStringLiteral("Shft+");
    return names;
}

CustomTextFieldStruct::NSCustomTextView::NSCustomTextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(0);
    // Tab stays with the view as a key instead of moving focus.
    setTabChangesFocus(false);
}

// Inserts at the end of the document whatever the cursor's position, then moves the cursor there.
void CustomTextFieldStruct::NSCustomTextView::appendAtEnd(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    setTextCursor(cursor);
}

void CustomTextFieldStruct::NSCustomTextView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (IsModifierKey(key)) {
        // The modifiers reported with a modifier's own press may lack that modifier, so its flag
        // is added: holding Command and pressing Shift gives Command and Shift.
        const quint64 flags = KeyCodes::ModifierFlags(event->modifiers()) | ModifierOfKey(key);
        flagsChanged(*event, flags & NamedModifiers);
        return;
    }
    // A key pressed with modifiers held also tells which are held, should a
    // release have gone to another window.
    heldModifiers = KeyCodes::ModifierFlags(event->modifiers()) & NamedModifiers;

    const QString code = KeyCodeText(*event);
    if (keyDownDel && keyDownDel(*event)) {
        // The delegate may have closed the bar; nothing here touches this
        // view any more.
        Logger::logToTextFile(QStringLiteral("Text field struct error: ") + code, EventsFile);
        return;
    }

    const QString characters = event->text();
    // The first code point of the text, read as UCS-4 so that a surrogate pair counts as one; an
    // empty text counts as 0.
    const char32_t first = characters.isEmpty() ? 0 : QStringView(characters).toUcs4().value(0, 0);
    if (first > 127) {
        Logger::logToTextFile(QStringLiteral("Text field struct change text: ") + code, EventsFile);
        const auto virtualKey = KeyCodes::VirtualKeyCode(*event);
        // An event with no virtual key code counts as not found.
        const auto letter = virtualKey ? characterDictionary().constFind(*virtualKey) : characterDictionary().cend();
        if (letter != characterDictionary().cend()) {
            appendAtEnd(QString(*letter));
            return;
        }
        // A character above ASCII with no table entry is inserted by QPlainTextEdit as typed.
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    Logger::logToTextFile(QStringLiteral("Text field struct super.keydown: ") + code, EventsFile);
    QPlainTextEdit::keyPressEvent(event);
}

void CustomTextFieldStruct::NSCustomTextView::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (IsModifierKey(key)) {
        // On release the key's own flag is removed, since the reported modifiers may still include
        // it.
        const quint64 flags = KeyCodes::ModifierFlags(event->modifiers()) & ~ModifierOfKey(key);
        flagsChanged(*event, flags & NamedModifiers);
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void CustomTextFieldStruct::NSCustomTextView::flagsChanged(const QKeyEvent& event, quint64 flags)
{
    // With Command held and new flags Command and Shift, newlyPressed is Shift; releasing Shift
    // afterwards gives newlyPressed 0.
    const quint64 newlyPressed = flags & ~heldModifiers;
    heldModifiers = flags;
    // heldModifiers is updated before the delegate is asked, so it stays right even when the
    // delegate handles the event.
    if (keyDownDel && keyDownDel(event))
        return;
    // Only a modifier that went down now adds its name: holding one, or
    // releasing one of several, adds nothing.
    const QString names = ModifierNames(newlyPressed);
    if (!names.isEmpty())
        appendAtEnd(names);
}

} // namespace zuvo
