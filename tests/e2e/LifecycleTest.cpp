/*
 * Checks the add-in's lifecycle entry points through the built library. The exported dynamic
 * symbols must equal the declared export list, and each declared name must resolve.
 * InitializeAddin must return 0 without replacing the host's QCoreApplication, and it must still
 * do so after the test export has run twice. UninstallAddin must ask the desktop to open the
 * uninstaller app inside the program folder.
 */
#include "core/BuildConfig.h"
#include "E2E.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zuvo::test;

TEST(Exports, OnlyTheDeclaredExportsAreVisible)
{
    const auto declared = DeclaredExports();
    ASSERT_FALSE(declared.empty());
    EXPECT_TRUE(declared.count("InitializeAddin"));
    // Whole sets are compared, so an extra exported symbol fails the test just as a missing one
    // does.
    EXPECT_EQ(DefinedDynamicSymbols(), declared);
}

TEST(Exports, EveryDeclaredExportResolves)
{
    for (const auto& name : DeclaredExports())
        EXPECT_NE(Addin().symbol(name.c_str()), nullptr) << name;
}

TEST(InitializeAddin, ReturnsZeroAndKeepsTheHostsApplication)
{
    QCoreApplication* before = QCoreApplication::instance();
    auto initialize = ZUVO_EXPORT_FN(InitializeAddin);
    ASSERT_NE(initialize, nullptr);
    EXPECT_EQ(initialize(), 0);
    // The pointers are compared, so initialization must reuse the application object the host
    // already created rather than make its own.
    EXPECT_EQ(QCoreApplication::instance(), before);
}

TEST(InitializeAddin, TestRunsTheStartUpAgain)
{
    auto initialize = ZUVO_EXPORT_FN(InitializeAddin);
    auto again = ZUVO_EXPORT_FN(test);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(initialize(), 0);
    again();
    again();
    EXPECT_EQ(initialize(), 0);
}

namespace {

// Takes the file addresses the add-in asks the desktop to open.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(UninstallAddin, OpensTheUninstallerOfTheProgramFolder)
{
    OpenedFiles opened;
    // The slot is named by string, so it must stay declared under public slots. The handler is
    // removed right after the call so later tests get the default file handling back.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    EXPECT_EQ(ZUVO_EXPORT_FN(UninstallAddin)(), 0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(QStringLiteral(ZUVO_ADDIN_PATH "/Uninstaller/zuvo-Uninstaller.app")));
}

#include "LifecycleTest.moc"
