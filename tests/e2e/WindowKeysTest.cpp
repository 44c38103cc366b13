// Return and Escape in the windows that handle them with a key monitor of
// their own, delivered as the window system delivers keys: to the window,
// whichever control has the focus, while the shortcuts' monitor runs for a
// signed-in user with shortcuts switched on (it keeps any plain key that no
// text field has the focus for).
#include "E2E.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace zuvo::test;

namespace {

class KeysEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Home().isValid());
        StartedBackend();
        RememberSignedInUser(Home());
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeAddin)(), 0);
        ASSERT_EQ(ZUVO_EXPORT_FN(SignInSilent)([](VbaBool success) { signedIn = success != 0 ? 1 : 0; }), 0);
        ASSERT_TRUE(PumpUntil([] { return signedIn >= 0; }, 30s));
        ASSERT_EQ(signedIn, 1);
        ASSERT_EQ(ZUVO_EXPORT_FN(InitializeZuvoShortcuts)(Yes, Yes), 0);
    }

    static inline int signedIn = -1;
};
const auto* environment = ::testing::AddGlobalTestEnvironment(new KeysEnvironment);

// A key pressed and released on the window, as the window system sends it:
// the application finds the focused control itself.
void PressInWindow(QWidget* window, Qt::Key key)
{
    ASSERT_NE(window->windowHandle(), nullptr);
    QTest::keyClick(window->windowHandle(), key);
}

QAbstractButton* Button(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && (button->text() == text || button->accessibleName() == text))
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Where the focus is when the key comes: a control the user clicked, or none
// at all (the window itself).
struct Focus {
    const char* name;
    std::function<void(QWidget* window)> put;
};

Focus ClickOn(const char* text)
{
    return {text, [text](QWidget* window) {
                if (QAbstractButton* button = Button(window, QString::fromLatin1(text))) {
                    Click(button);
                    EXPECT_TRUE(button->hasFocus() || button->focusPolicy() == Qt::NoFocus) << text;
                }
            }};
}

void PrintTo(const Focus& focus, std::ostream* os)
{
    *os << focus.name;
}

const Focus BareWindow{"the bare window", [](QWidget* window) {
                           if (QWidget* focused = window->focusWidget())
                               focused->clearFocus();
                           EXPECT_EQ(window->focusWidget(), nullptr);
                       }};

// Runs the step on the window once it has the keyboard, from inside the
// modal loop that the export runs.
void WhenActive(const QString& title, std::function<void(QWidget*)> step)
{
    WhenReady([title] { return FindWindow(title) != nullptr && FindWindow(title)->isActiveWindow(); },
              [title, step] { step(FindWindow(title)); });
}

class Watchdog {
public:
    Watchdog()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a window was still open after 10 s";
            ZUVO_EXPORT_FN(closeAllWindows)();
        });
        timer.start(10000);
    }

private:
    QTimer timer;
};

class WindowKeys : public ::testing::TestWithParam<Focus> {
protected:
    void TearDown() override
    {
        ZUVO_EXPORT_FN(closeAllWindows)();
        Pump();
    }
};

// Resize Selection: Return confirms, Escape cancels, wherever the focus is.
TEST_P(WindowKeys, ResizeSelectionConfirmsOnReturnAndCancelsOnEscape)
{
    const QString title = QStringLiteral("Resize Selection");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Watchdog watchdog;
        WhenActive(title, [key](QWidget* window) {
            GetParam().put(window);
            PressInWindow(window, key);
        });
        float value = -7;
        int32_t type = -7, position = -7, options = -7;
        const int32_t result = ZUVO_EXPORT_FN(ShowMagicResize)(&value, &type, &position, &options, 144, 72);
        EXPECT_EQ(result, key == Qt::Key_Return ? 0 : -1) << GetParam().name << (key == Qt::Key_Return ? ", Return" : ", Escape");
        EXPECT_EQ(FindWindow(title), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Focus, WindowKeys,
                         ::testing::Values(ClickOn("Target Width"), ClickOn("Font Size"), ClickOn("Bottom Right"),
                                           BareWindow),
                         [](const ::testing::TestParamInfo<Focus>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

} // namespace
