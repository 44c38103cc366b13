// The plain alerts of native code: their texts, buttons and answers.
#include "widgets/PlainAlerts.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// What the last answered alert showed; buttons are sorted so comparisons do not depend on the
// order the box lays them out in.
struct Seen {
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers the next alert with the button of that title, noting what it showed.
void AnswerWith(const QString& button, Seen& seen)
{
    // Set up before the alert is shown, since the call that shows it returns only once a button is
    // pressed; the check waits until a message box is the active modal widget.
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [button, &seen] {
                  auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  seen.text = alert->text();
                  seen.informative = alert->informativeText();
                  seen.icon = alert->icon();
                  for (QAbstractButton* b : alert->buttons())
                      seen.buttons << b->text();
                  seen.buttons.sort();
                  // Only the button whose text matches is clicked; with no match the alert is left
                  // open.
                  for (QAbstractButton* b : alert->buttons()) {
                      if (b->text() == button)
                          Click(b);
                  }
              });
}

TEST(Alerts, OkIsTheFirstButtonAndCancelTheSecond)
{
    Seen seen;
    AnswerWith(QStringLiteral("OK"), seen);
    // OK answers with the first-button result and Cancel with the second, and the critical style
    // shows as the critical icon.
    EXPECT_EQ(PlainAlerts::showPopupWithResult(QStringLiteral("Templates"),
                                                   QStringLiteral("Please check your internet connection."),
                                                   PlainAlerts::AlertStyle::critical),
              PlainAlerts::alertFirstButtonReturn);
    EXPECT_EQ(seen.text, QStringLiteral("Templates"));
    EXPECT_EQ(seen.informative, QStringLiteral("Please check your internet connection."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));

    AnswerWith(QStringLiteral("Cancel"), seen);
    // Left out, the style gives the warning icon, and Cancel is still offered.
    EXPECT_EQ(PlainAlerts::showPopupWithResult(QStringLiteral("Delete?"), QString()),
              PlainAlerts::alertSecondButtonReturn);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST(Alerts, WithoutCancelOnlyOkIsShown)
{
    Seen seen;
    AnswerWith(QStringLiteral("OK"), seen);
    // Passing false as the last argument drops Cancel, leaving OK as the only button.
    EXPECT_EQ(PlainAlerts::showPopupWithResult(QStringLiteral("Icons"), QStringLiteral("No connection"),
                                                   PlainAlerts::AlertStyle::informational, false),
              PlainAlerts::alertFirstButtonReturn);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

TEST(Alerts, EscapeIsCancel)
{
    // Escape goes to whatever modal widget is active and counts as the second button, as Cancel
    // does.
    WhenReady([] { return QApplication::activeModalWidget() != nullptr; },
              [] { PressKey(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(PlainAlerts::showPopupWithResult(QStringLiteral("Question"), QString()),
              PlainAlerts::alertSecondButtonReturn);
}

TEST(Alerts, PopupShowsTheMessageWithAFixedDescription)
{
    Seen seen;
    AnswerWith(QStringLiteral("Cancel"), seen);
    // showPopup takes only the message; the informative text, warning icon and both buttons are
    // fixed.
    PlainAlerts::showPopup(QStringLiteral("/some/folder"));
    EXPECT_EQ(seen.text, QStringLiteral("/some/folder"));
    EXPECT_EQ(seen.informative, QStringLiteral("Detailed description of the alert"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
}

} // namespace
