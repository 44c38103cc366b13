// Translation between Qt's key events and virtual key codes and modifier
// flags.
#include "platform/HostWindows.h"
#include "platform/KeyCodes.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace zuvo;

namespace {

struct QtKeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<quint16> code;
};

class FromQtKey : public ::testing::TestWithParam<QtKeyCase> {};

TEST_P(FromQtKey, GivesTheKeysVirtualKeyCode)
{
    const QtKeyCase& c = GetParam();
    EXPECT_EQ(KeyCodes::FromQtKey(c.key, c.modifiers), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FromQtKey,
    ::testing::Values(QtKeyCase{Qt::Key_A, Qt::NoModifier, 0}, QtKeyCase{Qt::Key_A, Qt::ShiftModifier, 0},
                      QtKeyCase{Qt::Key_M, Qt::ControlModifier, 46}, QtKeyCase{Qt::Key_K, Qt::NoModifier, 40},
                      QtKeyCase{Qt::Key_Space, Qt::MetaModifier, 49}, QtKeyCase{Qt::Key_Return, Qt::NoModifier, 36},
                      QtKeyCase{Qt::Key_Enter, Qt::KeypadModifier, 76}, QtKeyCase{Qt::Key_Escape, Qt::ShiftModifier, 53},
                      QtKeyCase{Qt::Key_Tab, Qt::NoModifier, 48}, QtKeyCase{Qt::Key_Backtab, Qt::ShiftModifier, 48},
                      QtKeyCase{Qt::Key_Backspace, Qt::NoModifier, 51}, QtKeyCase{Qt::Key_Delete, Qt::NoModifier, 117},
                      // The digits follow the keyboard, not the digit order.
                      QtKeyCase{Qt::Key_5, Qt::NoModifier, 23}, QtKeyCase{Qt::Key_6, Qt::NoModifier, 22},
                      QtKeyCase{Qt::Key_0, Qt::NoModifier, 29},
                      // Shifted symbols are their keys.
                      QtKeyCase{Qt::Key_Exclam, Qt::ShiftModifier, 18}, QtKeyCase{Qt::Key_Plus, Qt::ShiftModifier, 24},
                      QtKeyCase{Qt::Key_Underscore, Qt::ShiftModifier, 27},
                      QtKeyCase{Qt::Key_BraceRight, Qt::ShiftModifier, 30}, QtKeyCase{Qt::Key_Greater, Qt::ShiftModifier, 47},
                      QtKeyCase{Qt::Key_AsciiTilde, Qt::ShiftModifier, 50},
                      // The keypad goes by the keypad modifier.
                      QtKeyCase{Qt::Key_5, Qt::KeypadModifier, 87}, QtKeyCase{Qt::Key_Plus, Qt::KeypadModifier, 69},
                      QtKeyCase{Qt::Key_Period, Qt::KeypadModifier, 65}, QtKeyCase{Qt::Key_Period, Qt::NoModifier, 47},
                      QtKeyCase{Qt::Key_Asterisk, Qt::KeypadModifier, 67}, QtKeyCase{Qt::Key_Asterisk, Qt::ShiftModifier, 28},
                      // Navigation keys have codes but, for the command registry, no key.
                      QtKeyCase{Qt::Key_Left, Qt::KeypadModifier, 123}, QtKeyCase{Qt::Key_Up, Qt::NoModifier, 126},
                      QtKeyCase{Qt::Key_F1, Qt::NoModifier, 122}, QtKeyCase{Qt::Key_Home, Qt::NoModifier, 115},
                      QtKeyCase{Qt::Key_Control, Qt::ControlModifier, 55}, QtKeyCase{Qt::Key_Meta, Qt::MetaModifier, 59},
                      // No key of the keyboard.
                      QtKeyCase{Qt::Key_Launch0, Qt::NoModifier, std::nullopt},
                      QtKeyCase{0x0416 /* Cyrillic Zhe */, Qt::NoModifier, std::nullopt}));

TEST(KeyCodes, ScanCodesFollowThePhysicalKey)
{
    // XKB key codes are the Linux input codes plus 8.
    EXPECT_EQ(KeyCodes::FromScanCode(30 + 8), 0);  // A
    EXPECT_EQ(KeyCodes::FromScanCode(44 + 8), 6);  // the key left of X: Z on a US layout, Y on a German one
    EXPECT_EQ(KeyCodes::FromScanCode(57 + 8), 49); // Space
    EXPECT_EQ(KeyCodes::FromScanCode(1 + 8), 53);  // Escape
    EXPECT_EQ(KeyCodes::FromScanCode(96 + 8), 76); // keypad Enter
    EXPECT_EQ(KeyCodes::FromScanCode(103 + 8), 126);
    EXPECT_EQ(KeyCodes::FromScanCode(0), std::nullopt);
    EXPECT_EQ(KeyCodes::FromScanCode(255), std::nullopt);
    EXPECT_EQ(KeyCodes::FromScanCode(100000), std::nullopt);
}

TEST(KeyCodes, AnEventWithoutAScanCodeGoesByItsQtKey)
{
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QStringLiteral("k"));
    EXPECT_EQ(KeyCodes::VirtualKeyCode(event), 40);
    const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(KeyCodes::VirtualKeyCode(keypad), 76);
}

TEST(KeyCodes, ModifiersFollowQtsConventionForTheMac)
{
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::NoModifier), 0u);
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::ControlModifier), MacModifier::Command);
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::MetaModifier), MacModifier::Control);
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::AltModifier), MacModifier::Option);
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::ShiftModifier | Qt::ControlModifier), 0x120000u);
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::KeypadModifier), MacModifier::NumericPad);
    EXPECT_EQ(KeyCodes::ModifierFlags(Qt::GroupSwitchModifier), 0u);

    EXPECT_EQ(KeyCodes::QtModifiers(0x120000), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(KeyCodes::QtModifiers(MacModifier::Control | MacModifier::Option), Qt::MetaModifier | Qt::AltModifier);
    // Caps Lock, Fn and Help have no Qt modifier.
    EXPECT_EQ(KeyCodes::QtModifiers(MacModifier::CapsLock | MacModifier::Function | MacModifier::Help), Qt::NoModifier);
    EXPECT_EQ(KeyCodes::ModifierFlags(KeyCodes::QtModifiers(0xFF0000)), 0x3E0000u);
}

TEST(KeyCodes, KeysToSendCarryTheirUsLayoutText)
{
    auto m = KeyCodes::ToQtKey(46, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->key, Qt::Key_M);
    EXPECT_EQ(m->text, QStringLiteral("m"));
    EXPECT_EQ(KeyCodes::ToQtKey(46, MacModifier::Shift)->text, QStringLiteral("M"));
    EXPECT_EQ(KeyCodes::ToQtKey(18, MacModifier::Shift)->text, QStringLiteral("!"));
    // A shortcut types no text.
    EXPECT_TRUE(KeyCodes::ToQtKey(46, MacModifier::Command | MacModifier::Shift)->text.isEmpty());
    EXPECT_EQ(KeyCodes::ToQtKey(76, 0)->key, Qt::Key_Enter);
    EXPECT_EQ(KeyCodes::ToQtKey(52, 0), std::nullopt);
    EXPECT_EQ(KeyCodes::ToQtKey(0xF700, 0), std::nullopt);
}

TEST(KeyCodes, EveryKeyToSendComesBackAsItsCode)
{
    for (quint16 code = 0; code < 128; ++code) {
        const auto key = KeyCodes::ToQtKey(code, 0);
        if (!key)
            continue;
        // The right-hand modifier keys and the Japanese underscore share their
        // Qt key with another key.
        if (code == 54 || code == 60 || code == 62 || code == 94)
            continue;
        const auto plain = KeyCodes::FromQtKey(key->key, Qt::NoModifier);
        const auto keypad = KeyCodes::FromQtKey(key->key, Qt::KeypadModifier);
        EXPECT_TRUE(plain == code || keypad == code) << code;
    }
}

// A widget that notes the keys it gets, in order.
class KeyLog : public QWidget {
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(QStringLiteral("down ") + QKeySequence(event->key()).toString()); }
    void keyReleaseEvent(QKeyEvent* event) override { keys.append(QStringLiteral("up ") + QKeySequence(event->key()).toString()); }
};

TEST(PostToFocusWindow, KeysSentAsAWindowClosesWaitForTheMainWindowToHaveTheFocus)
{
    // Start-up follows which window was active when.
    HostWindows::StartTracking();
    // The program's window with its own Command+B (Qt's Ctrl+B).
    QWidget program;
    program.setWindowTitle(QStringLiteral("Presentation1"));
    auto* slide = new KeyLog;
    slide->setFocusPolicy(Qt::StrongFocus);
    (new QVBoxLayout(&program))->addWidget(slide);
    int bold = 0;
    auto* action = new QAction(&program);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    program.addAction(action);
    QObject::connect(action, &QAction::triggered, [&bold] { ++bold; });
    program.show();
    program.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program));
    slide->setFocus();

    // A window of ours takes the focus, then closes; nothing has it now.
    QWidget panel;
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.hide();
    ASSERT_FALSE(program.isActiveWindow());

    EXPECT_TRUE(KeyCodes::PostToFocusWindow(11, MacModifier::Command, true)); // B
    EXPECT_TRUE(KeyCodes::PostToFocusWindow(11, MacModifier::Command, false));
    EXPECT_TRUE(KeyCodes::PostToFocusWindow(0, 0, true)); // A
    QCoreApplication::processEvents();
    EXPECT_EQ(bold, 0);
    EXPECT_TRUE(slide->keys.isEmpty()) << "held while the program is not active";

    program.activateWindow();
    ASSERT_TRUE(zuvo::test::PumpUntil([slide] { return slide->keys.size() == 2; }));
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(slide->keys, (QStringList{"up B", "down A"}));

    // With the program active the keys go at once.
    EXPECT_TRUE(KeyCodes::PostToFocusWindow(0, 0, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(slide->keys.last(), QStringLiteral("up A"));
}

} // namespace
