#include "E2E.h"

#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zuvo::test;

TEST(PlainCaller, InitializeAddinCreatesTheApplicationObject)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    auto initialize = ZUVO_EXPORT_FN(InitializeAddin);
    ASSERT_NE(initialize, nullptr);
    EXPECT_EQ(initialize(), 0);
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    // A second start-up uses the application it made.
    QCoreApplication* first = QCoreApplication::instance();
    EXPECT_EQ(initialize(), 0);
    EXPECT_EQ(QCoreApplication::instance(), first);
    // The log folder is made with every folder above it.
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("/Logs"))).isDir());
}
