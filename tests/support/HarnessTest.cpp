// The harness itself: user actions scheduled before a modal loop starts must
// fire inside it, as they will inside modal exports.
#include "TestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zuvo::test;

namespace {

// Owns its children through Qt parenting; dialog is declared first so it exists when the field and
// button initialisers pass its address.
struct Dialog {
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);

    Dialog()
    {
        dialog.setWindowTitle(QStringLiteral("Harness Dialog"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    }
};

} // namespace

TEST(Harness, KeysTypedInsideAModalLoopReachTheWindow)
{
    Dialog d;
    // The callback is queued before exec() blocks and fires from inside the dialog's own modal
    // loop.
    WhenWindowShown(QStringLiteral("Harness Dialog"), [&](QWidget*) {
        d.field->setFocus();
        // After "aB", Left puts the cursor between "a" and "B", and Backspace deletes "a", leaving
        // "B"; Escape then rejects the dialog.
        TypeText(d.field, QStringLiteral("aB"));
        PressKey(d.field, Qt::Key_Left);
        PressKey(d.field, Qt::Key_Backspace);
        PressKey(d.field, Qt::Key_Escape);
    });
    EXPECT_EQ(d.dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(d.field->text(), QStringLiteral("B"));
}

TEST(Harness, ClicksInsideAModalLoopReachTheButton)
{
    Dialog d;
    WhenWindowShown(QStringLiteral("Harness Dialog"), [&](QWidget*) { Click(d.ok); });
    EXPECT_EQ(d.dialog.exec(), QDialog::Accepted);
    // Once exec() returns the dialog is hidden, so the search over visible windows by title finds
    // nothing.
    EXPECT_EQ(FindWindow(QStringLiteral("Harness Dialog")), nullptr);
}

TEST(Harness, GuardedBufferSeesWritesAndOverflows)
{
    // Two char16_t elements take 4 bytes followed by 64 guard bytes, so data()[2] writes bytes 4
    // and 5, the first of the guard.
    GuardedBuffer<char16_t> buffer(2);
    EXPECT_TRUE(buffer.untouched());
    buffer[1] = u'x';
    EXPECT_FALSE(buffer.untouched());
    EXPECT_TRUE(buffer.elementUntouched(0));
    EXPECT_TRUE(buffer.guardIntact());
    buffer.data()[2] = u'y'; // one past the end lands in the guard area
    EXPECT_FALSE(buffer.guardIntact());
}
